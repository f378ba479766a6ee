#pragma once
// A look at the hit tests, for whoever draws the tools and the kitten
// (--debug-boxes): every box and spot an activity's touch rules looked at
// since the last touch event is outlined over the scene, boxes a tool carries
// in orange, the boxes they are tested against in green, fixed spots in cyan.
// Off in normal play: no overlay is made and nothing is kept.
#include "engine/base/types.h"
#include "engine/scene/outline_node.h"

class HitAreaOverlay : public ww::OutlineNode {
public:
    enum class Kind { Carried, Target, Spot };

    static void setEnabled(bool on) { s_enabled = on; }
    static bool enabled() { return s_enabled; }

    static HitAreaOverlay* create();
    // Boxes and points are in the parent's coordinates.
    void addBox(const ww::Rect& box, Kind kind);
    void addPoint(ww::Vec2 p);
    size_t pointCount() const { return crossCount(); }

private:
    static inline bool s_enabled = false;
};
