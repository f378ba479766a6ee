// The run: its start, the one-second tick, the pointer's drift and the window
// test every frame, the press buttons, and the two endings (the replay button
// after a failed run, the cheer and the way to the map after a won one).
#include <string>

#include "activities/treadmill/Phase_5.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/animation.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

namespace {
const char* const kRunSound = "Treadmill Machine Run.mp3";
const char* const kWalkSound = "Front Cat_Walk.mp3";
const char* const kTickKey = "time_Change";
const char* const kSecondStepKey = "SpeedWindowStep";
constexpr float kStepTime = 5.0f;

void stopActionsOf(Node* node) {
    if (node) node->stopAllActions();
}

// Moves a marker along the top bar to design x at constant speed.
void slideMarker(Sprite* marker, float x) {
    marker->runAction(MoveTo::create(kStepTime, Vec2(POSX * x, marker->getPositionY())));
}

void showStanding(SkeletonAnimation* walking, SkeletonAnimation* standing) {
    if (walking) walking->setVisible(false);
    if (standing) {
        standing->setVisible(true);
        standing->setScale(1);
    }
}
}  // namespace

// ---- start of a run ------------------------------------------------------------------

void Phase_5::replay_View() {
    state = RunState::Running;
    runSoundId = playToolNoise(kRunSound);
    walkSoundId = playToolNoise(kWalkSound);
    scheduleOnce([](float) { playVoiceLine("to controll the speed press left and right.mp3"); },
                 3.0f, "SpeedLine");

    elapsedSeconds = 0;
    schedule([this](float) { time_Change(); }, 1.0f, kTickKey);
    scheduleUpdate();

    if (walkingKitten) {
        walkingKitten->setTimeScale(0.3f);
        walkingKitten->setScale(1);
    }
    if (standingKitten) standingKitten->setScale(0);
    speedUpDone = false;
    pressing = false;

    restartParticle(progressParticles);
    secondsLabel->setString(std::to_string(elapsedSeconds));

    replayButton->setVisible(false);
    replayButton->setPositionX(replayButton->getPositionX() - POSX * 500);
    dimmer->setVisible(false);

    if (firstWindow) {
        firstWindow->setPosition(
            Vec2(speedBar->getContentSize().width / 2, speedBar->getContentSize().height / 2));
        firstWindow->setOpacity(255);
        firstWindow->setPercentage(100);
        firstWindow->runAction(ProgressFromTo::create(kStepTime, 100, 60));
    }
    if (laterWindow) {
        laterWindow->setPercentage(100);
        laterWindow->setOpacity(0);
        laterWindow->setPosition(design(336, 944 + topRowLift()));
    }
    if (timeFill) timeFill->runAction(ProgressFromTo::create(20.0f, 0, 100));

    leftPress->setVisible(true);
    rightPress->setVisible(true);
    const float barY = POSY * (908 + topRowLift());
    pointer->setPosition(Vec2(POSX * kPointerStart, barY));
    leftMarker->setPosition(Vec2(POSX * kLeftStart, barY));
    rightMarker->setPosition(Vec2(POSX * kRightStart, barY));

    runBelt(0.2f);
    startMarkerSchedule();
}

void Phase_5::runBelt(float perFrame) {
    belt->stopAllActions();
    Animation* frames = Animation::create();
    for (int i = 1; i <= 3; ++i)
        frames->addSpriteFrameWithFile(getFormatedString("Machine_Animaiotn_%d.png", i));
    frames->setDelayPerUnit(perFrame);
    belt->runAction(RepeatForever::create(Animate::create(frames)));
}

// 0-5 s the right marker closes in; 5.5-10.5 s the left one; 10.5-15.5 s the
// window moves right; 16-21 s it comes back. The window pictures follow.
void Phase_5::startMarkerSchedule() {
    slideMarker(rightMarker, rightNear);
    scheduleOnce(
        [this](float) {
            if (firstWindow) firstWindow->setOpacity(0);
            if (!laterWindow) return;
            laterWindow->setOpacity(255);
            slideMarker(leftMarker, leftNear);
            laterWindow->runAction(Sequence::create(
                ProgressFromTo::create(kStepTime, 100, 50), CallFunc::create([this] {
                    slideMarker(leftMarker, leftFar);
                    slideMarker(rightMarker, rightFar);
                }),
                MoveBy::create(kStepTime, Vec2(POSX * 110, 0)), DelayTime::create(0.5f),
                CallFunc::create([this] {
                    slideMarker(leftMarker, leftNear);
                    slideMarker(rightMarker, rightNear);
                }),
                MoveBy::create(kStepTime, Vec2(POSX * -110, 0))));
        },
        5.5f, kSecondStepKey);
}

// ---- every second and every frame ------------------------------------------------------

void Phase_5::time_Change() {
    ++elapsedSeconds;
    if (elapsedSeconds < kRunSeconds && !replayButton->isVisible())
        secondsLabel->setString(std::to_string(elapsedSeconds));
    else
        stopParticle(progressParticles);
}

void Phase_5::everyFrame(float) {
    if (state != RunState::Running) return;
    if (elapsedSeconds == kRunSeconds) {
        stopRunLoops();
        view_Complet();
        leftPress->setVisible(false);
        rightPress->setVisible(false);
        return;
    }
    if (!pressing) Arrow_GO_Main_Pos();
    if (!speedUpDone && pointer->getPositionX() > POSX * kSpeedUpAt) {
        speedUpDone = true;
        if (walkingKitten) walkingKitten->setTimeScale(1);
        runBelt(0.1f);
    }
    const float x = pointer->getPositionX();
    const float slack = ParentSettings::gentleMode() ? POSX * kGentleSlack : 0;
    const bool inside =
        leftMarker->getPositionX() - slack < x && x < rightMarker->getPositionX() + slack;
    if (!inside) failRun();
}

void Phase_5::Arrow_GO_Main_Pos() {
    // A fixed step each frame, whatever the frame's length.
    if (pointer->getPositionX() > POSX * kPointerStart)
        pointer->setPositionX(pointer->getPositionX() - driftStep);
}

// ---- endings --------------------------------------------------------------------------------

void Phase_5::stopRunLoops() {
    AudioEngine::shared().stopEffect(runSoundId);
    AudioEngine::shared().stopEffect(walkSoundId);
}

void Phase_5::stopRunActions() {
    stopActionsOf(belt);
    stopActionsOf(pointer);
    stopActionsOf(timeFill);
    stopActionsOf(firstWindow);
    stopActionsOf(laterWindow);
}

void Phase_5::failRun() {
    state = RunState::Failed;
    stopRunLoops();
    unscheduleUpdate();
    // The markers' moves and a pending schedule step go on; nothing reads them now.
    stopRunActions();

    leftPress->setVisible(false);
    rightPress->setVisible(false);
    dimmer->setVisible(true);
    replayButton->setVisible(true);
    replayButton->runAction(MoveBy::create(1.0f, Vec2(POSX * 500, 0)));
    playSound("Tool Entry.mp3");

    showStanding(walkingKitten, standingKitten);
    if (!standingKitten) return;
    if (pointer->getPositionX() > leftMarker->getPositionX()) {
        // Too fast: she stumbles off the belt.
        standingKitten->setAnimation(1, "After_Walk2", false);
        standingKitten->addAnimation(1, "After_Jump_Step1", false, 0);
        standingKitten->addAnimation(1, "After_Jump_Step2", true, 0);
    } else {
        standingKitten->setAnimation(1, "After_Walk", true);
    }
}

void Phase_5::view_Complet() {
    state = RunState::Succeeded;
    static const char* const kCheers[3] = {"amazing work.mp3", "good going.mp3",
                                           "ow thats cleaver.mp3"};
    playVoiceLine(kCheers[random32() % 3]);
    stopRunLoops();
    stopRunActions();
    restartParticle(successParticles);
    playSound("Tool Complete.mp3");
    leftPress->setVisible(false);
    rightPress->setVisible(false);
    showStanding(walkingKitten, standingKitten);
    if (standingKitten) {
        standingKitten->setAnimation(1, "Happy", false);
        standingKitten->addAnimation(1, "Idle", false, 0);
    }
    playSound("Cat_Happy.mp3");
    unscheduleUpdate();
    // 3 s later, the map (the frame's ending with the treadmill's values).
    finishActivity();
}

void Phase_5::Tap_Sound() {
    playSound("Other button.mp3");
}

// ---- touches ------------------------------------------------------------------------------------

bool Phase_5::menuTouch() {
    if (!containsTouch(menuButton) || menuButton->getNumberOfRunningActions() > 0 ||
        replayButton->isVisible())
        return false;
    Touch_Method(50);
    // The scene is on its way to the map: the back key must not start a
    // second way out.
    DisabledKeyBack();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    stopAllActions();
    background->stopAllActions();
    AudioEngine::shared().stopAllEffects();
    Tap_Sound();
    const float M = meanScale();
    menuButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f * M),
                                           ScaleTo::create(0.1f, M), CallFunc::create([this] {
                                               // No map: the back key can try again.
                                               if (!leaveToMap()) EnabledKeyBack();
                                           })));
    return true;
}

bool Phase_5::replayTouch() {
    if (!replayButton->isVisible() || !containsTouch(replayButton)) return false;
    TapEffect(replayButton);
    Touch_Method(1);
    // A new run is on its way: a back key now would start a fade to the map
    // that the new run cuts short. The new run has its own back key.
    DisabledKeyBack();
    Tap_Sound();
    // A fresh run at once: no fade.
    scheduleOnce(
        [this](float) {
            if (!leaveTo(Phase_5::createScene(), 0, "A new treadmill run")) EnabledKeyBack();
        },
        0.3f, "ReplayScene");
    return true;
}

void Phase_5::pressTouch(Sprite* hit, Sprite* other) {
    if (!hit->isVisible() || replayButton->isVisible() || !containsTouch(hit)) return;
    playSound("Tap Button.mp3");
    pressing = true;
    // The same button cannot be tapped twice in a row.
    hit->setVisible(false);
    other->setVisible(true);
    if (pointer->getPositionX() < POSX * kPushLimit)
        pointer->runAction(MoveTo::create(
            0.2f, Vec2(pointer->getPositionX() + pressStep, pointer->getPositionY())));
}

bool Phase_5::touchBegan() {
    touchPoint = lastTouchPoint;
    // The menu button's touch is refused: no other rule, no end.
    if (menuTouch()) return false;
    replayTouch();
    pressTouch(leftPress, rightPress);
    pressTouch(rightPress, leftPress);
    return true;
}

void Phase_5::touchEnded() {
    touchPoint = lastTouchPoint;
    pressing = false;
    log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x / POSX, touchPoint.y / POSY);
}
