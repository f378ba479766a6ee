// The bath's tools: each tool's rules (its start as it is picked from the
// panel, what it does while it is dragged over the kitten, letting it go)
// written together, and the task-done finish they share.
#include "activities/bath/Phase1_CatCleanView.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/animation.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/MyEffect.h"
#include "toolkit/ProgressMeter.h"

using namespace ww;

namespace {

// Tag of the tufts' sway turns, so that letting the dryer go stops only them.
constexpr int kSwayTag = 35;
const char* const kSoapIdleKey = "SoapRandomAnimation";
// The meters of the two long repetitions (shown with the captions).
const char* const kLatherMeter = "lather";
const char* const kDryingMeter = "drying";

// Frames "P1_UseTool_<a>.png", "P1_UseTool_<b>.png", `perFrame` seconds each.
Animation* snipFrames(int a, int b, float perFrame) {
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile(getFormatedString("P1_UseTool_%d.png", a));
    animation->addSpriteFrameWithFile(getFormatedString("P1_UseTool_%d.png", b));
    animation->setDelayPerUnit(perFrame);
    return animation;
}
}  // namespace

// ---- touches ----------------------------------------------------------------------------

bool Phase1_CatCleanView::touchBegan() {
    // The germs close-up takes every touch while it is open.
    if (isPopupOpen()) {
        germsPopupTouch();
        return true;
    }
    if (containsTouch(duck) && duck->getNumberOfRunningActions() == 0) {
        TapSound();
        MyEffect::BouncingJelly(duck, 0.2f, 0.2f);
    }
    // 0 means that no tool is under the finger, which works because tools are numbered from 1;
    // only then may the touch turn the page.
    if (const int i = toolPanel.toolUnderTouch()) {
        toolPanel.pick(i);
        return true;
    }
    toolPanel.pagingTouch();
    return true;
}

void Phase1_CatCleanView::touchMoved() {
    toolPanel.carry();
}

void Phase1_CatCleanView::touchEnded() {
    // The frame has shown the pause panel again.
    stopToolSound();
    const int i = toolPanel.release();
    if (!i) return;
    Touch_Method(1);
    toolPanel.putAway(i, 0);  // its 0.4 s lock replaces the 1 s one
    playSound("Tool back.mp3");
}

// ---- what every tool shares -----------------------------------------------------------------

void Phase1_CatCleanView::startTool(int i) {
    Sprite* hand = toolPanel.tools[i].hand;
    hand->stopAllActions();  // a snip loop left from the last time
    const Vec2 p = lastTouchPoint;
    hand->setPosition((i == Shower || i == Dryer) ? Vec2(p.x, p.y - 400) : p);
    // The first pick of each tool always speaks its line; later picks do so about one time in
    // three.
    if (!firstVocal[i]) {
        firstVocal[i] = true;
        playVocal(kToolLines[i]);
    } else if (random31() % 3 == 0) {
        playVocal(kToolLines[i]);
    }
}

// False means the move was refused: callers must return at once, so that probes, counts and hints
// stay as they were. With POSY at 1, a touch at 650 puts the shower's hand at 150, one at 700 is
// refused, and the smaller tools simply ride 60 above the finger.
bool Phase1_CatCleanView::carryTool(int i) {
    const Vec2 p = lastTouchPoint;
    if (i == Shower || i == Dryer) {
        if (p.y >= POSY * 700) return false;  // held too high: the tool stays where it is
        toolPanel.tools[i].hand->setPosition(p.x, p.y - POSY * 500);
    } else {
        toolPanel.tools[i].hand->setPosition(p.x, p.y + POSY * 60);
    }
    hidePausePanel();
    return true;
}

// The common ending of a task. An item of 0 ticks nothing, for a task that fills only part of a
// checklist item. Stopping a looping tool sound is left to the caller, and so is calling this once
// only; soap, shower and dryer manage that by comparing their count with the goal by ==.
void Phase1_CatCleanView::finishTask(int i, Task task, int item, Vec2 burst, float burstDelay) {
    playReaction("Happy");
    AppreciationVocal();
    taskDone[task] = true;
    if (item) tick(item);
    burstAt(burst, burstDelay);
    Touch_Method(1);
    toolPanel.putAway(i, 0.3f);
    playSound("Tool back.mp3");
}

void Phase1_CatCleanView::giveToolsTheirRules() {
    tweezersRules(toolPanel.tools[Tweezers]);
    combRules(toolPanel.tools[Comb]);
    soapRules(toolPanel.tools[Soap]);
    showerRules(toolPanel.tools[Shower]);
    dryerRules(toolPanel.tools[Dryer]);
    nailCutterRules(toolPanel.tools[NailCutter]);
    scissorsRules(toolPanel.tools[Scissors]);
}

// ---- 1 tweezers: the two leaves onto the plate --------------------------------------------

void Phase1_CatCleanView::tweezersRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Tweezers);
        plate->runAction(MoveTo::create(0.5f, design(640, 151)));
        toolProbe->setPosition(lastTouchPoint);
        toolProbe->setScale(0.2f);
        // Only leaves still in her fur get an arrow. Carrying tests the probe against these
        // arrows, not against the leaves, so moving an arrow also moves the spot where a leaf is
        // plucked.
        for (int k = 1; k <= 2; ++k) {
            if (leafDelivered[k]) continue;  // that leaf is on the plate already
            const Vec2 m = leafMarkers[k]->getPosition();
            showHint(k, Vec2(m.x, m.y + 50), 30, 5);
        }
    };
    tool.carry = [this] {
        if (!carryTool(Tweezers)) return;
        const Vec2 p = lastTouchPoint;
        toolProbe->setPosition(p.x - POSX * 80, p.y - POSY * 30);
        Sprite* tweezers = toolPanel.tools[Tweezers].hand;
        for (int k = 1; k <= 2; ++k) {
            // Opacity 255 says there are leaves left; deliverLeaf lowers it to 244 after the
            // second. The holding flag makes one drag do two jobs in turn, first plucking, then
            // looking for arrow 3 at the plate.
            if (overlaps(toolProbe, hint(k)->arrow) && !holding && tweezers->getOpacity() == 255) {
                // Pluck leaf k.
                playReaction("Pluck");
                playSound("Thorn pick.mp3");
                tweezers->setTexture("P1_PanelTool_1_2.png");
                holding = true;
                heldLeaf = k;
                log("Imnterdfebfajkw %d ", k);
                HideSlot(kitten, getFormatedString("Leaf_%d", k));
                hideHint(1);
                hideHint(2);
                showHint(3, design(623, 163), 1, 1);
            } else if (overlaps(toolProbe, hint(3)->arrow) && holding) {
                // Delivery clears holding, so going on with the loop could pluck the other leaf in
                // the same move.
                deliverLeaf();
                return;
            }
        }
    };
    tool.release = [this] {
        plate->stopAllActions();
        plate->runAction(MoveTo::create(0.5f, design(960, 151)));
        toolProbe->setPosition(kParked);
        toolPanel.tools[Tweezers].hand->setTexture("P1_UseTool_1.png");
        if (holding) {  // the leaf goes back into her fur
            ShowSlot(kitten, getFormatedString("Leaf_%d", heldLeaf));
            holding = false;
        }
        hideHint(1);
        hideHint(2);
        hideHint(3);
    };
}

// The held leaf laid on the plate; the tweezers go home by way of the plate.
void Phase1_CatCleanView::deliverLeaf() {
    Sprite* tweezers = toolPanel.tools[Tweezers].hand;
    playReaction("Happy");
    playSound("Thorn pick.mp3");
    showPausePanel();
    leafDelivered[heldLeaf] = true;
    AppreciationVocal();
    burstAt(hint(3)->arrow->getPosition(), 0);
    hideHint(3);
    Touch_Method(3);
    // Cleared here so that letting go afterwards does not put the delivered leaf back in her fur.
    holding = false;
    tweezers->setTexture("P1_UseTool_1.png");
    // A move of 0 s is a jump: the tweezers appear at the plate, wait 0.5 s, travel home in 0.3 s
    // and are parked. The panel icon returns after 0.7 s, 0.1 s before they arrive.
    tweezers->runAction(
        Sequence::create(MoveTo::create(0, design(681, 176)), DelayTime::create(0.5f),
                         MoveTo::create(0.3f, toolHome(Tweezers)), MoveTo::create(0, kParked)));
    Sprite* icon = toolPanel.tools[Tweezers].icon;
    icon->setTag(0);
    icon->runAction(Sequence::create(DelayTime::create(0.7f), Show::create()));
    // The leaf drops 30 units with one full turn, rests for a second and vanishes at 1.3 s, while
    // the plate is sliding out (from 1.0 to 1.5 s).
    plateLeaf->runAction(Sequence::create(
        MoveTo::create(0, Vec2(169, 87)), Show::create(),
        Spawn::create(MoveTo::create(0.3f, Vec2(169, 57)), RotateBy::create(0.3f, 360)),
        DelayTime::create(1.0f), Hide::create()));
    plate->stopAllActions();
    plate->runAction(
        Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, design(960, 151))));
    if (++leavesDelivered == 2) {
        taskDone[LeavesTask] = true;
        tick(1);
        tweezers->setOpacity(244);  // nothing left to pluck
    }
}

// ---- 2 comb: opens the germs close-up -------------------------------------------------------

void Phase1_CatCleanView::combRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Comb);
        showHint(1, design(391, 201), 200, 5);
    };
    tool.carry = [this] {
        // The comb finishes no task itself: it opens the close-up and goes home, and
        // germsPopupTouch marks the task done with the last germ. Opening also hides arrow 1, the
        // target tested here.
        if (!carryTool(Comb)) return;
        if (!overlaps(toolPanel.tools[Comb].hand, hint(1)->arrow)) return;
        openGermsPopup();
        toolPanel.putAway(Comb, 0.3f);
    };
    tool.release = [this] { hideHint(1); };
}

// ---- 3 soap: lather the 41 bubble spots -------------------------------------------------

void Phase1_CatCleanView::soapRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Soap);
        toolProbe->setScale(0.1f);
        startToolSound("soap rub.mp3");
    };
    tool.carry = [this] {
        if (!carryTool(Soap)) return;
        toolProbe->setPosition(lastTouchPoint);
        for (int b = 1; b <= kBubbleCount; ++b) {
            // A spot counts when it turns visible, so rubbing it again adds nothing until the
            // shower has hidden it. Then it counts anew: 30 spots lathered, then 5 of them rinsed
            // and lathered again, make 35 of 41.
            if (bubbles[b]->isVisible() || !overlaps(toolProbe, bubbles[b])) continue;
            // The first new spot takes the kitten over: random idles stop, the three soap clips
            // play in a row, and a timer repeats the reaction every 5 s. Release schedules the
            // idles again and removes the timer.
            if (!soapReactionStarted) {
                soapReactionStarted = true;
                unscheduleRandomIdle();
                kitten->setAnimation(1, "Soap_Shower_Pet_1", false);
                kitten->addAnimation(1, "Soap_Shower_Pet_2", false, 0);
                kitten->addAnimation(1, "Soap_Shower_Pet_3", false, 0);
                schedule([this](float) { SoapRandomAnimation(); }, 5.0f, kSoapIdleKey);
            }
            bubbles[b]->setVisible(true);
            ++soapCount;
            log("if(BubleCount==%d)", soapCount);
            if (!taskDone[SoapTask])
                ProgressMeter::show(this, kLatherMeter, float(soapCount) / kBubbleCount);
            // Equality, not >=, lets the task finish once, although soapCount keeps growing when
            // she is lathered again.
            if (soapCount == kBubbleCount) {
                ProgressMeter::done(this, kLatherMeter);
                toolProbe->setPosition(kParked);
                stopToolSound();
                unschedule(kSoapIdleKey);
                soapReactionStarted = false;
                finishTask(Soap, SoapTask, 3, design(402, 355), 0.3f);
                return;
            }
        }
    };
    tool.release = [this] {
        soapReactionStarted = false;
        kitten->setAnimation(1, "Eat_Idle", true);
        scheduleRandomIdle();
        unschedule(kSoapIdleKey);
        toolProbe->setPosition(kParked);
    };
}

void Phase1_CatCleanView::SoapRandomAnimation() {
    // Cleared even if the kitten is busy and this turn is skipped, so that the next fresh spot can
    // start the reaction again.
    soapReactionStarted = false;
    if (isKittenBusy()) return;
    kitten->setAnimation(1, "Soap_Shower_Pet_1", false);
    kitten->addAnimation(1, "Soap_Shower_Pet_2", true, 0);
    kitten->addAnimation(1, "Soap_Shower_Pet_3", true, 0);
    kitten->addAnimation(1, "Eat_Idle", true, 0);
    runBusyWait("Soap_Shower_Pet_3", "Eat_Idle");
}

// ---- 4 shower: rinse the bubbles (and, after a full lathering, the dirt) -----------------

void Phase1_CatCleanView::showerRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Shower);
        const Vec2 p = lastTouchPoint;
        restartParticle(showerSpray);
        if (showerSpray) showerSpray->setPosition(p.x - 30, p.y + 230);
        startToolSound("Shower.mp3");
    };
    tool.carry = [this] {
        if (!carryTool(Shower)) return;
        const Vec2 p = lastTouchPoint;
        // Water and probe go above the finger, at 130 and 200, while carryTool holds the hand 500
        // below it; bubbles are rinsed where the probe is, not where the finger is.
        showerProbe->setPosition(p.x - POSX * 50, p.y + POSY * 200);
        if (showerSpray) showerSpray->setPosition(p.x - POSX * 30, p.y + POSY * 130);
        for (int b = 1; b <= kBubbleCount; ++b) {
            if (!bubbles[b]->isVisible() || !overlaps(showerProbe, bubbles[b])) continue;
            bubbles[b]->setVisible(false);
            // Each rinse takes away a bubble the soap put up, so this count cannot run ahead of
            // soapCount, and the 41st rinse needs at least 41 lathered spots. The count is kept
            // between picks, so the rinsing can be done in several goes.
            ++showerCount;
            log("ShowerCountShowerCount -== %d", showerCount);
            // The dirt goes with the first rinse once the soap task is done, however
            // far past the goal she was lathered.
            if (taskDone[SoapTask])
                for (int d = 1; d <= 4; ++d) HideSlot(kitten, getFormatedString("Durt_%d", d));
            if (showerCount == kBubbleCount) {
                if (showerSpray) showerSpray->setPosition(kParked);
                stopToolSound();
                finishTask(Shower, ShowerTask, 4, design(402, 355), 0.3f);
                return;
            }
        }
    };
    tool.release = [this] {
        showerProbe->setPosition(kParked);
        if (showerSpray) showerSpray->setPosition(kParked);
    };
}

// ---- 5 dryer: 100 strokes of warm air ---------------------------------------------------

void Phase1_CatCleanView::dryerRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Dryer);
        restartParticle(dryerAir);
        startToolSound("blower.mp3");
    };
    tool.carry = [this] {
        if (!carryTool(Dryer)) return;
        Sprite* dryer = toolPanel.tools[Dryer].hand;
        // It blows towards her.
        dryer->setScaleX(dryer->getPositionX() > POSX * 408 ? -POSX : POSX);
        // One stroke is one accepted move with the hand to the right of 372; moves left of that
        // turn the dryer but count for nothing.
        if (dryer->getPositionX() <= POSX * 372) return;
        ++dryerCount;
        log("DryerCount DryerCount %d", dryerCount);
        if (!taskDone[DryerTask])
            ProgressMeter::show(this, kDryingMeter, float(dryerCount) / kDryerGoal);

        const float y = lastTouchPoint.y;
        auto sway = [this](int from, int to, float angle) {
            for (int t = from; t <= to; ++t) {
                // A tuft that is still turning, or falling after its cut, is left alone. RotateTo
                // aims at a fixed angle, so repeated strokes do not add up.
                if (tufts[t]->getNumberOfRunningActions() > 0) continue;
                Action* turn = RotateTo::create(0.3f, angle);
                turn->setTag(kSwayTag);
                tufts[t]->runAction(turn);
            }
        };
        // Upper tufts 1, 2, 6 and 7 change sides at height 321, the lower ones at 232. With POSY
        // at 1 and a touch at 300, tufts 1 and 2 go to 35 and 3 to 5 to -35, with the right side
        // opposite. At exactly 321 both upper tests hold, but the second finds the tufts already
        // turning and changes nothing.
        if (y <= POSY * 321) {
            sway(1, 2, 35);
            sway(6, 7, -35);
        }
        if (y >= POSY * 321) {
            sway(1, 2, -35);
            sway(6, 7, 35);
        }
        if (y > POSY * 232) {
            sway(3, 5, -35);
            sway(8, 10, 35);
        }
        if (y < POSY * 232) {
            sway(3, 5, 35);
            sway(8, 10, -35);
        }

        if (dryerCount == kDryerGoal) {
            ProgressMeter::done(this, kDryingMeter);
            stopToolSound();
            finishTask(Dryer, DryerTask, 5, design(402, 404), 1.0f);
        }
    };
    tool.release = [this] {
        // The tufts stop swaying where they are; a trimmed tuft still falls.
        for (int t = 1; t <= kTuftCount; ++t) tufts[t]->stopAllActionsByTag(kSwayTag);
    };
}

// ---- 6 nail cutter: opens a paw close-up and rubs its claws short ------------------------

void Phase1_CatCleanView::nailCutterRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(NailCutter);
        // A paw gets an arrow only while one of its claws is still at full opacity, the mark of an
        // uncut claw that cutStroke takes away.
        bool rightLeft = false, leftLeft = false;
        for (int j = 1; j <= kClawCount; ++j) {
            rightLeft = rightLeft || claws[RightPaw][j]->getOpacity() == 255;
            leftLeft = leftLeft || claws[LeftPaw][j]->getOpacity() == 255;
        }
        if (rightLeft) showHint(5, design(352, 120), -175, 1);
        if (leftLeft) showHint(6, design(424, 110), -175, 1);
    };
    tool.carry = [this] {
        if (!carryTool(NailCutter)) return;
        const Vec2 p = lastTouchPoint;
        toolProbe->setPosition(p.x, p.y + POSY * 120);
        if (overlaps(toolProbe, hint(5)->arrow)) {
            hideHint(5);
            hideHint(6);
            openPawPopup(RightPaw);
        } else if (overlaps(toolProbe, hint(6)->arrow)) {
            hideHint(5);
            hideHint(6);
            openPawPopup(LeftPaw);
        }
        // Called on the opening move as well, but the popup then grows for 0.5 s and cutClaws
        // takes no strokes until it stands still.
        cutClaws();
    };
    tool.release = [this] {
        toolProbe->setPosition(kParked);
        hideHint(5);
        hideHint(6);
        // Lifting the finger shuts the close-up. The claw counters are kept, so the next pick goes
        // on where this one stopped.
        closePawPopups();
    };
}

void Phase1_CatCleanView::playCutSound(const char* file) {
    // The cutter and the scissors share this flag, which drops requests made while it is set; the
    // reset is due 0.35 s after a sound starts.
    if (cutSoundBusy) return;
    cutSoundBusy = true;
    playSound(file);
    scheduleOnce([this](float) { NailSfxReset(); }, 0.35f, "NailSfxReset");
}

// ---- 7 scissors: trim the ten tufts -----------------------------------------------------

void Phase1_CatCleanView::scissorsRules(ToolPanel::Tool& tool) {
    tool.pick = [this] {
        startTool(Scissors);
        Sprite* scissors = toolPanel.tools[Scissors].hand;
        // Two frames of 0.3 s make a 0.6 s loop. startTool() has stopped the last one, so loops do
        // not pile up.
        scissors->runAction(RepeatForever::create(Animate::create(snipFrames(7, 8, 0.3f))));
        auto visible = [this](int t) { return tufts[t]->isVisible(); };
        auto at = [this](int t, float dx) { return tufts[t]->getPosition() + Vec2(POSX * dx, 0); };
        // Arrows stand 100 outside the tufts, on the left for 1 to 5 and on the right for 6 to 10.
        // A group gets its arrows only if none of its tufts has fallen away.
        if (visible(1) && visible(2)) showHint(1, at(2, -100), -100, 5);
        if (visible(3) && visible(4) && visible(5)) {
            showHint(2, at(3, -100), -100, 5);
            showHint(3, at(4, -100), -100, 5);
        }
        if (visible(6) && visible(7)) showHint(4, at(7, 100), 30, 5);
        if (visible(8) && visible(9) && visible(10)) {
            showHint(5, at(8, 100), 50, 5);
            showHint(6, at(9, 100), 50, 5);
        }
    };
    tool.carry = [this] {
        if (!carryTool(Scissors)) return;
        const Vec2 p = lastTouchPoint;
        toolProbe->setPosition(p.x, p.y + POSY * 150);
        // One tuft per move, the lowest first. A tuft still falling after its
        // cut catches the blades again; one that has fallen away does not, or
        // it would shield the tufts under it for good.
        int t = 1;
        while (t <= kTuftCount && !(tufts[t]->isVisible() && overlaps(toolProbe, tufts[t]))) ++t;
        if (t > kTuftCount) return;

        // The reaction plays once and then waits for the reset due 3 s later, so quick cuts do not
        // restart it each time.
        if (!haircutBusy) {
            haircutBusy = true;
            kitten->setAnimation(1, "Scissor", false);
            kitten->addAnimation(1, "Idle_EB", true, 0);
            scheduleOnce([this](float) { ScessiorReset(); }, 3.0f, "ScessiorReset");
        }
        playCutSound("Scissor cut.mp3");
        Sprite* tuft = tufts[t];
        // Opacity 150 is the lasting mark of a cut tuft, read by cut() below; visibility would not
        // do, as it changes only when the 1.5 s fall is over.
        tuft->setOpacity(150);
        tuft->runAction(Sequence::create(
            MoveTo::create(1.5f, tuft->getPosition() - Vec2(0, POSY * 100)), Hide::create()));

        auto cut = [this](int t) { return tufts[t]->getOpacity() == 150; };
        // One cut tuft is enough to hide the arrows of its group, the same groups for which the
        // pick step shows them.
        if (cut(1) || cut(2)) hideHint(1);
        if (cut(3) || cut(4) || cut(5)) {
            hideHint(2);
            hideHint(3);
        }
        if (cut(6) || cut(7)) hideHint(4);
        if (cut(8) || cut(9) || cut(10)) {
            hideHint(5);
            hideHint(6);
        }
        for (int k = 1; k <= kTuftCount; ++k)
            if (!cut(k)) return;
        finishTask(Scissors, HaircutTask, 7, design(384, 450), 0.2f);
    };
    tool.release = [this] {
        toolProbe->setPosition(kParked);
        for (int k = 1; k <= kHintCount; ++k) hideHint(k);
    };
}
