/*
 * Sorts touch boxes and points into colours by kind and leaves the outlines themselves to the
 * OutlineNode base.
 */
#include "activities/HitAreaOverlay.h"

using namespace ww;

namespace {
// Over everything the scene draws.
constexpr float kOverlayZ = 1.0e6f;
const Color4B kCarried{255, 140, 0, 255};
const Color4B kTarget{40, 220, 90, 255};
const Color4B kSpot{0, 200, 255, 255};
}  // namespace

HitAreaOverlay* HitAreaOverlay::create() {
    HitAreaOverlay* overlay = makeAutoreleased<HitAreaOverlay>();
    if (overlay) overlay->setGlobalZOrder(kOverlayZ);
    return overlay;
}

void HitAreaOverlay::addBox(const Rect& box, Kind kind) {
    // Any kind other than Carried or Target falls through to the spot colour.
    OutlineNode::addBox(box, kind == Kind::Carried  ? kCarried
                             : kind == Kind::Target ? kTarget
                                                    : kSpot);
}

void HitAreaOverlay::addPoint(Vec2 p) {
    addCross(p, 9.0f, kSpot);
}
