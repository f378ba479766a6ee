#pragma once
// The nose care on the shared activity fixture, with the moves a child makes
// to do each job, through touches only. Touches are in the nose-care layer's
// own design points, where the face, the bar and the close-up are placed.
#include <gtest/gtest.h>

#include <string>

#include "activities/nose/View4_Cat.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "toolkit/CheckList.h"
#include "toolkit/HintAnimation.h"

namespace wwtest {

using Nose = View4_Cat;

class NoseTest : public ActivityTest<Nose> {
protected:
    std::string area() const override { return "nose"; }
    unsigned seed() const override { return 5; }
    void SetUp() override {
        ActivityTest<Nose>::SetUp();
        if (HasFatalFailure()) return;
        nose = activity;
        advance(1.1);  // the opening line and the back key
    }

    bool touchesOn() const { return dispatcher()->isEnabled(); }
    ToolPanel& bar() const { return nose->toolPanel; }
    bool clippingsFalling() const {
        auto* p = dynamic_cast<ww::ParticleSystem*>(nose->clippings);
        return p && p->isActive();
    }

    // Picks tool n where it rests on the bar (the laser by its head).
    void pick(int n) {
        const ww::Vec2 home = Nose::toolHome(n);
        down(n == Nose::Laser ? home + ww::Vec2(0, 400) : home);
    }

    // ---- whole jobs, as a child does them -----------------------------------------------
    void checkUp() {
        pick(Nose::CheckUp);
        move({406, 530});
        up({406, 530});
        advance(1.1);  // the tick's lock
    }
    void nextPage() {
        tap(bar().pager.next->getPosition());
        advance(0.9);
    }
    // The laser onto a patch (the close-up opens), then let go.
    void openPatch(int side) {
        pick(Nose::Laser);
        const ww::Vec2 at = side == Nose::LeftSide ? ww::Vec2(329, 600) : ww::Vec2(518, 600);
        move(at);
        up(at);
        advance(1.1);
    }
    // Holds the laser in the close-up and sweeps the first `count` spots;
    // with all four, one more move closes the close-up.
    void laserSpots(int count) {
        const ww::Vec2 fingers[4] = {{370, 497}, {522, 502}, {509, 301}, {346, 330}};
        down({410, 100});
        for (int s = 0; s < count; ++s) move(fingers[s]);
        if (count == 4) move({400, 400});
        up({400, 400});
        advance(1.6);
    }
    // The finger that puts the dropper's tip (its lower-left corner) on injury i.
    ww::Vec2 dropperOn(int i) const { return nose->injuries[i]->getPosition() + ww::Vec2(35, 150); }
    void drop(int i) {
        pick(Nose::Dropper);
        move(dropperOn(i));
        up(dropperOn(i));
        advance(1.4);
    }
    // The finger that puts the cotton bud's tip (upper-left corner) on injury i.
    ww::Vec2 budOn(int i) const { return nose->injuries[i]->getPosition() + ww::Vec2(80, -80); }
    void budToPlate(int i) {
        pick(Nose::CottonBud);
        move(budOn(i));
        move({97, 330});
        up({97, 330});
        advance(1.6);
    }
    // n trimmer strokes over the tuft at x (the trimmer hangs 500 below).
    void trim(float x, int n) {
        for (int k = 0; k < n; ++k) move({x + (k % 2) * 4, 600});
    }
    // Sweeps the tweezers' tips along the germ's round until they catch it.
    bool catchGerm() {
        const ww::Vec2 route[5] = {{404, 580}, {481, 596}, {406, 536}, {373, 599}, {404, 580}};
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 10; ++j) {
                const ww::Vec2 tip = route[k] + (route[k + 1] - route[k]) * (j / 10.0f);
                move(tip + ww::Vec2(70, 31));
                if (nose->tweezersGerm->isVisible()) return true;
            }
        return false;
    }
    // Everything but the tweezers, from the start.
    void allButTweezers() {
        checkUp();
        pick(Nose::Spray);
        move({349, 600});
        up({349, 600});
        advance(3.6);
        openPatch(Nose::LeftSide);
        laserSpots(4);
        openPatch(Nose::RightSide);
        laserSpots(4);
        for (int i = 1; i <= 4; ++i) drop(i);
        nextPage();
        for (int i = 1; i <= 4; ++i) budToPlate(i);
        pick(Nose::Trimmer);
        trim(297, 101);
        trim(525, 101);
        up({525, 600});
        advance(1.1);
    }

    Nose* nose = nullptr;
};

}  // namespace wwtest
