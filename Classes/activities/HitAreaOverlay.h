#pragma once
// A look at the hit tests, for whoever draws the tools and the kitten
// (--debug-boxes): every box and spot an activity's touch rules looked at
// since the last touch event is outlined over the scene, boxes a tool carries
// in orange, the boxes they are tested against in green, fixed spots in cyan.
// Off in normal play: no overlay is made and nothing is kept.
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/node.h"

class HitAreaOverlay : public ww::Node {
public:
    enum class Kind { Carried, Target, Spot };

    static void setEnabled(bool on) { s_enabled = on; }
    static bool enabled() { return s_enabled; }

    static HitAreaOverlay* create();
    // Boxes and points are in the parent's coordinates.
    void addBox(const ww::Rect& box, Kind kind);
    void addPoint(ww::Vec2 p);
    // A new touch event starts a new set.
    void clear();
    size_t boxCount() const { return _marks.size(); }
    size_t pointCount() const { return _points.size(); }

    void draw(ww::Renderer& renderer, const ww::AffineTransform& world) override;

private:
    struct Mark {
        ww::Rect box;
        Kind kind;
    };
    std::vector<Mark> _marks;
    std::vector<ww::Vec2> _points;
    static inline bool s_enabled = false;
};
