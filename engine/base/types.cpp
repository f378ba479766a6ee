/*
 * Finds the upright box around a transformed rectangle and converts float colours to bytes.
 */
#include "engine/base/types.h"

#include <algorithm>

namespace ww {

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation or a negative scale can make a different
    // corner the extreme one.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Color4B Color4F::toBytes() const {
    auto c = [](float v) {
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {c(r), c(g), c(b), c(a)};
}

}  // namespace ww
