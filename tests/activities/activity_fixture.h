#pragma once
// One activity on the real director, stepped in frames of exactly 1/60 s,
// with the globals as the launch leaves them and the audio log on game time.
// Touches are given in the activity layer's own design points (the layer is
// squashed on tall screens), where the activity places its objects.
//
//   class HealthCheckTest : public wwtest::ActivityTest<Phase2_CatWaight> {};
#include <gtest/gtest.h>

#include <string>

#include "activities/ActivityFrame.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game_scene_test.h"
#include "screens/LevelScreen.h"
#include "toolkit/CheckList.h"

namespace wwtest {

template <class Activity>
class ActivityTest : public GameSceneTest {
protected:
    // The folder name of the test's writable data and the random seed.
    virtual std::string area() const { return "activity"; }
    virtual unsigned seed() const { return 8; }

    void SetUp() override {
        setUpGame(area());
        ww::Random::shared().seed(seed());
        director()->runWithScene(Activity::createScene());
        step();
        activity = screen<Activity>();
        ASSERT_NE(activity, nullptr);
    }
    void TearDown() override { tearDownGame(); }

    // ---- touches in the layer's points ------------------------------------------------
    ww::Vec2 onScreen(ww::Vec2 p) const { return activity->convertToWorldSpace(p); }
    void down(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Began, 1, onScreen(p));
        step();
    }
    void move(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Moved, 1, onScreen(p));
        step();
    }
    void up(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Ended, 1, onScreen(p));
        step();
    }
    void tap(ww::Vec2 p) {
        down(p);
        up(p);
    }

    // ---- where the game is -------------------------------------------------------------
    // A scene change (the round fade to the map) is under way.
    static bool leaving() {
        ww::Director* d = ww::Director::getInstance();
        return d->getNextScene() != nullptr || d->isInTransition();
    }
    static bool onMap() { return screen<LevelScreen>() != nullptr; }
    // Item n (from 1) of the activity's checklist is ticked.
    bool ticked(int n) const { return activity->checkList->ticks[n - 1]->isVisible(); }
    // The animation on the kitten's track 1, or "".
    std::string track1() const {
        auto* e = activity->kitten->getCurrent(1);
        return e ? e->animationName() : "";
    }
    // The node's box centre in the layer's points.
    ww::Vec2 centre(const ww::Node* node) const {
        const ww::Rect r = activity->boxInLayer(node);
        return ww::Vec2(r.getMidX(), r.getMidY());
    }

    Activity* activity = nullptr;
};

}  // namespace wwtest
