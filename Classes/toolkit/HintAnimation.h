#pragma once
// A full-screen layer that shows one visual cue at a time: a bobbing arrow
// where a tool must go, or a hand gliding from one point to another to show
// a drag. The owner reaches the sprites directly (the bath reads the arrow's
// box and uses its opacity as a done-marker).
#include <string>

#include "engine/base/types.h"
#include "engine/scene/layer.h"

namespace ww {
class Sprite;
}

class HintAnimation : public ww::Layer {
public:
    static HintAnimation* create();
    bool init() override;
    std::string className() const override { return "HintAnimation"; }

    // The arrow bobs at p towards the direction (0 to 7), after the delay.
    void ShowArrowHint(ww::Vec2 p, float rotation, float delay, int direction);
    void HideArrowHint();
    // The hand glides n times from (sx, sy) to (ex, ey), each glide lasting t.
    void OneWayHintAnimation(float delay, float sx, float sy, float ex, float ey, int n, float t);
    // Every cue stops and is put away.
    void HideHint();

    ww::Sprite* hand = nullptr;
    ww::Sprite* ring = nullptr;
    ww::Sprite* secondHand = nullptr;
    ww::Sprite* arrow = nullptr;
    int handRotation = 0;
};
