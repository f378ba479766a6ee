#pragma once
// The treadmill: the kitten runs on a treadmill seen from the front. Tapping
// the two press buttons in turn pushes the speed pointer on the top bar to
// the right; it drifts back while no finger is down. Two invisible markers
// move on a fixed 21-second schedule and bound the window the pointer must
// stay in. Leaving it ends the run and brings in the replay button; staying
// in until the 21st second makes the kitten cheer and leads to the map.
// Scene building: _setup.cpp; the run, its touches and its endings: _run.cpp.
#include "activities/ActivityFrame.h"

namespace ww {
class Label;
class Node;
class ProgressBar;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace ww

class Phase_5 : public ActivityFrame {
public:
    static constexpr const char* kClassName = "Phase_5";
    enum class RunState { Preparing, Running, Failed, Succeeded };

    // Design x values of the run (the layer's design units).
    static constexpr float kPointerStart = 232;  // the drift stops here
    static constexpr float kSpeedUpAt = 282;     // passing it makes the kitten run
    static constexpr float kPushLimit = 574;     // no push from here on
    static constexpr float kLeftStart = 202;
    static constexpr float kRightStart = 574;
    static constexpr int kRunSeconds = 21;
    // The parents' gentle mode lets the pointer stray this far past either
    // marker before the run fails (about a second of drift).
    static constexpr float kGentleSlack = 30;

    static Settings settings();
    static ww::Scene* createScene() { return makeLayerScene<Phase_5>(); }
    static Phase_5* create() { return ww::makeAutoreleased<Phase_5>(); }

    Phase_5() : ActivityFrame(settings()) {}
    bool buildScene() override;

    void Create_PlayArea() {}
    void replay_View();
    void time_Change();
    void Arrow_GO_Main_Pos();
    void view_Complet();
    void Tap_Sound();
    // The pointing hand's step and its wait (Phase_5_hand.cpp).
    std::optional<HandStep> nextStep() const override;
    float handDelay() const override;

    // The top bar's y values, lifted with the top row on a tall screen.
    static float topRowLift();

    // ---- objects --------------------------------------------------------------------
    ww::Sprite* menuButton = nullptr;
    ww::Sprite* background = nullptr;
    ww::Sprite* treadmill = nullptr;
    ww::Sprite* belt = nullptr;
    ww::Sprite* leftPress = nullptr;
    ww::Sprite* rightPress = nullptr;
    ww::Sprite* timeBar = nullptr;
    ww::ProgressBar* timeFill = nullptr;
    ww::Label* secondsLabel = nullptr;
    ww::Label* unitLabel = nullptr;
    ww::Sprite* speedBar = nullptr;
    ww::ProgressBar* firstWindow = nullptr;
    ww::ProgressBar* laterWindow = nullptr;
    ww::Sprite* pointer = nullptr;
    ww::Sprite* leftMarker = nullptr;
    ww::Sprite* rightMarker = nullptr;
    ww::Sprite* kittenShadow = nullptr;
    ww::SkeletonAnimation* walkingKitten = nullptr;
    ww::SkeletonAnimation* standingKitten = nullptr;
    ww::Sprite* dimmer = nullptr;
    ww::Sprite* replayButton = nullptr;
    ww::Node* successParticles = nullptr;
    ww::Node* progressParticles = nullptr;

    // ---- state ----------------------------------------------------------------------
    RunState state = RunState::Preparing;
    int elapsedSeconds = 1;
    bool pressing = false;
    bool speedUpDone = false;
    float driftStep = 0.5f;
    float pressStep = 8.0f;
    unsigned runSoundId = 0;
    unsigned walkSoundId = 0;
    // Where the markers go: the left one to 326 and 461, the right one to
    // 460 and 563, and back.
    float leftNear = 326, leftFar = 461, rightNear = 460, rightFar = 563;
    ww::Vec2 touchPoint;

protected:
    bool touchBegan() override;
    void touchEnded() override;
    // The run's frame: the win test, the drift, the first pass of 282 and the
    // window test (the per-frame update runs only while the run does).
    void everyFrame(float dt) override;

private:
    void buildTreadmill();
    void buildBars();
    void buildKittens();
    // The belt's frames at this pace, for ever.
    void runBelt(float perFrame);
    void startMarkerSchedule();
    void stopRunLoops();
    // Everything that moves with the run stops where it is.
    void stopRunActions();
    void failRun();
    bool menuTouch();
    bool replayTouch();
    // Press button `hit` hides and hands over to `other`.
    void pressTouch(ww::Sprite* hit, ww::Sprite* other);
};
