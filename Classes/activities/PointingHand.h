#pragma once
// The pointing hand: what a child who has stopped touching is shown of the
// next step, for a child who cannot hear the instructions (the vocal switch
// off, or a parent's choice). A tap is the hand pressing a point with a ring
// there; a drag is the hand gliding from its first point through the others
// to the last, over and over, the ring on the target. The frame owns one
// and shows it after a few idle seconds (ActivityFrame::nextStep); the hint
// animation's hand and ring are its art.
#include <optional>
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/node.h"

namespace ww {
class Sprite;
}

// One step the hand shows, in the activity layer's points.
struct HandStep {
    enum class Kind { Tap, Drag };
    Kind kind = Kind::Tap;
    std::vector<ww::Vec2> points;  // a tap: one; a drag: from, the way, to
    float hold = 0;                // a drag: seconds to stay at its end (a reading that counts)

    static HandStep tap(ww::Vec2 p) { return {Kind::Tap, {p}}; }
    static HandStep drag(ww::Vec2 from, ww::Vec2 to, float hold = 0) {
        return {Kind::Drag, {from, to}, hold};
    }
    static HandStep drag(std::vector<ww::Vec2> way, float hold = 0) {
        return {Kind::Drag, std::move(way), hold};
    }
    bool operator==(const HandStep&) const = default;
};

class PointingHand : public ww::Node {
public:
    static PointingHand* create();
    bool init() override;
    std::string className() const override { return "PointingHand"; }

    // Shows the step (nothing changes when it is already the one shown).
    void show(const HandStep& step);
    void hide();
    // The step on show; none while hidden.
    const std::optional<HandStep>& shown() const { return _step; }

private:
    ww::Sprite* _hand = nullptr;
    ww::Sprite* _ring = nullptr;
    std::optional<HandStep> _step;
};
