// The health check's touches and its tools: each tool's rules (its start as
// it is picked, where it is carried and what it does there, letting it go)
// written together; lifting the kitten onto the board or the machine, the
// stop button, and what every tool shares as it goes back.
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
#include "shell/ParentSettings.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ProgressMeter.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/SoundAction.h"

using namespace ww;

namespace {

// Indexed by tool number, and tool numbers start at 1, so entry 0 stays null and is not to be
// played. The order has to follow the tools from the height board (1) to the X-ray viewer (6). The
// strings go to playVocal as they stand, odd spelling included, so a corrected word here would ask
// for a different file.
const char* const kIntroLines[Phase2_CatWaight::kToolCount + 1] = {
    nullptr,
    "lets measure the height adjust the slider  by pressing stop.mp3",
    "use the wiat machine to check the wait.mp3",
    "check tha temperature useing thermometer.mp3",
    "use the stethoscope to check the heart beat.mp3",
    "we need to check your eyes.mp3",
    "time for an xray.mp3",
};
// Names the repeating idle on the height board, so that a good stop or a release can cancel just
// that timer.
const char* const kHeightIdleKey = "CatHeightRandomAnimation";
const char* const kThrottleKey = "SFXSTop";

// The drop point of the board, the machine and the carried kitten.
const Vec2 kDropPoint{550, 662};
// The marker slides between these two points: 162 units in 2 seconds, or 81 units a second. They
// are set on the node as they stand, without going through design().
const Vec2 kMarkerTop{149, 513};
const Vec2 kMarkerBottom{149, 351};
}  // namespace

// Carry rules run on each finger move, so an unguarded sound would restart constantly. The first
// call plays and raises the flag; calls within the next `hold` seconds return 0 and play nothing.
// The flag is shared, so one tool's noise also holds back another's. The result is the effect's
// handle, or 0 when nothing was started.
unsigned Phase2_CatWaight::playThrottled(const char* file, float hold) {
    if (noiseThrottle) return 0;
    noiseThrottle = true;
    scheduleOnce([this](float) { SFXSTop(); }, hold, kThrottleKey);
    return playSound(file);
}

void Phase2_CatWaight::introVocal(int i) {
    // The eye line comes back one time in two, the others one time in three.
    const bool again = i == EyeDrops ? (random31() & 1) == 0 : random31() % 3 == 0;
    // The first pick is certain to speak; later picks depend on the draw above.
    if (!firstVocal[i] || again) playVocal(kIntroLines[i]);
    firstVocal[i] = true;
}

Rect Phase2_CatWaight::kittenBox() const {
    // Her node's box is her figure's box.
    return boxInLayer(kitten);
}

// A box without width counts as no hit, even for a touch lying exactly on its edge.
bool Phase2_CatWaight::touchOnKitten() const {
    const Rect box = kittenBox();
    return box.size.width > 0 && box.containsPoint(lastTouchPoint);
}

// ---- touches ---------------------------------------------------------------------------

bool Phase2_CatWaight::touchBegan() {
    // While a close-up is open, only its dropper answers; the panel, the kitten and the stop
    // button are out of reach.
    if (isPopupOpen()) {
        touchBeganOnPopup();
        return true;
    }
    // A panel tool that is away (its board or machine stands in the room) is not there to take.
    if (const int i = toolPanel.toolUnderTouch(); i && toolPanel.tools[i].icon->isVisible())
        toolPanel.pick(i);
    toolPanel.pagingTouch();
    // These tests are not alternatives: one touch is offered to the panel, the page buttons, the
    // kitten and the stop button in turn.
    if (kittenLiftable && touchOnKitten()) liftKitten();
    if (stopButton->isVisible() && containsTouch(stopButton)) tapStopButton();
    return true;
}

void Phase2_CatWaight::touchBeganOnPopup() {
    // Indexed by the eye constant, like `rests` in touchEnded; both arrays must keep the same
    // order.
    const Vec2 targets[2] = {design(380, 518), design(459, 550)};
    for (int eye : {RightEye, LeftEye}) {
        if (!eyePopupOpen(eye) || !containsTouch(droppers[eye])) continue;
        TapSound();
        const bool again = random31() % 3 == 0;
        if (!firstDropVocal[eye] || again) playVocal("need eye drops.mp3");
        firstDropVocal[eye] = true;
        // Tag 1 means "held": touchMoved moves only a dropper with this tag, and touchEnded sends
        // only such a dropper back to its rest.
        droppers[eye]->setTag(1);
        showHint(1, targets[eye], 0, 1);
    }
}

void Phase2_CatWaight::touchMoved() {
    for (int eye : {RightEye, LeftEye})
        if (droppers[eye]->getTag() == 1 && eyePopupOpen(eye)) moveDropper(eye);
    // A tool's carry may open a close-up in the middle of a drag; from then on neither the tool
    // nor the kitten follows the finger.
    if (isPopupOpen()) return;
    toolPanel.carry();
    if (kittenLiftable && kitten->getTag() == 1) moveKitten();
}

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
    // With a close-up open the panel is not told that the finger has lifted, so toolBack does not
    // run from here. A carry that opens one cannot count on this touch to put its tool back.
    if (!isPopupOpen())
        if (const int i = toolPanel.release()) toolBack(i);
    // Tag 1 is left only if she was not set down on the board or machine during the drag, so this
    // is the missed drop.
    if (kitten->getTag() == 1) releaseKitten();
}

// ---- what every tool shares ----------------------------------------------------------------

void Phase2_CatWaight::giveToolsTheirRules() {
    // Each call fills in the pick, carry and release callbacks of one panel entry. The callbacks
    // capture `this` and look their tool up by number when they run, so they don't hold on to the
    // reference passed in.
    boardOrMachineRules(HeightBoard);
    boardOrMachineRules(WeighingMachine);
    thermometerRules(toolPanel.tools[Thermometer]);
    stethoscopeRules(toolPanel.tools[Stethoscope]);
    eyeDropsRules(toolPanel.tools[EyeDrops]);
    xrayRules(toolPanel.tools[Xray]);
}

// The hand follows the finger at `offset`; the pause panel goes out of sight.
void Phase2_CatWaight::carryHand(int i, Vec2 offset) {
    toolPanel.tools[i].hand->setPosition(lastTouchPoint + offset);
    hidePausePanel();
}

// Puts a tool back on the spot, without the touch lock, the flight home or the sound that toolBack
// adds.
void Phase2_CatWaight::handBack(int i) {
    const ToolPanel::Tool& tool = toolPanel.tools[i];
    tool.icon->setTag(0);
    tool.hand->setPosition(kParked);
    tool.icon->setVisible(true);
}

// Let go: a tool with a hand of its own parks it and shows its icon again; a
// tool whose icon was carried flies it home.
void Phase2_CatWaight::toolBack(int i) {
    Sprite* icon = toolPanel.tools[i].icon;
    Touch_Method(1);
    icon->setTag(0);
    if (i == HeightBoard || i == WeighingMachine || i == Thermometer || i == Stethoscope) {
        toolPanel.tools[i].hand->setPosition(kParked);
        icon->setVisible(true);
    }
    // The board and the machine take both branches, because their hand and their hidden icon are
    // both carried. The thermometer and stethoscope take only the first, the eye drops and X-ray
    // viewer only this one.
    if (i != Thermometer && i != Stethoscope) {
        icon->setLocalZOrder(1);
        Touch_End_MovingSprite(icon, toolHome(i));
    }
    playSound("Tool back.mp3");
}

// The shared ending of an examination. The done flag is also what keeps the X-ray progress meter
// from showing again on later sweeps.
void Phase2_CatWaight::examDone(int i) {
    AppreciationVocal();
    done[i] = true;
    tick(i);
}

// ---- 1 height board, 2 weighing machine: put it up, lift her onto it ---------------------

void Phase2_CatWaight::boardOrMachineRules(int i) {
    ToolPanel::Tool& tool = toolPanel.tools[i];
    tool.pick = [this, i] {
        toolPanel.tools[i].hand->setPosition(lastTouchPoint + Vec2(0, 60));
        toolPanel.tools[i].hand->setVisible(true);
        introVocal(i);
        // The arrow is more than a hint: carry tests the icon against its box, so moving the arrow
        // also moves the place where the tool can be set up.
        showHint(1, design(kDropPoint.x, kDropPoint.y), 50, 5);
        // One of them stands in the room at a time.
        if (i == HeightBoard && weighingMachine->isVisible()) sendMachineAway();
        if (i == WeighingMachine && heightBoard->isVisible()) sendBoardAway();
    };
    tool.carry = [this, i] {
        Sprite* icon = toolPanel.tools[i].icon;
        toolPanel.tools[i].hand->setPosition(lastTouchPoint + Vec2(0, 60));
        icon->setPosition(lastTouchPoint + Vec2(0, 60));  // hidden: the carried hit box
        icon->setLocalZOrder(100);
        hidePausePanel();
        Sprite* standing = i == HeightBoard ? heightBoard : weighingMachine;
        // Set-up makes the standing piece visible, so the visibility test keeps further moves over
        // the arrow from setting it up again.
        if (overlaps(icon, hint(1)->arrow) && !standing->isVisible()) boardOrMachineSetUp(i);
    };
    tool.release = [this, i] {
        if (i == HeightBoard) probe->setPosition(kParked);
        hideArrow(1);
    };
}

void Phase2_CatWaight::boardOrMachineSetUp(int i) {
    Sprite* icon = toolPanel.tools[i].icon;
    toolPanel.tools[i].hand->setVisible(false);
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
    // Until this is set, touching the kitten does nothing. Landing her clears it, while a missed
    // drop leaves it set so that she can be tried again.
    kittenLiftable = true;
    // A hand shows the way from the kitten to the board.
    hint(1)->OneWayHintAnimation(0.5f, 540, 445, 555, i == HeightBoard ? 699 : 584, 1000000, 1.0f);
}

void Phase2_CatWaight::liftKitten() {
    if (HintAnimation* h = hint(1)) h->HideHint();
    TapSound();
    // The probe is the hit box that looks for the drop point. It is at full size while she is
    // carried and goes back to 0.2 once she lands or is let go.
    probe->setScale(1.0f);
    kitten->setTag(1);
    // The negative x scale mirrors her; any new scale must keep the sign or she turns round.
    kitten->runAction(ScaleTo::create(0.2f, -0.8f, 0.8f));
    showHint(1, design(kDropPoint.x, kDropPoint.y), 50, 5);
    kitten->setAnimation(1, "In_Air_1", false);
    kitten->addAnimation(1, "In_Air_EB", true, 0);
    kitten->setLocalZOrder(500);
    // A random idle would otherwise replace the in-air animation on the same track.
    unscheduleRandomIdle();
}

void Phase2_CatWaight::moveKitten() {
    const Vec2 p = lastTouchPoint;
    kitten->setPosition(p);
    // The probe runs 150 above the finger, so she lands when the finger is about that far below
    // the arrow.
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
    // Clearing the tag here, before the finger lifts, stops touchEnded from calling releaseKitten,
    // which would put her back on the floor.
    kitten->setTag(0);
    kittenLiftable = false;
    probe->setScale(0.2f);
    probe->setPosition(kParked);
    if (onBoard) {
        // The height board has its own idle every 2 seconds; the ordinary one must stop, since
        // both would drive her animation.
        unscheduleRandomIdle();
        schedule([this](float) { CatHeightRandomAnimation(); }, 2.0f, kHeightIdleKey);
        heightMarker->runAction(RepeatForever::create(Sequence::create(
            MoveTo::create(2.0f, kMarkerBottom), MoveTo::create(2.0f, kMarkerTop))));
        stopButton->setVisible(true);
        kitten->setPosition(design(550, 400));
        return;
    }
    scheduleRandomIdle();
    // Touches are locked for 5 seconds, longer than the whole sequence: the card waits 1 second,
    // grows for 0.5, stays for 1 and shrinks for 0.5, so it is gone at 3 seconds, and
    // CatMoveCuurentPos runs at 4.
    Touch_Method(5);
    weightCard->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
        DelayTime::create(1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 0.0f))));
    kitten->setPosition(design(550, 430));
    scheduleOnce([this](float) { CatMoveCuurentPos(); }, 4.0f, "CatMoveCuurentPos");
}

void Phase2_CatWaight::CatHeightRandomAnimation() {
    // A busy kitten is left to finish; the timer tries again 2 seconds later.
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

void Phase2_CatWaight::tapStopButton() {
    TapSound();
    // The marker is frozen before its height is read, so the stop is judged at the place where it
    // is seen to halt.
    heightMarker->stopAllActions();
    if (isGoodHeightStop(heightMarker->getPositionY(), ParentSettings::gentleMode())) {
        playSound("pop up Window open.mp3");
        Touch_Method(5);
        // The card is full size at 1 second and starts to shrink at 3, which is when
        // FirstToolCurrPos runs; it is gone at 3.5, inside the 5-second touch lock.
        heightCard->runAction(Sequence::create(
            DelayTime::create(0.5f), EaseBackIn::create(ScaleTo::create(0.5f, 1.0f)),
            DelayTime::create(2.0f), ScaleTo::create(0.5f, 0.0f)));
        // touchBegan accepts the button only while it is visible, so hiding it prevents a second
        // stop.
        stopButton->setVisible(false);
        scheduleOnce([this](float) { FirstToolCurrPos(); }, 3.0f, "FirstToolCurrPos");
        kitten->setAnimation(1, "Eat_Idle", true);
        scheduleRandomIdle();
        unschedule(kHeightIdleKey);
        return;
    }
    // A miss: the marker starts again from the top.
    Touch_Method(1);
    // Touches are locked for 1 second after a miss, by which time the marker has come down from
    // 513 to about 432, half of its way.
    heightMarker->setPosition(kMarkerTop);
    heightMarker->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2.0f, kMarkerBottom), MoveTo::create(2.0f, kMarkerTop))));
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
    // A short tap can end inside the 0.2-second shrink begun by liftKitten. Her actions are
    // stopped first, or that shrink would go on and overwrite this scale.
    kitten->setScale(-1.2f, 1.2f);
    kitten->setTag(0);
    kitten->setPosition(design(487, 70));
}

// ---- 3 thermometer: its tip at her mouth while the card counts up -------------------------

void Phase2_CatWaight::thermometerRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        introVocal(Thermometer);
        toolPanel.tools[Thermometer].hand->setPosition(lastTouchPoint);
        hangingMeat->stopAllActions();
        hangingMeat->runAction(EaseBackOut::create(ScaleTo::create(1.0f, POSX, 1.0f)));
        probe->setScale(0.2f);
        kitten->setAnimation(1, "Thermometer_1", false);
        kitten->addAnimation(1, "Thermometer_2", true, 0);
        unscheduleRandomIdle();
    };
    tool.carry = [this] {
        toolPanel.tools[Thermometer].hand->setPosition(lastTouchPoint + Vec2(0, 60));
        // The probe stands for the tip, 50 to the left of the finger, while the picture is held 60
        // above it.
        probe->setPosition(lastTouchPoint + Vec2(-50, 0));
        hidePausePanel();
        markHitBox(thermometerSpot());
        if (boxInLayer(probe).intersectsRect(thermometerSpot())) {
            // True only on the move that brings the tip in, so the count starts once per visit and
            // not on each move.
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
    };
    tool.release = [this] { putThermometerAway(); };
}

// Undoes what the pick set up. cardShowing is shared with the stethoscope, so it must be false
// again before another tool is taken.
void Phase2_CatWaight::putThermometerAway() {
    temperatureCard->setScale(0);
    cardShowing = false;
    hangingMeat->stopAllActions();
    hangingMeat->runAction(EaseBackOut::create(ScaleTo::create(1.0f, POSX, 0.0f)));
    probe->setPosition(kParked);
    kitten->setAnimation(1, "Thermometer_3", false);
    kitten->addAnimation(1, "Eat_Idle", true, 0);
    scheduleRandomIdle();
}

// ---- 4 stethoscope: on her chest for the whole heartbeat card ------------------------------

void Phase2_CatWaight::stethoscopeRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        introVocal(Stethoscope);
        toolPanel.tools[Stethoscope].hand->setPosition(lastTouchPoint + Vec2(-420, 40));
        showHint(1, design(445, 277), 50, 5);
    };
    tool.carry = [this] {
        carryHand(Stethoscope, Vec2(-420, 40));
        probe->setPosition(lastTouchPoint + Vec2(75, 130));
        HintAnimation* h1 = hint(1);
        if (overlaps(probe, h1->arrow)) {
            // Opacity 1 makes the arrow all but invisible while it stays in place as the target.
            // Other tools use the same arrow, so putStethoscopeAway restores it to 255.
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
    };
    tool.release = [this] {
        heartbeatPicture->stopAllActions();  // lifted too early: no result
        putStethoscopeAway();
    };
}

void Phase2_CatWaight::putStethoscopeAway() {
    hint(1)->arrow->setOpacity(255);
    heartbeatCard->setScale(0);
    cardShowing = false;
    probe->setPosition(kParked);
    hideArrow(1);
}

// ---- 5 eye drops: each eye's close-up, and a drop into it ---------------------------------

void Phase2_CatWaight::eyeDropsRules(ToolPanel::Tool& tool) {
    tool.staysInView = true;  // the eye drops are carried on their icon itself
    tool.pick = [this] {
        introVocal(EyeDrops);
        // Arrow 1 belongs to the left eye and arrow 2 to the right, and carry relies on that
        // pairing. An eye whose red part is gone gets no arrow.
        if (redParts[LeftEye]->isVisible()) showHint(1, design(320, 510), 0, 1);
        if (redParts[RightEye]->isVisible()) showHint(2, design(445, 529), 0, 1);
    };
    tool.carry = [this] {
        Sprite* icon = toolPanel.tools[EyeDrops].icon;
        icon->setPosition(lastTouchPoint + Vec2(0, 60));
        icon->setLocalZOrder(100);
        probe->setPosition(lastTouchPoint + Vec2(-30, 90));
        hidePausePanel();
        if (overlaps(probe, hint(1)->arrow))
            openEyePopup(LeftEye);
        else if (overlaps(probe, hint(2)->arrow))
            openEyePopup(RightEye);
    };
    tool.release = [this] {
        probe->setPosition(kParked);
        hideArrow(1);
        hideArrow(2);
    };
}

// ---- 6 x-ray viewer: swept over her body, her bones show through it ------------------------

void Phase2_CatWaight::xrayRules(ToolPanel::Tool& tool) {
    tool.staysInView = true;  // its icon goes out of sight once it moves
    tool.pick = [this] {
        unscheduleRandomIdle();
        kitten->setAnimation(1, "Idle", true);
        // The check list is moved aside by a relative 500, and release takes off the same amount;
        // the two must stay equal or the list drifts with each use.
        if (checkList) checkList->setPositionX(checkList->getPositionX() + 500);
        introVocal(Xray);
        xrayFrame->setVisible(true);
        xrayDrawing = true;
        // Without an interval this runs every frame, clearing the last picture before drawing the
        // bones at the viewer's new place.
        schedule(
            [this](float) {
                clear_texture();
                draw_taxture();
            },
            "draw_taxture");
        xrayFrame->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
        xrayPicture->runAction(Sequence::create(DelayTime::create(0.1f), Show::create()));
    };
    tool.carry = [this] {
        toolPanel.tools[Xray].icon->setVisible(false);
        xrayFrame->setPosition(lastTouchPoint);
        carryHand(Xray, Vec2(0, 0));
        // playThrottled returns 0 while it is held back. Testing the flag first keeps that 0 from
        // replacing the handle that touchEnded needs to stop the noise.
        if (!noiseThrottle) xrayNoise = playThrottled("X-ray.mp3", 1.59f);
        // Progress counts finger moves at positions that xrayCounts accepts, not time, so a viewer
        // held still gains nothing.
        if (xrayCounts(toolPanel.tools[Xray].hand->getPositionX())) {
            ++xrayProgress;
            if (!done[Xray]) ProgressMeter::show(this, kXrayMeter, float(xrayProgress) / kXrayGoal,
                                                   kXrayMeterAt);
        }
        if (xrayProgress >= kXrayGoal) finishXray();
    };
    tool.release = [this] {
        scheduleRandomIdle();
        if (checkList) checkList->setPositionX(checkList->getPositionX() - 500);
        toolPanel.tools[Xray].hand->setPosition(kParked);
        toolPanel.tools[Xray].icon->setVisible(true);
        stopXrayDrawing();  // the progress stays for the next sweep
    };
}
