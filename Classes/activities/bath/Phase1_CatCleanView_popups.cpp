// The bath's close-ups: the magnified fur where five germs wander and are
// tapped away, and the two paws whose long claws the cutter rubs short.
#include "activities/bath/Phase1_CatCleanView.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/animation.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {

void moveCheckListIcon(CheckList* checkList, float x) {
    if (checkList && checkList->icon) checkList->icon->setPosition(design(x, 700));
}
}  // namespace

// ---- germs ------------------------------------------------------------------------------

void Phase1_CatCleanView::openGermsPopup() {
    moveCheckListIcon(checkList, 1200);  // out of the way while the close-up is open
    showPausePanel();
    // The back key closes it as its close button does.
    popupOpened(germsPopup, [this] { closeGermsPopup(); });
    playSound("comb.mp3");
    playVocal("ow kill those germs.mp3");
    hideHint(1);
    Touch_Method(1);
    germsPopup->stopAllActions();  // a close still under way must not undo this opening
    germsPopup->runAction(ScaleTo::create(0.3f, 1.0f));
}

void Phase1_CatCleanView::germsPopupTouch() {
    // A tap counts only while this close-up is the open one; scale 0 means it has not begun to
    // grow yet.
    if (!isPopupOpen(germsPopup) || germsPopup->getScale() == 0) return;
    // The touch is turned into the popup's own space, because the germs, the close button and the
    // die pictures are its children and the popup may still be growing.
    const Vec2 p = germsPopup->convertToNodeSpace(convertToWorldSpace(lastTouchPoint));
    for (int g = 0; g < kGermCount; ++g) {
        SkeletonAnimation* germ = germs[g];
        if (!germ->isVisible() || !germ->getBoundingBox().containsPoint(p)) continue;
        playSound(getFormatedString("Grms %d_Tap_1.mp3", g));
        Touch_Method(1);
        // Each germ has its own die picture, parked until now; it takes the tapped spot, spins
        // twice (720 degrees) and shrinks to nothing in half a second.
        dieImages[g]->setPosition(p);
        dieImages[g]->runAction(
            Spawn::create(RotateBy::create(0.5f, 720), ScaleTo::create(0.5f, 0)));
        germ->setVisible(false);
        burstAt(lastTouchPoint, 0.2f);
        // The count survives an early close: with three germs killed and the popup shut, the next
        // opening shows the two left, and the second of them brings the count to five.
        if (++germsKilled == kGermCount) {
            moveCheckListIcon(checkList, 700);
            popupClosed();
            playReaction("Happy");
            AppreciationVocal();
            taskDone[GermsTask] = true;
            tick(2);
            germsPopup->runAction(
                Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.3f, 0)));
        }
        break;  // one germ per tap
    }
    // Asked again because the last kill above has already called popupClosed() and queued its own
    // delayed close, which closeGermsPopup() would cut short.
    if (isPopupOpen(germsPopup) && germsClose->getBoundingBox().containsPoint(p)) closeGermsPopup();
}

// Serves the close button and the back key alike. Stopping the actions first lets it interrupt an
// opening that is still growing.
void Phase1_CatCleanView::closeGermsPopup() {
    moveCheckListIcon(checkList, 700);
    popupClosed();
    TapSound();
    Touch_Method(1);
    germsPopup->stopAllActions();
    germsPopup->runAction(ScaleTo::create(0.3f, 0));
}

// ---- claws --------------------------------------------------------------------------------

void Phase1_CatCleanView::openPawPopup(int paw) {
    pawPopups[paw]->stopAllActions();
    pawPopups[paw]->runAction(ScaleTo::create(0.5f, 1.0f));
}

void Phase1_CatCleanView::closePawPopups() {
    for (Layer* popup : pawPopups) {
        popup->stopAllActions();
        popup->runAction(ScaleTo::create(0.5f, 0));
    }
}

bool Phase1_CatCleanView::pawDone(int paw) const {
    // Claws are numbered from 1, so slot 0 is skipped; one claw short of the goal is enough to say
    // no.
    for (int j = 1; j <= kClawCount; ++j)
        if (clawCounters[paw][j] < kClawGoal) return false;
    return true;
}

// Run on each accepted move of the nail cutter. For each claw number at most one paw takes the
// stroke, the right one first. When a stroke finishes a paw, closePawPopups() sets both popups
// moving, so open() turns away the rest of the loop.
void Phase1_CatCleanView::cutClaws() {
    // A close-up that is opening or closing takes no strokes.
    auto open = [this](int paw) {
        return pawPopups[paw]->getNumberOfRunningActions() == 0 && pawPopups[paw]->getScale() != 0;
    };
    for (int j = 1; j <= kClawCount; ++j) {
        if (overlaps(toolProbe, claws[RightPaw][j]) && open(RightPaw))
            cutStroke(RightPaw, j);
        else if (overlaps(toolProbe, claws[LeftPaw][j]) && open(LeftPaw))
            cutStroke(LeftPaw, j);
    }
}

void Phase1_CatCleanView::cutStroke(int paw, int j) {
    playCutSound("Nail Cutter.mp3");
    restartParticle(clawSparks);
    if (clawSparks) clawSparks->setPosition(lastTouchPoint.x, lastTouchPoint.y + POSY * 150);

    Sprite* cutter = toolPanel.tools[NailCutter].hand;
    if (cutter->getNumberOfRunningActions() == 0) {
        Animation* snip = Animation::create();
        snip->addSpriteFrameWithFile("P1_UseTool_9.png");
        snip->addSpriteFrameWithFile("P1_UseTool_10.png");
        snip->setDelayPerUnit(0.1f);
        cutter->runAction(Animate::create(snip));
    }

    Sprite* claw = claws[paw][j];
    // Full opacity stands for an uncut claw. At the goal it drops to 1, which stops this count and
    // tells nailCutterRules that the claw needs no more hint.
    if (claw->getOpacity() == 255) {
        const int count = ++clawCounters[paw][j];
        if (paw == RightPaw)
            log("Right NailCount[%d]++; === %d", j, count);
        else
            log("NailLCount NailCount[%d]++; === %d", j, count);
        if (count == kClawGoal) {
            claw->setOpacity(1);
            cutClawImages[paw][j]->setVisible(true);
            burstAt(claw->getPosition(), 0);
        }
    }

    // Item 0 leaves the checklist alone, since one paw is only half of item 6; the tick waits
    // until both paw tasks are done.
    if (pawDone(paw)) {
        finishTask(NailCutter, paw == RightPaw ? RightPawTask : LeftPawTask, 0, design(384, 512),
                   0);
        toolProbe->setPosition(kParked);
        hideHint(5);
        hideHint(6);
        closePawPopups();
        if (taskDone[RightPawTask] && taskDone[LeftPawTask]) tick(6);
    }
    if (paw == LeftPaw) log("Lefgt Layer === %d", j);
}
