// The nose-care tools: each tool's rules (its start as it is taken from the
// bar, where it is carried and what it does there, its way home) written
// together, and what every tool shares as it is taken and let go.
#include "activities/nose/View4_Cat.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/ProgressMeter.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/SoundAction.h"

using namespace ww;

namespace {
const char* const kTrimMeter = "trimmer";  // the trimmer's meter, shown with the captions
// Spray, laser and trimmer are carried this far below the finger, and only
// while the finger is lower than kCarryLimit.
constexpr float kBelowFinger = 500;
// Both values are in design units, measured for the finger and not for the tool. A finger at 600
// holds the tool at 100; at 750 the tool stays where it last was, though its box is still tested
// on each move.
constexpr float kCarryLimit = 700;

// The duration is handed to SoundAction with the file, so it has to be kept in step with the
// recording.
struct Line {
    const char* file;
    float duration;
};
const Line kInstructionLines[View4_Cat::kToolCount + 1] = {
    {nullptr, 0},
    {"time for nose check up.mp3", 1.64f},
    {"use the spray to clean the nose.mp3", 2.19f},
    {"use the laser to get rid of them.mp3", 2.08f},
    {"use the dropper.mp3", 1.59f},
    {"use the cotton bud to clean the nose.mp3", 2.4f},
    {"trim those unwanted hair.mp3", 1.85f},
    {"use the twizzer to get rid of bugs.mp3", 2.97f},
};

// Here hint is the number of the arrow to use, not of a tool or an injury. The position is in
// design units and is converted only when the arrow is shown.
struct HintPlace {
    int hint;
    Vec2 position;
    float rotation;
    int direction;
};
const HintPlace kNoseHint{1, {354, 541}, 314.61f, 6};
const HintPlace kLeftPatchHint{1, {292, 477}, 224.87f, 4};
// Arrow 2, because the laser's pick can show this together with the left patch's arrow 1. Places
// that share an arrow cannot be pointed at together.
const HintPlace kRightPatchHint{2, {539, 463}, 125.93f, 6};
const HintPlace kGermHint{1, {339, 583}, 279.09f, 2};
// The four injuries use four different arrows, so all can show at once, but the numbers do not
// match: injury 1 has arrow 2 and injury 3 has arrow 4.
const HintPlace kInjuryHints[View4_Cat::kInjuryCount + 1] = {{},
                                                             {2, {254, 500}, 224.87f, 4},
                                                             {1, {291, 362}, 224.87f, 4},
                                                             {4, {630, 434}, 125.93f, 6},
                                                             {3, {530, 393}, 125.93f, 6}};

// Where the tool tips are tested.
const Vec2 kNosePoint{406, 530};
const Vec2 kSprayPoint{349, 513};
const Vec2 kLeftPatchPoint{329, 498};
const Vec2 kRightPatchPoint{518, 490};
const Vec2 kPlatePoint{97, 330};

Vec2 d(Vec2 p) {
    return design(p.x, p.y);
}

std::string barPicture(int n) {
    return getFormatedString("tool_%d.png", n);
}
std::string usePicture(int n) {
    return getFormatedString("Tool_Use%d.png", n);
}
}  // namespace

// ---- helpers ------------------------------------------------------------------------------

void View4_Cat::showHint(int k, Vec2 p, float rotation, int direction) {
    if (HintAnimation* h = hint(k)) h->ShowArrowHint(p, rotation, 0, direction);
}

void View4_Cat::showInjuryHint(int i) {
    const HintPlace& h = kInjuryHints[i];
    showHint(h.hint, d(h.position), h.rotation, h.direction);
}

// Covers arrows 1 to 4, the ones the hint tables above use; an arrow that does not exist is passed
// over.
void View4_Cat::hideHints() {
    for (int k = 1; k <= 4; ++k)
        if (HintAnimation* h = hint(k)) h->HideArrowHint();
}

// Each instruction is spoken once. The flag reads the other way round from its name: 0 means not
// yet spoken, and 1 silences every later call for that tool.
void View4_Cat::instructionLine(int n) {
    if (firstTime[n]) return;
    firstTime[n] = 1;
    runAction(SoundAction::create(kInstructionLines[n].file, kInstructionLines[n].duration, 0,
                                  SoundRole::Voice));
}

// ---- touches ------------------------------------------------------------------------------

bool View4_Cat::touchBegan() {
    // The close-up's controls.
    if (containsTouch(laserInHand)) {
        hidePausePanel();
        PutSound();
        // From here on touchMoved passes each move to laserMoved, until touchEnded or finishPopup
        // clears the flag.
        laserFiring = true;
        // The running noise is stopped before laserNoise is overwritten; otherwise its handle
        // would be lost and nothing here could stop that sound by itself.
        stopLaserNoise();
        laserNoise = playToolNoise("laser.mp3");
        beam->stopAllActions();
        auto* pulse = Sequence::create(ScaleTo::create(0.1f, 1, 0.8f), ScaleTo::create(0.1f, 1, 1));
        // One pulse shortens the beam to 0.8 and restores it in 0.2 seconds. The second needs a
        // clone, since one action object cannot stand twice in the same sequence.
        beam->runAction(RepeatForever::create(Sequence::create(pulse, pulse->clone())));
        beam->setVisible(true);
    } else if (containsTouch(closeButton)) {
        closePopup(true);
    }
    // While the close-up is open, the touch stops here and cannot turn a page, pop a bubble or
    // take a tool behind it.
    if (isPopupOpen()) return true;

    // The bar's page buttons.
    if (toolPanel.pagingTouch()) return true;
    // A tapped germ bubble pops.
    for (Sprite* b : bubbles) {
        if (containsTouch(b)) {
            // The endless pulse must be stopped first, or it would scale the popped bubble up
            // again from 0.
            b->stopAllActions();
            b->setScale(0);
            break;
        }
    }

    // A new touch starts empty-handed: a carry whose end fell inside a lock
    // is not picked up again from wherever this touch lands.
    toolInHand = 0;
    // There is no break, so where two tools overlap under the finger the one with the higher
    // number is taken.
    for (int n = 1; n <= kToolCount; ++n)
        if (containsTouch(tool(n))) toolInHand = n;
    if (toolInHand) {
        // The shared part comes first so that a tool's own pick has the last word, as when the
        // cotton bud hides its bar sprite.
        takeTool(toolInHand);
        toolPanel.tools[toolInHand].pick();
    }
    return true;
}

void View4_Cat::touchMoved() {
    if (toolInHand != 0) {
        // Hidden before the carry, because the carry may finish a step, and that shows the panel
        // again. The carry may also set toolInHand to 0, so nothing after it may rely on the old
        // number.
        hidePausePanel();
        toolPanel.tools[toolInHand].carry();
    }
    if (laserFiring) laserMoved();
}

void View4_Cat::touchEnded() {
    if (laserFiring) {
        laserFiring = false;
        beam->stopAllActions();
        beam->setVisible(false);
        laserInHand->stopAllActions();
        // The same place as laserRest in the close-up's code, written out again; the two must
        // change together.
        laserInHand->runAction(MoveTo::create(0.5f, design(410, -360)));
        stopLaserNoise();
    }
    // A bud let go before the plate: the dirt goes back on its injury.
    if (budLoaded && containsTouch(budInHand) && injuries[budInjury]->getOpacity() == kDirtTaken) {
        // Bringing back scale 1 and kDropped makes the injury collectable again. A bud already
        // emptied on the plate has budLoaded false and does not come here.
        budLoaded = false;
        injuries[budInjury]->setScale(1);
        injuries[budInjury]->setOpacity(kDropped);
    }
    // Steps that end in mid-carry, such as the spray's or the dropper's, have set toolInHand to 0
    // and send their tool home themselves, so letGo must not move it a second time.
    if (toolInHand != 0) letGo();
}

// ---- what every tool shares -------------------------------------------------------------------

void View4_Cat::giveToolsTheirRules() {
    checkUpRules(toolPanel.tools[CheckUp]);
    sprayRules(toolPanel.tools[Spray]);
    laserRules(toolPanel.tools[Laser]);
    dropperRules(toolPanel.tools[Dropper]);
    cottonBudRules(toolPanel.tools[CottonBud]);
    trimmerRules(toolPanel.tools[Trimmer]);
    tweezersRules(toolPanel.tools[Tweezers]);
}

// Taken from the bar: out of its outline and over the scene; the spray, a
// live laser and the trimmer go below the finger, the spray, the dropper
// and the trimmer show their working pictures.
void View4_Cat::takeTool(int n) {
    const Vec2 p = lastTouchPoint;
    Sprite* t = tool(n);
    // finishPopup dims the laser once both patches are cleared, so full opacity means it still has
    // work. A dimmed laser is neither moved nor given a tap sound.
    const bool laserLive = t->getOpacity() == 255;
    hidePausePanel();
    if (n == Spray || n == Trimmer || (n == Laser && laserLive))
        t->setPosition(p.x, p.y - POSY * kBelowFinger);
    shadow(n)->setOpacity(0);
    if (n != Laser || laserLive) PutSound();
    // Above the arrows at 4, the dimmer at 6 and the close-up at 7. letGo brings the tool back to
    // 5, the level the bar was built with.
    t->setLocalZOrder(10);
    if (n == Spray || n == Dropper || n == Trimmer) t->setTexture(usePicture(n));
}

// Carried below the finger, and only while the finger is low enough.
void View4_Cat::carryBelow(Sprite* t) {
    const Vec2 p = lastTouchPoint;
    if (p.y < POSY * kCarryLimit) t->setPosition(p.x, p.y - POSY * kBelowFinger);
}

// A move on which the trimmer cuts nothing: its clippings stop.
void View4_Cat::notTrimming() {
    // Clearing the flag lets the next stroke over a tuft start the clippings again. Other tools'
    // carries call this as well, so no clippings keep falling once the trimmer is out of use.
    trimming = false;
    stopParticle(clippings);
}

// Let go: a short lock, the pause panel back, the tool's own way home, and
// its outline back behind it.
void View4_Cat::letGo() {
    const int n = toolInHand;
    Sprite* t = tool(n);
    // As long as goHome's slide of 0.5 seconds, so the tool cannot be taken again halfway. The
    // outline below waits the same time and reappears when the tool has arrived.
    lockFor(0.5f);
    t->setLocalZOrder(5);
    showPausePanel();
    toolPanel.tools[n].release();
    hideHints();
    dropFrame->runAction(Sequence::create(DelayTime::create(0.6f), FadeTo::create(0.1f, 0)));
    stopLaserNoise();
    // This hides only the germ in the tweezers; if the step is unfinished, the tweezers' release
    // has just shown the wandering one again.
    tweezersGerm->setVisible(false);
    shadow(n)->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.05f, 255)));
    toolInHand = 0;
}

// Home at once (the spray, the trimmer), or in half a second, with its bar picture.
void View4_Cat::goHome(int n, bool atOnce) {
    Sprite* t = tool(n);
    if (atOnce) {
        t->setPosition(toolHome(n));
        t->setTexture(barPicture(n));
    } else {
        // The picture changes only on arrival, so the tool keeps its working look during the
        // slide.
        t->runAction(Sequence::create(MoveTo::create(0.5f, toolHome(n)),
                                      ImageChangeAction::create(barPicture(n))));
    }
}

// ---- 1 check-up light: what is wrong with the nose shows --------------------------------------

void View4_Cat::checkUpRules(ToolPanel::Tool& tool) {
    // In these rule methods the parameter tool hides the member function of the same name, which
    // is why the lambdas write this->tool to reach the sprite.
    tool.pick = [this] {
        instructionLine(CheckUp);
        showHint(kNoseHint.hint, d(kNoseHint.position), kNoseHint.rotation, kNoseHint.direction);
    };
    tool.carry = [this] {
        this->tool(CheckUp)->setPosition(lastTouchPoint);
        // The light has only to cover this one point once. checkUpMoved then empties toolInHand,
        // so later moves of the same touch do not repeat the step.
        if (boxContains(this->tool(CheckUp), d(kNosePoint)))
            checkUpMoved();
        else
            notTrimming();
    };
    tool.release = [this] { goHome(CheckUp, false); };
}

// ---- 2 spray: the germ bubbles go
// ----------------------------------------------------------------

void View4_Cat::sprayRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        instructionLine(Spray);
        showHint(kLeftPatchHint.hint, d(kLeftPatchHint.position), kLeftPatchHint.rotation,
                 kLeftPatchHint.direction);
    };
    tool.carry = [this] {
        carryBelow(this->tool(Spray));
        if (boxContains(this->tool(Spray), d(kSprayPoint)))
            sprayMoved();
        else
            notTrimming();
    };
    tool.release = [this] { goHome(Spray, true); };
}

// ---- 3 laser: onto a germ patch, whose close-up opens
// --------------------------------------------

void View4_Cat::laserRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        if (this->tool(Laser)->getOpacity() != 255) return;  // finished: it stays on the bar
        instructionLine(Laser);
        // This asks whether the patch's close-up was ever opened, not whether it was cleared. A
        // patch opened and closed early gets no arrow the next time, but it can still be opened.
        if (leftPatchOpened != LeftSide)
            showHint(kLeftPatchHint.hint, d(kLeftPatchHint.position), kLeftPatchHint.rotation,
                     kLeftPatchHint.direction);
        if (rightPatchOpened != RightSide)
            showHint(kRightPatchHint.hint, d(kRightPatchHint.position), kRightPatchHint.rotation,
                     kRightPatchHint.direction);
    };
    tool.carry = [this] {
        if (this->tool(Laser)->getOpacity() == 255) carryBelow(this->tool(Laser));
        if (!laserOnPatch()) notTrimming();
    };
    // If a patch was opened, the laser has scale 0 by now and slides home unseen; laserBackToBar
    // grows it there once the close-up closes.
    tool.release = [this] { goHome(Laser, false); };
}

// ---- 4 dropper: a drop on each of the four injuries ------------------------------------------

void View4_Cat::dropperRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        dropFrame->setVisible(true);
        dropFrame->setOpacity(255);
        instructionLine(Dropper);
        // Arrows go only to injuries still without a drop, so the number shown falls from four to
        // none as the work goes on.
        for (int i = 1; i <= kInjuryCount; ++i)
            if (injuries[i]->getOpacity() == kUntreated) showInjuryHint(i);
    };
    tool.carry = [this] {
        this->tool(Dropper)->setPosition(lastTouchPoint);
        // letGo fades this frame 0.6 seconds after release but locks touches for only 0.5, so a
        // dropper taken again at once could lose it; each move sets it back to full.
        dropFrame->setOpacity(255);
        notTrimming();
        dropperMoved();
    };
    tool.release = [this] { goHome(Dropper, false); };
}

// ---- 5 cotton bud: each treated injury's dirt to the plate ----------------------------------

void View4_Cat::cottonBudRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        instructionLine(CottonBud);
        for (int i = 1; i <= kInjuryCount; ++i)
            if (injuries[i]->getScale() == 1) showInjuryHint(i);
        // The bar's own bud stays in its place, hidden, and budInHand does the travelling. Picture
        // and rotation are reset because the last trip may have left it dirty and turned by the
        // plate.
        this->tool(CottonBud)->setVisible(false);
        budInHand->setTexture(usePicture(CottonBud));
        budInHand->setRotation(0);
        budInHand->setVisible(true);
    };
    tool.carry = [this] {
        budInHand->setPosition(lastTouchPoint);
        // The check for running actions keeps each move from restarting the slide. Once the plate
        // has arrived, a further slide to the same spot changes nothing to be seen.
        if (plate->getNumberOfRunningActions() == 0)
            plate->runAction(MoveTo::create(0.5f, design(150, 327)));
        notTrimming();
        cottonBudMoved();
    };
    tool.release = [this] {
        Sprite* t = this->tool(CottonBud);
        t->setVisible(true);
        budInHand->setPosition(t->getPosition());
        // A slide inwards may still be running and would pull against the way out.
        plate->stopAllActions();
        plate->runAction(MoveTo::create(0.5f, design(-200 - 2 * float(I5_Width), 327)));
        goHome(CottonBud, false);
    };
}

// ---- 6 trimmer: more than 100 strokes over each tuft -----------------------------------------

void View4_Cat::trimmerRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        instructionLine(Trimmer);
        // Stopped before the handle is replaced, so that no older trimmer sound runs on without a
        // handle.
        if (trimmerNoise) AudioEngine::shared().stopEffect(trimmerNoise);
        trimmerNoise = playToolNoise("hair trimmer.mp3");
        // The trimmer has no arrows of its own and borrows the four of the injuries, as long as at
        // least one tuft is still standing.
        if (leftHair->getScale() == 1 || rightHair->getScale() == 1)
            for (int i = 1; i <= kInjuryCount; ++i) showInjuryHint(i);
        this->tool(Trimmer)->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.1f, 1, 1.05f), ScaleTo::create(0.1f, 1, 1))));
    };
    tool.carry = [this] {
        const Vec2 p = lastTouchPoint;
        carryBelow(this->tool(Trimmer));
        if (clippings) clippings->setPosition(p.x, p.y + POSY * 150);
        if (!trimmerMoved()) notTrimming();
    };
    tool.release = [this] {
        Sprite* t = this->tool(Trimmer);
        notTrimming();
        // The buzzing set up in pick repeats for ever and has to be stopped by hand. It may stop
        // partway through a stretch, hence the scale set back to 1.
        t->stopAllActions();
        t->setScale(1);
        AudioEngine::shared().stopAllEffects();
        goHome(Trimmer, true);
    };
}

// ---- 7 tweezers: the wandering germ caught and dropped on the plate -------------------------

void View4_Cat::tweezersRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        // Nothing is said or shown once the germ is gone, or while the carrier is at 254, which
        // marks a drop still in progress.
        if (stepDone[Tweezers] != 0 || germCarrier->getOpacity() != 255) return;
        instructionLine(Tweezers);
        showHint(kGermHint.hint, d(kGermHint.position), kGermHint.rotation, kGermHint.direction);
    };
    tool.carry = [this] {
        const Vec2 p = lastTouchPoint;
        const float w = POSY * I5_Width;
        this->tool(Tweezers)->setPosition(p.x, p.y + w);
        // The carrier follows the tweezers unseen, 100 to the left of the finger and 100 below it:
        // with both factors at 1 and I5_Width at 0, a finger at (300, 400) puts it at (200, 300).
        // Its overlap with the plate decides the drop.
        germCarrier->setPosition(p.x - POSX * 100, p.y - POSY * 100 + w);
        if (!tweezersMoved()) notTrimming();
    };
    tool.release = [this] {
        // Let go before the plate, the germ is free again and the plate leaves; clearing plateOut
        // lets the next catch bring it back. After a finished drop the plate already has its own
        // way out and is left alone.
        if (stepDone[Tweezers] == 0) {
            plate->stopAllActions();
            plate->runAction(MoveTo::create(0.5f, design(-200 - 2 * float(I5_Width), 327)));
            plateOut = false;
            germ->setVisible(true);
        }
        goHome(Tweezers, false);
    };
}

// ---- what the tools do where they act --------------------------------------------------------

void View4_Cat::checkUpMoved() {
    stepDone[CheckUp] = 1;
    if (HintAnimation* h = hint(kNoseHint.hint)) h->HideArrowHint();
    noseVisiblefunc();
    tool(CheckUp)->setVisible(false);
    tool(CheckUp)->setPosition(kParked);
    shadow(CheckUp)->setVisible(false);
    // Without this the end of the touch would run letGo, and goHome would slide the parked light
    // back to the bar.
    toolInHand = 0;
    tick(CheckUp);
    showPausePanel();
    // The bar opens on its first page of tools, a little larger.
    toolPanel.pager.open(1, 1.1f);
}

void View4_Cat::sprayMoved() {
    // Longer than the 3 seconds until Stopparticle, so the spraying ends and the spray is home
    // before the next touch counts.
    lockFor(3.5f);
    stepDone[Spray] = 1;
    playSound("Nose Spray.mp3");
    for (int k = 1; k <= 2; ++k)
        if (HintAnimation* h = hint(k)) h->HideArrowHint();
    toolInHand = 0;
    Sprite* spray = tool(Spray);
    spray->setPosition(design(251, -150));
    restartParticle(mist1);
    restartParticle(mist2);
    for (Sprite* b : bubbles) b->setVisible(false);
    auto* squeeze = Sequence::create(ScaleTo::create(0.2f, 1, 1.1f), ScaleTo::create(0.2f, 1, 1));
    // Two squeezes of 0.4 seconds each, played on the spot where the spray was just set down, no
    // longer following the finger.
    spray->runAction(Sequence::create(squeeze, squeeze->clone()));
    scheduleOnce([this](float) { Stopparticle(); }, 3.0f, "Stopparticle");
    tick(Spray);
    showPausePanel();
}

bool View4_Cat::laserOnPatch() {
    Sprite* laser = tool(Laser);
    // The left patch is tested first and wins if the laser's box covers both points. A cleared
    // patch has scale 0 and cannot open again.
    if (boxContains(laser, d(kLeftPatchPoint)) && patches[LeftSide]->getScale() == 1) {
        openPopup(LeftSide);
        leftPatchOpened = LeftSide;
        return true;
    }
    if (boxContains(laser, d(kRightPatchPoint)) && patches[RightSide]->getScale() == 1) {
        openPopup(RightSide);
        rightPatchOpened = RightSide;
        // The close-up shows the other side of the nose; it stays turned.
        bigNose->setScaleX(-1);
        return true;
    }
    return false;
}

bool View4_Cat::trimmerMoved() {
    Sprite* trimmer = tool(Trimmer);
    struct Tuft {
        Sprite* hair;
        int* count;
        const char* half;
    };
    const Tuft tufts[2] = {{leftHair, &leftTrims, "Left_hair2.png"},
                           {rightHair, &rightTrims, "Right_hair2.png"}};
    // Each touch move over a tuft counts as one stroke. The first tuft touched ends the call, so a
    // trimmer over both counts only for the left one.
    for (const Tuft& tuft : tufts) {
        // A tuft gone to scale 0 still counts strokes where it stood.
        if (!overlaps(trimmer, tuft.hair)) continue;
        if (tuft.hair->getScale() != 0) {
            // Restarted only on the first stroke after a pause, since a restart on each move would
            // keep starting the clippings over.
            if (!trimming) restartParticle(clippings);
            trimming = true;
        }
        hideHints();
        ++*tuft.count;
        if (stepDone[Trimmer] == 0) {
            // Each tuft counts up to its last stroke; both past it ends the step.
            const int stroked =
                std::min(leftTrims, kTrimGone + 1) + std::min(rightTrims, kTrimGone + 1);
            // Each count is capped so that extra strokes on one tuft cannot stand in for the
            // other. If kTrimGone were 100, 150 left and 50 right strokes would give 101 + 50 of
            // 202, about 0.75.
            ProgressMeter::show(this, kTrimMeter, float(stroked) / (2 * (kTrimGone + 1)));
        }
        if (*tuft.count == kTrimHalf) tuft.hair->setTexture(tuft.half);
        // The count rises by exactly one each time, so the equality holds once. The tuft
        // disappears here, but the step needs one more stroke on each side, which is why overlap
        // is still counted at scale 0.
        if (*tuft.count == kTrimGone) {
            tuft.hair->setVisible(false);
            tuft.hair->setScale(0);
        }
        if (leftTrims > kTrimGone && rightTrims > kTrimGone && stepDone[Trimmer] == 0) {
            stepDone[Trimmer] = 1;
            ProgressMeter::done(this, kTrimMeter);
            tick(Trimmer);
            showPausePanel();
            // With toolInHand cleared below, neither letGo nor the trimmer's release will run, so
            // their work on scale, clippings, noise, place, picture and level is done here.
            trimmer->stopAllActions();
            trimmer->setScale(1);
            // Put away: its clippings stop falling where it last was.
            trimming = false;
            stopParticle(clippings);
            lockFor(0.7f);
            AudioEngine::shared().stopAllEffects();
            trimmer->setPosition(toolHome(Trimmer));
            trimmer->setTexture(barPicture(Trimmer));
            trimmer->setLocalZOrder(5);
            toolInHand = 0;
        }
        return true;
    }
    return false;
}

bool View4_Cat::tweezersMoved() {
    if (stepDone[Tweezers] != 0) return false;
    Sprite* tweezers = tool(Tweezers);
    // The box's origin is its lower left corner, and that corner serves as the tip that must touch
    // the germ.
    const Rect box = boxInLayer(tweezers);
    const float w = POSX * I5_Width;
    if (boxContains(germ, box.origin)) {
        if (HintAnimation* h = hint(kGermHint.hint)) h->HideArrowHint();
        tweezers->setTexture("usetool7.png");
        tweezersGerm->setVisible(true);
        germ->setVisible(false);
        // The catch can be seen again on later moves; the flag keeps the plate from starting its
        // slide anew each time.
        if (!plateOut) {
            plate->stopAllActions();
            plateOut = true;
            plate->runAction(Sequence::create(
                DelayTime::create(0.5f), MoveTo::create(0.5f, design(150, 327) - Vec2(2 * w, 0))));
        }
        return true;
    }
    // No flag records the catch. The test relies on the plate waiting off to the left until a germ
    // has been caught.
    if (overlaps(germCarrier, plate)) {
        lockFor(1.0f);
        germCarrier->setOpacity(254);
        tweezersGerm->setVisible(false);
        germCarrier->setVisible(true);
        // The germ reaches the plate after 0.2 seconds and waits 0.5; the plate starts after 0.7,
        // so both leave together. At 1.3 the germ, by then outside, is shrunk away.
        germCarrier->runAction(
            Sequence::create(MoveTo::create(0.2f, plate->getPosition()), DelayTime::create(0.5f),
                             MoveTo::create(0.5f, design(-200 - 2 * I5_Width, 329))));
        germCarrier->runAction(Sequence::create(DelayTime::create(1.3f), ScaleTo::create(0.1f, 0)));
        plate->runAction(Sequence::create(DelayTime::create(0.7f),
                                          MoveTo::create(0.5f, design(-200 - 2 * I5_Width, 327))));
        // The bud in hand keeps the time: the carrier is ready again after it.
        budInHand->runAction(
            Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, design(-200, 327)),
                             CallFunc::create([this] { germCarrier->setOpacity(255); })));
        tweezers->setTexture(barPicture(Tweezers));
        tweezers->runAction(MoveTo::create(0.5f, toolHome(Tweezers)));
        // Set before the tweezers are let go, so that their release neither recalls the plate nor
        // shows the germ again.
        stepDone[Tweezers] = 1;
        tick(Tweezers);
        showPausePanel();
        return true;
    }
    return false;
}

void View4_Cat::dropperMoved() {
    Sprite* dropper = tool(Dropper);
    // The lower left corner of the dropper's box is the point that has to lie inside the injury.
    const Vec2 tip = boxInLayer(dropper).origin;
    for (int i = 1; i <= kInjuryCount; ++i) {
        Sprite* injury = injuries[i];
        if (!boxContains(injury, tip) || injury->getOpacity() != kUntreated) continue;
        // An injury leaves kUntreated with its first drop, so each is counted once and the fourth
        // drop completes the step.
        if (++dropsGiven == kInjuryCount) {
            stepDone[Dropper] = 1;
            tick(Dropper);
        }
        showPausePanel();
        hideHints();
        // Covers the whole act: 1.0 second of dripping and 0.2 for the way home. As toolInHand is
        // cleared, the sequence below brings the dropper back and not letGo.
        lockFor(1.2f);
        toolInHand = 0;
        injury->setOpacity(kDropped);
        dropper->setPosition(injury->getPosition() + Vec2(0, POSY * 180));

        auto flash = [] {
            return Sequence::create(
                DelayTime::create(0.2f), ImageChangeAction::create("Dropframe2.png"),
                DelayTime::create(0.1f), ImageChangeAction::create("Dropframe1.png"));
        };
        // Each flash shows the second frame for 0.1 seconds: the first from 0.2 to 0.3, the other
        // from 0.9 to 1.0, just before the frame fades.
        dropFrame->runAction(flash());
        dropFrame->runAction(Sequence::create(DelayTime::create(0.7f), flash()));
        dropFrame->runAction(Sequence::create(DelayTime::create(1.0f), FadeTo::create(0.1f, 0)));
        // The places are relative to the dropper, whose children the drops are. The last move
        // brings the shrunken drop back to its start at (25, 5), ready for the next injury.
        auto fall = [] {
            return Sequence::create(ScaleTo::create(0.2f, 1), MoveTo::create(0.2f, Vec2(25, -30)),
                                    ScaleTo::create(0.1f, 0), MoveTo::create(0.05f, Vec2(25, 5)));
        };
        drop1->runAction(fall());
        drop2->runAction(Sequence::create(DelayTime::create(0.5f), fall()));
        auto drip = [] {
            return Sequence::create(DelayTime::create(0.2f),
                                    SoundAction::create("liquid drop.mp3", 0.21f, 2));
        };
        runAction(Sequence::create(drip(), drip()));
        injury->runAction(Sequence::create(DelayTime::create(1.0f),
                                           ImageChangeAction::create("removeinjary.png")));
        dropper->runAction(Sequence::create(DelayTime::create(1.0f),
                                            MoveTo::create(0.2f, toolHome(Dropper)),
                                            ImageChangeAction::create(barPicture(Dropper))));
        return;
    }
}

void View4_Cat::cottonBudMoved() {
    const Rect bud = boxInLayer(budInHand);
    // The bud's working end is taken as the upper left corner of its box, unlike the dropper's
    // lower left.
    const Vec2 tip(bud.getMinX(), bud.getMaxY());
    for (int i = 1; i <= kInjuryCount; ++i) {
        Sprite* injury = injuries[i];
        // Only an injury that has had its drop gives up its dirt, and budLoaded allows one at a
        // time: the next needs a visit to the plate or a bud let go.
        if (boxContains(injury, tip) && injury->getOpacity() == kDropped && !budLoaded) {
            budInjury = i;
            budLoaded = true;
            runAction(SoundAction::create("ear bud clean.mp3", 0.6f, 0));
            injury->setOpacity(kDirtTaken);
            injury->setScale(0);
            hideHints();
            budInHand->setTexture("Removedirt.png");
            // The states are 1 for taken and 2 for on the plate. Dirt put back by touchEnded stays
            // at 1 and so does not count as delivered.
            injuryState[i] = 1;
        }
    }
    // Over the plate: every dirt taken so far is on it (the bud empties once).
    bool dirtTaken = false;
    for (int i = 1; i <= kInjuryCount; ++i)
        dirtTaken = dirtTaken || injuries[i]->getOpacity() == kDirtTaken;
    if (dirtTaken && boxContains(budInHand, d(kPlatePoint))) {
        for (int i = 1; i <= kInjuryCount; ++i)
            if (injuries[i]->getOpacity() == kDirtTaken) injuryState[i] = 2;
        // Cleared so that touchEnded does not put the delivered dirt back on its injury.
        budLoaded = false;
        lockFor(1.5f);
        toolInHand = 0;
        // One full turn and 73.88 degrees more. It runs alongside the move below, in which the bud
        // waits 0.5 seconds and leaves together with the plate.
        budInHand->runAction(RotateBy::create(0.5f, 433.88f));
        plate->stopAllActions();
        plate->runAction(Sequence::create(DelayTime::create(0.5f),
                                          MoveTo::create(0.2f, design(-200 - 2 * I5_Width, 327))));
        budInHand->runAction(
            Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.2f, design(-200, 327))));
        // The bud's release normally shows this sprite again, but with toolInHand at 0 it will not
        // run.
        tool(CottonBud)->setVisible(true);
        shadow(CottonBud)->setVisible(true);
    }
    bool allOnPlate = true;
    for (int i = 1; i <= kInjuryCount; ++i) allOnPlate = allOnPlate && injuryState[i] == 2;
    // This is reached on each move of the bud, so the stepDone test keeps the tick from being
    // repeated.
    if (allOnPlate && stepDone[CottonBud] == 0) {
        stepDone[CottonBud] = 1;
        tick(CottonBud);
        showPausePanel();
    }
}
