#pragma once
// The trampoline on the real director, stepped in frames of exactly 1/60 s.
// Touches are given in the layer's own design points (the layer is squashed
// on screen). The marker can be held at a chosen x so a tap's zone is exact.
#include <gtest/gtest.h>

#include <string>

#include "activities/trampoline/Phase6.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/user_default.h"
#include "game_scene_test.h"
#include "screens/LevelScreen.h"

namespace wwtest {

class TrampolineTest : public GameSceneTest {
protected:
    void SetUp() override {
        setUpGame("trampoline");
        ww::Random::shared().seed(6);
        director()->runWithScene(Phase6::createScene());
        step();
        game = screen<Phase6>();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override { tearDownGame(); }

    void tap(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Began, 1, game->convertToWorldSpace(p));
        step();
        director()->queueTouch(ww::TouchPhase::Ended, 1, game->convertToWorldSpace(p));
        step();
    }
    // Somewhere on the lawn, away from every button.
    void tapLawn() { tap(ww::Vec2(600, 500)); }
    // The start tap on the kitten.
    void start() {
        tap(game->kitten->getPosition() + ww::Vec2(0, 150));
        ASSERT_TRUE(game->isPlaying());
    }
    // Stops the swing and holds the marker at x.
    void holdMarker(float x) {
        game->marker->stopAllActions();
        game->marker->setPositionX(x);
    }
    // One tap with the marker held at x.
    void tapAt(float x) {
        holdMarker(x);
        tapLawn();
    }
    // A good tap, then long enough for her to land and the marker to resume.
    void goodJump() {
        tapAt(390);
        advance(game->jumpDuration + 0.1);
    }
    std::string track1() const {
        auto* e = game->kitten->getCurrent(1);
        return e ? e->animationName() : "";
    }
    static bool retrySetting() {
        return ww::UserDefault::getInstance()->getBoolForKey(Phase6::kRetryKey, false);
    }
    static bool leaving() {
        return director()->getNextScene() != nullptr || director()->isInTransition();
    }

    Phase6* game = nullptr;
};

}  // namespace wwtest
