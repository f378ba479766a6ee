// The health check's touches: picking a tool from the panel, carrying it to
// where it works, lifting the kitten onto the board or the machine, the stop
// button, and letting go.
#include "activities/health/Phase2_CatWaight.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/SoundAction.h"

using namespace ww;

namespace {

const char* const kIntroLines[Phase2_CatWaight::kToolCount + 1] = {
    nullptr,
    "lets measure the height adjust the slider  by pressing stop.mp3",
    "use the wiat machine to check the wait.mp3",
    "check tha temperature useing thermometer.mp3",
    "use the stethoscope to check the heart beat.mp3",
    "we need to check your eyes.mp3",
    "time for an xray.mp3",
};
const char* const kHeightIdleKey = "CatHeightRandomAnimation";
const char* const kThrottleKey = "SFXSTop";

// The drop point of the board, the machine and the carried kitten.
const Vec2 kDropPoint{550, 662};
const Vec2 kMarkerTop{149, 513};
const Vec2 kMarkerBottom{149, 351};
}  // namespace

unsigned Phase2_CatWaight::playThrottled(const char* file, float hold) {
    if (noiseThrottle) return 0;
    noiseThrottle = true;
    scheduleOnce([this](float) { SFXSTop(); }, hold, kThrottleKey);
    return playSound(file);
}

void Phase2_CatWaight::introVocal(int i) {
    // The eye line comes back one time in two, the others one time in three.
    const bool again = i == EyeDrops ? (random31() & 1) == 0 : random31() % 3 == 0;
    if (!firstVocal[i] || again) playVocal(kIntroLines[i]);
    firstVocal[i] = true;
}

Rect Phase2_CatWaight::kittenBox() const {
    // Her node's box is her figure's box.
    return boxInLayer(kitten);
}

bool Phase2_CatWaight::touchOnKitten() const {
    const Rect box = kittenBox();
    return box.size.width > 0 && box.containsPoint(lastTouchPoint);
}

// ---- touch began ----------------------------------------------------------------------

bool Phase2_CatWaight::touchBegan() {
    if (popupOpen[RightEye] || popupOpen[LeftEye]) {
        touchBeganOnPopup();
        return true;
    }
    // A panel tool that is away (its board or machine stands in the room) is not there to take.
    if (const int i = toolPanel.toolUnderTouch(); i && toolPanel.tools[i]->isVisible()) pickTool(i);
    toolPanel.pagingTouch();
    if (kittenLiftable && touchOnKitten()) liftKitten();
    if (stopButton->isVisible() && containsTouch(stopButton)) tapStopButton();
    return true;
}

void Phase2_CatWaight::touchBeganOnPopup() {
    const Vec2 targets[2] = {design(380, 518), design(459, 550)};
    for (int eye : {RightEye, LeftEye}) {
        if (!popupOpen[eye] || !containsTouch(droppers[eye])) continue;
        TapSound();
        const bool again = random31() % 3 == 0;
        if (!firstDropVocal[eye] || again) playVocal("need eye drops.mp3");
        firstDropVocal[eye] = true;
        droppers[eye]->setTag(1);
        showHint(1, targets[eye], 0, 1);
    }
}

void Phase2_CatWaight::pickTool(int i) {
    // The eye drops are carried on their panel tool itself; the viewer's
    // panel tool goes out of sight once it moves.
    toolPanel.pick(i, i != EyeDrops && i != Xray);

    const Vec2 p = lastTouchPoint;
    switch (i) {
        case HeightBoard:
        case WeighingMachine:
            toolPanel.hands[i]->setPosition(p + Vec2(0, 60));
            toolPanel.hands[i]->setVisible(true);
            introVocal(i);
            showHint(1, design(kDropPoint.x, kDropPoint.y), 50, 5);
            // One of them stands in the room at a time.
            if (i == HeightBoard && weighingMachine->isVisible()) sendMachineAway();
            if (i == WeighingMachine && heightBoard->isVisible()) sendBoardAway();
            break;
        case Thermometer:
            introVocal(i);
            toolPanel.hands[i]->setPosition(p);
            hangingMeat->stopAllActions();
            hangingMeat->runAction(EaseBackOut::create(ScaleTo::create(1.0f, POSX, 1.0f)));
            probe->setScale(0.2f);
            kitten->setAnimation(1, "Thermometer_1", false);
            kitten->addAnimation(1, "Thermometer_2", true, 0);
            unscheduleRandomIdle();
            break;
        case Stethoscope:
            introVocal(i);
            toolPanel.hands[i]->setPosition(p + Vec2(-420, 40));
            showHint(1, design(445, 277), 50, 5);
            break;
        case EyeDrops:
            introVocal(i);
            if (redParts[LeftEye]->isVisible()) showHint(1, design(320, 510), 0, 1);
            if (redParts[RightEye]->isVisible()) showHint(2, design(445, 529), 0, 1);
            break;
        case Xray:
            unscheduleRandomIdle();
            kitten->setAnimation(1, "Idle", true);
            if (checkList) checkList->setPositionX(checkList->getPositionX() + 500);
            introVocal(i);
            xrayFrame->setVisible(true);
            xrayDrawing = true;
            schedule(
                [this](float) {
                    clear_texture();
                    draw_taxture();
                },
                "draw_taxture");
            xrayFrame->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
            xrayPicture->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
            break;
        default:
            break;
    }
}

void Phase2_CatWaight::liftKitten() {
    if (HintAnimation* h = hint(1)) h->HideHint();
    TapSound();
    probe->setScale(1.0f);
    kitten->setTag(1);
    kitten->runAction(ScaleTo::create(0.2f, -0.8f, 0.8f));
    showHint(1, design(kDropPoint.x, kDropPoint.y), 50, 5);
    kitten->setAnimation(1, "In_Air_1", false);
    kitten->addAnimation(1, "In_Air_EB", true, 0);
    kitten->setLocalZOrder(500);
    unscheduleRandomIdle();
}

void Phase2_CatWaight::tapStopButton() {
    TapSound();
    heightMarker->stopAllActions();
    if (isGoodHeightStop(heightMarker->getPositionY())) {
        playSound("pop up Window open.mp3");
        Touch_Method(5);
        heightCard->runAction(Sequence::create(
            DelayTime::create(0.5f), EaseBackIn::create(ScaleTo::create(0.5f, 1.0f)),
            DelayTime::create(2.0f), ScaleTo::create(0.5f, 0.0f)));
        stopButton->setVisible(false);
        scheduleOnce([this](float) { FirstToolCurrPos(); }, 3.0f, "FirstToolCurrPos");
        kitten->setAnimation(1, "Eat_Idle", true);
        scheduleRandomIdle();
        unschedule(kHeightIdleKey);
        return;
    }
    // A miss: the marker starts again from the top.
    Touch_Method(1);
    heightMarker->setPosition(kMarkerTop);
    heightMarker->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0f, kMarkerBottom), MoveTo::create(2.0f, kMarkerTop))));
}

// ---- touch moved ---------------------------------------------------------------------

void Phase2_CatWaight::touchMoved() {
    for (int eye : {RightEye, LeftEye})
        if (droppers[eye]->getTag() == 1 && popupOpen[eye]) moveDropper(eye);
    if (popupOpen[RightEye] || popupOpen[LeftEye]) return;
    if (const int i = toolInHand()) moveTool(i);
    if (kittenLiftable && kitten->getTag() == 1) moveKitten();
}

void Phase2_CatWaight::moveTool(int i) {
    const Vec2 p = lastTouchPoint;
    Sprite* icon = toolPanel.tools[i];
    switch (i) {
        case HeightBoard:
        case WeighingMachine:
            toolPanel.hands[i]->setPosition(p + Vec2(0, 60));
            icon->setPosition(p + Vec2(0, 60));  // hidden: the carried hit box
            icon->setLocalZOrder(100);
            break;
        case Thermometer:
            toolPanel.hands[i]->setPosition(p + Vec2(0, 60));
            probe->setPosition(p + Vec2(-50, 0));
            break;
        case Stethoscope:
            toolPanel.hands[i]->setPosition(p + Vec2(-420, 40));
            probe->setPosition(p + Vec2(75, 130));
            break;
        case EyeDrops:
            icon->setPosition(p + Vec2(0, 60));
            icon->setLocalZOrder(100);
            probe->setPosition(p + Vec2(-30, 90));
            break;
        case Xray:
            icon->setVisible(false);
            xrayFrame->setPosition(p);
            toolPanel.hands[i]->setPosition(p);
            break;
        default:
            break;
    }
    hidePausePanel();

    HintAnimation* h1 = hint(1);
    switch (i) {
        case HeightBoard:
            if (overlaps(icon, h1->arrow) && !heightBoard->isVisible()) boardOrMachineSetUp(i);
            break;
        case WeighingMachine:
            if (overlaps(icon, h1->arrow) && !weighingMachine->isVisible()) boardOrMachineSetUp(i);
            break;
        case Thermometer:
            markHitBox(thermometerSpot());
            if (boxInLayer(probe).intersectsRect(thermometerSpot())) {
                if (!cardShowing) {
                    playThrottled("Thermometer Check.mp3", 0.26f);
                    cardShowing = true;
                    temperatureCard->setScale(1);
                    ThermometerPopup();
                }
            } else {
                // The card hides, but a count already started still gives its result.
                temperatureCard->setScale(0);
                cardShowing = false;
            }
            break;
        case Stethoscope:
            if (overlaps(probe, h1->arrow)) {
                h1->arrow->setOpacity(1);
                playThrottled("BPM Check.mp3", 0.26f);
                if (!cardShowing) {
                    heartbeatCard->setScale(1);
                    cardShowing = true;
                    HBPopUP();
                }
            } else {
                heartbeatCard->setScale(0);
                cardShowing = false;
            }
            break;
        case EyeDrops:
            if (overlaps(probe, h1->arrow))
                openEyePopup(LeftEye);
            else if (overlaps(probe, hint(2)->arrow))
                openEyePopup(RightEye);
            break;
        case Xray:
            if (!noiseThrottle) xrayNoise = playThrottled("X-ray.mp3", 1.59f);
            if (xrayCounts(toolPanel.hands[Xray]->getPositionX())) ++xrayProgress;
            if (xrayProgress >= kXrayGoal) finishXray();
            break;
        default:
            break;
    }
}

void Phase2_CatWaight::boardOrMachineSetUp(int i) {
    Sprite* icon = toolPanel.tools[i];
    toolPanel.hands[i]->setVisible(false);
    showPausePanel();
    hideArrow(1);
    Touch_Method(1);
    icon->setTag(0);
    icon->setLocalZOrder(1);
    Touch_End_MovingSprite(icon, toolHome(i));
    icon->setVisible(false);  // until the examination is over or the board goes away
    burstAt(icon->getPosition(), 0.5f);
    if (i == HeightBoard) {
        heightBoard->setVisible(true);
        heightMarker->setVisible(true);
    } else {
        weighingMachine->setVisible(true);
    }
    kittenLiftable = true;
    // A hand shows the way from the kitten to the board.
    hint(1)->OneWayHintAnimation(0.5f, 540, 445, 555, i == HeightBoard ? 699 : 584, 1000000, 1.0f);
}

void Phase2_CatWaight::moveKitten() {
    const Vec2 p = lastTouchPoint;
    kitten->setPosition(p);
    probe->setPosition(p + Vec2(0, 150));
    kittenShadow->setVisible(false);
    if (!overlaps(probe, hint(1)->arrow)) return;

    const bool onBoard = heightBoard->isVisible();
    if (!onBoard && !weighingMachine->isVisible()) return;
    kittenShadow->setVisible(true);
    kitten->setLocalZOrder(0);
    kitten->setAnimation(1, "Eat_Idle", true);
    runAction(Sequence::create(DelayTime::create(1.0f),
                               SoundAction::create("pop up Window open.mp3", 0.39f, 1)));
    hideArrow(1);
    kitten->setTag(0);
    kittenLiftable = false;
    probe->setScale(0.2f);
    probe->setPosition(kParked);
    if (onBoard) {
        unscheduleRandomIdle();
        schedule([this](float) { CatHeightRandomAnimation(); }, 2.0f, kHeightIdleKey);
        heightMarker->runAction(RepeatForever::create(Sequence::create(
            MoveTo::create(2.0f, kMarkerBottom), MoveTo::create(2.0f, kMarkerTop))));
        stopButton->setVisible(true);
        kitten->setPosition(design(550, 400));
        return;
    }
    scheduleRandomIdle();
    Touch_Method(5);
    weightCard->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
        DelayTime::create(1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 0.0f))));
    kitten->setPosition(design(550, 430));
    scheduleOnce([this](float) { CatMoveCuurentPos(); }, 4.0f, "CatMoveCuurentPos");
}

void Phase2_CatWaight::CatHeightRandomAnimation() {
    if (isKittenBusy()) return;
    if ((random32() & 1) == 0) {
        kitten->setAnimation(1, "Random1", false);
        kitten->addAnimation(1, "Eat_Idle", true, 0);
        runBusyWait("Random1", "Eat_Idle");
    } else {
        kitten->setAnimation(1, "Up", false);
        kitten->addAnimation(1, "Eat_Idle_EB", true, 0);
        runBusyWait("Up", "Eat_Idle_EB");
    }
}

// ---- touch ended ------------------------------------------------------------------------

void Phase2_CatWaight::touchEnded() {
    // The frame has shown the pause panel again.
    if (xrayNoise) AudioEngine::shared().stopEffect(xrayNoise);
    const Vec2 rests[2] = {design(663, 581), design(79, 512)};
    for (int eye : {RightEye, LeftEye}) {
        if (droppers[eye]->getTag() != 1) continue;
        droppers[eye]->setTag(0);
        hideArrow(1);
        droppers[eye]->runAction(EaseBackOut::create(MoveTo::create(0.3f, rests[eye])));
    }
    if (!popupOpen[RightEye] && !popupOpen[LeftEye])
        if (const int i = toolInHand()) releaseTool(i);
    if (kitten->getTag() == 1) releaseKitten();
}

void Phase2_CatWaight::releaseTool(int i) {
    Sprite* icon = toolPanel.tools[i];
    switch (i) {
        case HeightBoard:
            probe->setPosition(kParked);
            hideArrow(1);
            break;
        case WeighingMachine:
            hideArrow(1);
            break;
        case Thermometer:
            temperatureCard->setScale(0);
            cardShowing = false;
            hangingMeat->stopAllActions();
            hangingMeat->runAction(EaseBackOut::create(ScaleTo::create(1.0f, POSX, 0.0f)));
            probe->setPosition(kParked);
            kitten->setAnimation(1, "Thermometer_3", false);
            kitten->addAnimation(1, "Eat_Idle", true, 0);
            scheduleRandomIdle();
            break;
        case Stethoscope:
            heartbeatPicture->stopAllActions();  // lifted too early: no result
            hint(1)->arrow->setOpacity(255);
            heartbeatCard->setScale(0);
            cardShowing = false;
            probe->setPosition(kParked);
            hideArrow(1);
            break;
        case EyeDrops:
            probe->setPosition(kParked);
            hideArrow(1);
            hideArrow(2);
            break;
        case Xray:
            scheduleRandomIdle();
            if (checkList) checkList->setPositionX(checkList->getPositionX() - 500);
            toolPanel.hands[Xray]->setPosition(kParked);
            icon->setVisible(true);
            stopXrayDrawing();  // the progress stays for the next sweep
            break;
        default:
            break;
    }
    Touch_Method(1);
    icon->setTag(0);
    if (i == HeightBoard || i == WeighingMachine) {
        toolPanel.hands[i]->setPosition(kParked);
        icon->setVisible(true);
    }
    if (i == Thermometer || i == Stethoscope) {
        toolPanel.hands[i]->setPosition(kParked);
        icon->setVisible(true);
    }
    if (i != Thermometer && i != Stethoscope) {
        icon->setLocalZOrder(1);
        Touch_End_MovingSprite(icon, toolHome(i));
    }
    playSound("Tool back.mp3");
}

void Phase2_CatWaight::releaseKitten() {
    kittenShadow->setVisible(true);
    kitten->setLocalZOrder(0);
    kitten->setAnimation(1, "Eat_Idle", true);
    scheduleRandomIdle();
    unschedule(kHeightIdleKey);
    hideArrow(1);
    probe->setScale(0.2f);
    probe->setPosition(kParked);
    // Back on the floor at full size; she can be lifted again.
    kitten->stopAllActions();
    kitten->setScale(-1.2f, 1.2f);
    kitten->setTag(0);
    kitten->setPosition(design(487, 70));
}
