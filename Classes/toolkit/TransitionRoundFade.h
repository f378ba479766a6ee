#pragma once
// The game's scene change: a round window image over the whole screen
// shrinks from 17 times its size to its natural size over the old scene,
// the scenes swap, and it grows back over the new scene.
#include <string>

#include "engine/base/types.h"
#include "engine/scene/transition.h"

class TransitionRoundFade : public ww::TransitionScene {
public:
    // Tag of the image while the transition runs.
    static constexpr int kImageTag = static_cast<int>(0xFADEFADEu);
    static constexpr float kLargeScale = 17.0f;

    static TransitionRoundFade* create(float duration, ww::Scene* scene);
    static TransitionRoundFade* create(float duration, ww::Scene* scene, const ww::Color3B& color);

    using ww::TransitionScene::initWithDuration;
    bool initWithDuration(float duration, ww::Scene* scene, const ww::Color3B& color);

    std::string className() const override { return "TransitionRoundFade"; }
    void onEnter() override;
    void onExit() override;

    // Kept from creation; the drawing does not use it.
    const ww::Color4B& getColor() const { return _color; }

private:
    ww::Color4B _color{0, 0, 0, 0};  // r, g, b and a spare byte of 0
};
