#include "activities/HitAreaOverlay.h"

#include <cmath>

#include "engine/render/renderer.h"

using namespace ww;

namespace {
// Over everything the scene draws.
constexpr float kOverlayZ = 1.0e6f;
constexpr float kHalfWidth = 1.5f;  // design units either side of an edge
const Color4B kCarried{255, 140, 0, 255};
const Color4B kTarget{40, 220, 90, 255};
const Color4B kSpot{0, 200, 255, 255};

// A thin band from a to b, in world coordinates.
void addEdge(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 a, Vec2 b,
             Color4B color) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return;
    const Vec2 side = Vec2(-d.y, d.x) * (kHalfWidth / len);
    const Vec2 along = d * (kHalfWidth / len);
    const int base = int(vertices.size());
    for (Vec2 p : {a - along - side, b + along - side, b + along + side, a - along + side}) {
        Vertex v;
        v.pos = p;
        v.color = color;
        vertices.push_back(v);
    }
    for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
}
}  // namespace

HitAreaOverlay* HitAreaOverlay::create() {
    HitAreaOverlay* overlay = makeAutoreleased<HitAreaOverlay>();
    if (overlay) overlay->setGlobalZOrder(kOverlayZ);
    return overlay;
}

void HitAreaOverlay::addBox(const Rect& box, Kind kind) {
    _marks.push_back({box, kind});
}

void HitAreaOverlay::addPoint(Vec2 p) {
    _points.push_back(p);
}

void HitAreaOverlay::clear() {
    _marks.clear();
    _points.clear();
}

void HitAreaOverlay::draw(Renderer& renderer, const AffineTransform& world) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Mark& m : _marks) {
        const Color4B color = m.kind == Kind::Carried  ? kCarried
                              : m.kind == Kind::Target ? kTarget
                                                       : kSpot;
        const float x0 = m.box.getMinX(), y0 = m.box.getMinY();
        const float x1 = m.box.getMaxX(), y1 = m.box.getMaxY();
        const Vec2 c[4] = {world.apply(Vec2(x0, y0)), world.apply(Vec2(x1, y0)),
                           world.apply(Vec2(x1, y1)), world.apply(Vec2(x0, y1))};
        for (int i = 0; i < 4; ++i) addEdge(vertices, indices, c[i], c[(i + 1) % 4], color);
    }
    // A spot is a small cross.
    for (Vec2 p : _points) {
        addEdge(vertices, indices, world.apply(p + Vec2(-9, 0)), world.apply(p + Vec2(9, 0)),
                kSpot);
        addEdge(vertices, indices, world.apply(p + Vec2(0, -9)), world.apply(p + Vec2(0, 9)),
                kSpot);
    }
    if (!indices.empty())
        renderer.addTriangles(getGlobalZOrder(), nullptr, BlendFunc::alphaBlend(), vertices.data(),
                              int(vertices.size()), indices.data(), int(indices.size()));
}
