/*
 * Collects boxes and crosses in the node's own space and draws them as thin bands of triangles.
 * Each draw transforms the end points to world space first and widens them afterwards, so scaling
 * the node moves the lines without thickening them. The shapes stay stored and are drawn again on
 * each visit until clear is called.
 */
#include "engine/scene/outline_node.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace ww {
namespace {
constexpr float kHalfWidth = 1.5f;  // units either side of an edge

// A thin band from a to b, in world coordinates.
void addEdge(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 a, Vec2 b,
             Color4B color) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Skips edges without length, such as a cross with arm 0, which would otherwise divide by zero
    // below.
    if (len <= 0) return;
    const Vec2 side = Vec2(-d.y, d.x) * (kHalfWidth / len);
    // Lengthens the band at both ends so that box corners close without a notch: (0, 0) to (10, 0)
    // covers (-1.5, -1.5) to (11.5, 1.5).
    const Vec2 along = d * (kHalfWidth / len);
    const int base = int(vertices.size());
    for (Vec2 p : {a - along - side, b + along - side, b + along + side, a - along + side}) {
        Vertex v;
        v.pos = p;
        v.color = color;
        vertices.push_back(v);
    }
    // Two triangles share the four new vertices; for the second edge base is 4, giving 4, 5, 6, 6,
    // 7, 4.
    for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
}
}  // namespace

OutlineNode* OutlineNode::create() {
    return makeAutoreleased<OutlineNode>();
}

void OutlineNode::addBox(const Rect& box, Color4B color) {
    _boxes.push_back({box, color});
}

void OutlineNode::addCross(Vec2 centre, float arm, Color4B color) {
    _crosses.push_back({centre, arm, color});
}

void OutlineNode::clear() {
    _boxes.clear();
    _crosses.clear();
}

void OutlineNode::draw(Renderer& renderer, const AffineTransform& world) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Box& b : _boxes) {
        const float x0 = b.box.getMinX(), y0 = b.box.getMinY();
        const float x1 = b.box.getMaxX(), y1 = b.box.getMaxY();
        const Vec2 c[4] = {world.apply(Vec2(x0, y0)), world.apply(Vec2(x1, y0)),
                           world.apply(Vec2(x1, y1)), world.apply(Vec2(x0, y1))};
        for (int i = 0; i < 4; ++i) addEdge(vertices, indices, c[i], c[(i + 1) % 4], b.color);
    }
    for (const Cross& c : _crosses) {
        const Vec2 p = c.centre;
        addEdge(vertices, indices, world.apply(p + Vec2(-c.arm, 0)),
                world.apply(p + Vec2(c.arm, 0)), c.color);
        addEdge(vertices, indices, world.apply(p + Vec2(0, -c.arm)),
                world.apply(p + Vec2(0, c.arm)), c.color);
    }
    if (!indices.empty())
        renderer.addTriangles(getGlobalZOrder(), nullptr, BlendFunc::alphaBlend(), vertices.data(),
                              int(vertices.size()), indices.data(), int(indices.size()));
}

}  // namespace ww
