#pragma once
// The trampoline: the kitten bounces on a trampoline while a marker swings
// along the gauge at the top. A tap with the marker in the good zone makes
// her leap high and fills a tenth of the progress bar; ten good taps win.
// A tap left of the zone makes her give up, a tap right of it breaks the
// trampoline; both bring in the retry button, which starts a new round at
// once through the "isRetry" setting. Scene building: _setup.cpp; the game
// itself: _play.cpp.
#include <functional>
#include <string>
#include <vector>

#include "activities/ActivityFrame.h"
#include "engine/base/ref.h"
#include "engine/scene/animation.h"  // the bounce frames are held for the scene

namespace ww {
class Label;
class ParticleSystem;
class ProgressBar;
class Scene;
class Sprite;
}  // namespace ww

class Phase6 : public ActivityFrame {
public:
    // The marker's x decides a tap: good from the zone's start (included) to
    // its end (excluded), early before it, late from its end on.
    static constexpr float kGoodZoneStart = 333;
    static constexpr float kGoodZoneEnd = 450;
    // The parents' gentle mode widens the zone by 40 on either side.
    static constexpr float kGentleZoneStart = 293;
    static constexpr float kGentleZoneEnd = 490;
    static constexpr float kProgressPerJump = 10;
    // The kitten's tag: she may jump / she is in a high jump.
    static constexpr int kMayJumpTag = 2;
    static constexpr int kHighJumpTag = 1;
    static constexpr const char* kRetryKey = "isRetry";
    static constexpr const char* kClassName = "Phase6";

    enum class TapZone { Early, Good, Late };
    static TapZone zoneOf(float markerX, bool gentle = false);

    static Settings settings();
    static ww::Scene* createScene() { return makeLayerScene<Phase6>(); }
    static Phase6* create() { return ww::makeAutoreleased<Phase6>(); }

    Phase6() : ActivityFrame(settings()) {}
    bool buildScene() override;

    void StartAction();
    void randomAnimation();
    // Random praise, then four quiet seconds; none while the layer is busy
    // with a win or a broken trampoline on its way.
    void Appreciation();
    void LevelFailed();
    void LevelCompleted();
    void Tap_Sound();

    // Playing while the dimmer is fully clear.
    bool isPlaying() const;
    bool hasWon() const { return jumpProgress > 99; }
    // The pointing hand's step (Phase6_hand.cpp).
    std::optional<HandStep> nextStep() const override;

    float jumpProgress = 0;
    float jumpDuration = 0;
    std::vector<std::string> playlist;
    ww::RefPtr<ww::Animation> bounceAnimation;  // the trampoline's 1-2-1 frames
    bool brokeTrampoline = false;               // how the round was lost

    ww::Sprite* background = nullptr;
    ww::Sprite* floorShadow = nullptr;
    ww::Sprite* trampoline = nullptr;
    ww::Sprite* brokenBack = nullptr;
    ww::Sprite* brokenFront = nullptr;
    ww::Sprite* gauge = nullptr;
    ww::Sprite* gaugeOverlay = nullptr;
    ww::Sprite* marker = nullptr;
    ww::Sprite* progressFrame = nullptr;
    ww::ProgressBar* progressFill = nullptr;
    ww::ParticleSystem* progressParticles = nullptr;
    ww::ParticleSystem* successParticles = nullptr;
    ww::Sprite* dimmer = nullptr;
    ww::Label* startPrompt = nullptr;
    ww::Sprite* retryButton = nullptr;
    ww::Sprite* menuButton = nullptr;

protected:
    // A retry goes straight back into the game; else the opening line.
    void sceneBuilt() override;
    // Leaving for good: nothing of the round (a win or a failure on its way,
    // a praise pause, a button being pressed) may fire on the scene left.
    void leaving() override;
    bool touchBegan() override;
    // The kitten's animation queue, every frame.
    void everyFrame(float) override { randomAnimation(); }
    void touchEnded() override;

private:
    bool buildKitten();
    void buildGaugeAndProgress();
    void buildButtons();
    void startBounce();
    void startMarkerSwing();
    void goodJump();
    void earlyTap();
    void lateTap();
    // The button pops, then `then` runs; when it leaves nothing, touches come back.
    void pressButton(ww::Sprite* button, std::function<bool()> then);
    void queuePlaylist();
};
