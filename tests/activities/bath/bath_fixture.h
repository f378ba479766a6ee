#pragma once
// The bath on the shared activity fixture, with the moves a child makes to
// do each task. Touches are in the bath layer's own design points, where the
// bath places its tub, tools and close-ups.
#include <gtest/gtest.h>

#include <string>

#include "activities/bath/Phase1_CatCleanView.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "toolkit/CheckList.h"
#include "toolkit/HintAnimation.h"

namespace wwtest {

using Bath = Phase1_CatCleanView;

class BathTest : public ActivityTest<Bath> {
protected:
    std::string area() const override { return "bath"; }
    void SetUp() override {
        ActivityTest<Bath>::SetUp();
        bath = activity;
    }

    // Picks tool i from its place on the panel (the page must show it).
    // A panel sprite stays busy for 1.5 s after each pick: wait for it.
    void pick(int i) {
        for (int k = 0; k < 120 && bath->toolPanel.tools[i].icon->getNumberOfRunningActions() > 0;
             ++k)
            step();
        down(Bath::toolHome(i));
    }
    // Lets go and waits out the put-away lock.
    void release(ww::Vec2 p) {
        up(p);
        advance(0.5);
    }
    // Moves the panel to page n (from page 0).
    void toPage(int n) {
        for (int k = 0; k < n; ++k) {
            tap(bath->toolPanel.pager.next->getPosition());
            advance(0.6);
        }
    }

    // ---- what happened ------------------------------------------------------------------
    float slotAlpha(const std::string& slot) const {
        auto* s = bath->kitten->findSlot(slot);
        return s ? s->color.a : -1.0f;
    }
    ww::Vec2 arrowAt(int k) const { return bath->hint(k)->arrow->getPosition(); }

    // ---- whole tasks, as a child does them ------------------------------------------------
    // Tweezers: pluck leaf k, lay it on the plate, wait out the 3 s lock.
    void deliverLeaf(int k) {
        pick(Bath::Tweezers);
        step();  // the arrows take their places
        const ww::Vec2 leaf =
            arrowAt(k) + ww::Vec2(80, 30);  // the tip is 80 left and 30 below the finger
        move(leaf);
        move(leaf + ww::Vec2(2, 0));
        const ww::Vec2 plate = ww::Vec2(623, 163) + ww::Vec2(80, 30);
        move(plate);
        move(plate + ww::Vec2(2, 0));
        advance(3.1);
    }
    // Comb: drag it onto its arrow; the close-up opens.
    void openGerms() {
        pick(Bath::Comb);
        step();
        move(ww::Vec2(391, 201 - 60));
        move(ww::Vec2(393, 201 - 60));
        up(ww::Vec2(393, 201 - 60));
        advance(0.5);
    }
    // Taps germ g where it is now; waits out the 1 s lock.
    void killGerm(int g) {
        tap(centre(bath->germs[g]));
        advance(1.05);
    }
    // Soap: rub over every spot until all 41 are lathered.
    void latherAll() {
        pick(Bath::Soap);
        for (int b = 1; b <= Bath::kBubbleCount && bath->toolInHand() == Bath::Soap; ++b)
            if (!bath->bubbles[b]->isVisible()) move(bath->bubbles[b]->getPosition());
        release(ww::Vec2(300, 300));
    }
    // Shower (page 1): rinse every lathered spot; the spray falls 200 above and 50 left of the
    // finger.
    void rinseAll() {
        pick(Bath::Shower);
        for (int b = 1; b <= Bath::kBubbleCount && bath->toolInHand() == Bath::Shower; ++b)
            if (bath->bubbles[b]->isVisible())
                move(bath->bubbles[b]->getPosition() + ww::Vec2(50, -200));
        release(ww::Vec2(300, 300));
    }
    // Dryer (page 1): n strokes right of the kitten's middle.
    void dry(int n) {
        pick(Bath::Dryer);
        for (int k = 0; k < n && bath->toolInHand() == Bath::Dryer; ++k)
            move(ww::Vec2(450 + 40 * (k % 3), 300));
        release(ww::Vec2(450, 300));
    }
    // Nail cutter (page 1): open the paw's close-up through its arrow and hold still while it
    // opens.
    void openPaw(int paw) {
        pick(Bath::NailCutter);
        step();
        const ww::Vec2 arrow = paw == Bath::RightPaw ? ww::Vec2(352, 120) : ww::Vec2(424, 110);
        move(arrow - ww::Vec2(0, 120));
        advance(0.6);
    }
    // n strokes on claw j of the open close-up (the cutter's tip is 120 above the finger).
    void rubClaw(int paw, int j, int n) {
        const ww::Vec2 at = bath->claws[paw][j]->getPosition() - ww::Vec2(0, 120);
        for (int k = 0; k < n && bath->toolInHand() == Bath::NailCutter; ++k)
            move(at + ww::Vec2(k % 2, 0));
    }
    void cutPaw(int paw) {
        openPaw(paw);
        for (int j = 1; j <= Bath::kClawCount; ++j) rubClaw(paw, j, Bath::kClawGoal);
        release(ww::Vec2(300, 100));
    }
    // Scissors (page 2): a point of tuft t that no lower tuft covers, under
    // the blades 150 above the finger.
    ww::Vec2 tuftSpot(int t) const {
        const ww::Rect box = bath->boxInLayer(bath->tufts[t]);
        const ww::Rect probe = bath->boxInLayer(bath->toolProbe);
        const float fractions[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
        for (float fx : fractions)
            for (float fy : fractions) {
                const ww::Vec2 p(box.getMinX() + fx * box.size.width,
                                 box.getMinY() + fy * box.size.height);
                const ww::Rect r(p.x - probe.size.width / 2, p.y - probe.size.height / 2,
                                 probe.size.width, probe.size.height);
                bool covered = false;
                for (int lower = 1; lower < t; ++lower)
                    covered = covered || bath->boxInLayer(bath->tufts[lower]).intersectsRect(r);
                if (!covered) return p - ww::Vec2(0, 150);
            }
        return ww::Vec2(box.getMidX(), box.getMidY() - 150);
    }
    // Trims every tuft, highest first, so that falling tufts are never in the way.
    void trimAll() {
        pick(Bath::Scissors);
        move(ww::Vec2(700, 900));  // the probe takes its place under the finger
        for (int t = Bath::kTuftCount; t >= 1; --t) move(tuftSpot(t));
        release(ww::Vec2(700, 900));
    }

    Bath* bath = nullptr;
};

}  // namespace wwtest
