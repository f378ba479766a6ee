/*
 * Holds the small structs that geometry and colour code passes around by value, with their
 * arithmetic inline. Points go through an AffineTransform with apply(), and transforms are chained
 * with then() and undone with inverted(). A default-constructed value is ready to use: zero for
 * geometry, the identity for a transform, opaque white for a colour and alpha blending for a blend
 * function. Equality is exact throughout, so computed points are better compared with
 * fuzzyEquals().
 */
#pragma once
// Plain value types of the 2D engine: points, sizes, rectangles, affine
// transforms, colours and blend functions.
#include <cmath>
#include <cstdint>

namespace ww {

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float d) {
    return d * kPi / 180.0f;
}
inline float radToDeg(float r) {
    return r * 180.0f / kPi;
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // t is not clamped: 0 gives this point, 1 gives `to`, and values outside that range continue
    // along the line.
    Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
    // The tolerance applies to each axis separately, so two points can be farther apart than eps
    // in a straight line and still match.
    bool fuzzyEquals(Vec2 o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    // The maximum is derived from the size, so a negative width would put it below getMinX(); the
    // tests below expect sizes of zero or more.
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Rectangles apart on either axis do not meet. The comparisons are strict, so touching
        // counts: spans 0..10 and 10..20 intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Row-vector affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults are the identity: a and d scale, b and c mix the axes, tx and ty move.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y up).
    static AffineTransform rotationClockwise(float degrees) {
        float r = degToRad(degrees), cs = std::cos(r), sn = std::sin(r);
        // At 90 degrees this is a = 0, b = -1, c = 1, d = 0, so (1, 0) goes to (0, -1): from right
        // to down with y up.
        return {cs, -sn, sn, cs, 0, 0};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this applied first, then `outer`: (outer ∘ this)
    AffineTransform then(const AffineTransform& outer) const {
        const AffineTransform& o = outer;
        // Order matters: moving by 10 and then doubling takes x = 1 to 22, while doubling first
        // and then moving gives 12. The inner translation therefore passes through the outer
        // matrix before the outer translation is added.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse.
        // The caller gets the identity and no other sign of it.
        if (det == 0) return identity();
        float id = 1.0f / det;
        // For a scale of 2 with tx = 10, det is 4, the inverse scale is 0.5 and its tx is -5, so 3
        // goes to 16 and back to 3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Axis-aligned box of `r` under this transform.
    Rect applyToRect(const Rect& r) const;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Components may leave 0..1 during calculations; toBytes() clamps them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    Color4B toBytes() const;
};

// Blend factors use the graphics library's enum values, as particle
// descriptions store them.
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

// The source is multiplied by src, what is already drawn by dst, and the two are added. With the
// defaults, a source alpha of 0.25 gives a quarter of the new colour and three quarters of the
// old.
struct BlendFunc {
    uint32_t src = blend::SRC_ALPHA;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alphaBlend() {
        return {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
    }
    // The old colour stays whole, so drawing can only brighten it.
    static constexpr BlendFunc additive() { return {blend::SRC_ALPHA, blend::ONE}; }
    // The source replaces what was there, whatever its alpha.
    static constexpr BlendFunc disabled() { return {blend::ONE, blend::ZERO}; }
};

}  // namespace ww
