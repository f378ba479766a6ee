#pragma once
// The health check on the shared activity fixture, with the moves a child
// makes for each examination. Touches are in the clinic layer's own design
// points, where the clinic places its tools, the kitten and the close-ups.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "activities/health/Phase2_CatWaight.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "toolkit/CheckList.h"
#include "toolkit/HintAnimation.h"

namespace wwtest {

using Health = Phase2_CatWaight;

class HealthTest : public ActivityTest<Health> {
protected:
    std::string area() const override { return "health"; }
    unsigned seed() const override { return 1; }
    void SetUp() override {
        ActivityTest<Health>::SetUp();
        health = activity;
        advance(2.1);  // the opening line has started and the back key is armed
    }

    // The clinic takes touches: no lock of its own, none of the checklist's.
    bool touchesOn() const {
        return dispatcher()->isEnabled() && health->touchListener->isEnabled();
    }
    // Waits until input is on again (a lock, a checklist tick).
    void untilInput() {
        for (int k = 0; k < 600 && !touchesOn(); ++k) step();
    }
    // Picks tool i from its place on the panel, turning to its page first.
    void pick(int i) {
        untilInput();
        const int want = i <= 3 ? 0 : 1;
        if (health->page() != want) {
            const ToolPanel& panel = health->toolPanel;
            tap(want == 1 ? panel.pager.next->getPosition() : panel.pager.previous->getPosition());
            advance(0.6);
        }
        for (int k = 0; k < 120 && health->panelTool(i)->getNumberOfRunningActions() > 0; ++k)
            step();
        untilInput();
        down(Health::toolHome(i));
    }
    void release(ww::Vec2 p) {
        up(p);
        advance(0.5);
    }

    // ---- whole steps, as a child does them ---------------------------------------------
    // The board (1) or the machine (2) carried onto its drop point.
    void putUp(int i) {
        pick(i);
        move(ww::Vec2(300, 600));
        move(ww::Vec2(550, 602));
        up(ww::Vec2(550, 602));
        advance(1.0);
    }
    // Lifts the kitten and carries her until the probe 150 above the finger meets the arrow.
    void carryKittenOn() {
        untilInput();
        down(ww::Vec2(450, 350));
        move(ww::Vec2(500, 450));
        move(ww::Vec2(552, 512));
        up(ww::Vec2(552, 512));
    }
    // The thermometer's tip (50 left of the finger) at her mouth.
    static ww::Vec2 atMouth() { return ww::Vec2(497, 417); }
    // The stethoscope's chest piece (75 right, 130 above the finger) on her chest.
    static ww::Vec2 onChest() { return ww::Vec2(370, 147); }
    // The eye tool's probe (30 left, 90 above the finger) at an eye's arrow.
    static ww::Vec2 atEye(int eye) {
        return eye == Health::LeftEye ? ww::Vec2(350, 420) : ww::Vec2(475, 439);
    }
    // The dropper (drawn 50 below the finger) over the drop target of the eye.
    static ww::Vec2 dropperOver(int eye) {
        return eye == Health::LeftEye ? ww::Vec2(459, 600) : ww::Vec2(380, 568);
    }
    void openEye(int eye) {
        pick(Health::EyeDrops);
        move(ww::Vec2(300, 400));
        move(atEye(eye));
        advance(1.2);
    }
    // A drop into the open close-up; the finger stays down.
    void dropInto(int eye) {
        untilInput();
        down(health->droppers[eye]->getPosition());
        move(ww::Vec2(300, 560));
        move(dropperOver(eye));
        move(dropperOver(eye) + ww::Vec2(1, 0));
    }
    // n sweeps of the viewer over her body (x 500 and more).
    void sweep(int n) {
        for (int k = 0; k < n; ++k) move(ww::Vec2(520.0f + 2 * (k % 40), 400));
    }

    // ---- what happened ------------------------------------------------------------------
    // How many times the file started since the time t.
    static int startsSince(const std::string& file, double t) {
        int n = 0;
        for (const auto& e : ww::AudioEngine::shared().effectLog())
            if (e.file == file && e.start >= t - 1e-6) ++n;
        return n;
    }
    // Praise lines started since t.
    static int praisesSince(double t) {
        const auto& lines = ActivityFrame::standardPraiseLines();
        const std::set<std::string> praise(lines.begin(), lines.end());
        int n = 0;
        for (const auto& e : ww::AudioEngine::shared().effectLog())
            if (praise.count(e.file) && e.start >= t - 1e-6) ++n;
        return n;
    }

    Health* health = nullptr;
};

}  // namespace wwtest
