#pragma once
// The treadmill on the real director, stepped in frames of exactly 1/60 s,
// with the globals as the launch leaves them and the audio log on game time.
// Touches and x values are the treadmill layer's design points.
#include <gtest/gtest.h>

#include <string>

#include "activities/treadmill/Phase_5.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game_scene_test.h"

namespace wwtest {

class TreadmillTest : public GameSceneTest {
protected:
    void SetUp() override {
        setUpGame("treadmill");
        ww::Random::shared().seed(5);
        director()->runWithScene(Phase_5::createScene());
        step();
        tm = screen<Phase_5>();
        ASSERT_NE(tm, nullptr);
    }
    void TearDown() override { tearDownGame(); }

    // Steps until the run has started (0.2 s after set-up).
    void startRun() {
        for (int k = 0; k < 60 && tm->state == Phase_5::RunState::Preparing; ++k) step();
        ASSERT_EQ(tm->state, Phase_5::RunState::Running);
        runStart = now();
    }
    double runTime() const { return now() - runStart; }

    ww::Vec2 onScreen(ww::Vec2 p) const { return tm->convertToWorldSpace(p); }
    void down(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Began, 1, onScreen(p));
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

    float pointerX() const { return tm->pointer->getPositionX(); }
    float leftX() const { return tm->leftMarker->getPositionX(); }
    float rightX() const { return tm->rightMarker->getPositionX(); }
    // Puts the pointer where it is read next, keeping its y.
    void putPointer(float x) { tm->pointer->setPositionX(x); }
    // Keeps the pointer in the middle of the window for that long (no drift:
    // as if a finger stayed down).
    void holdInside(double seconds) {
        const int frames = int(seconds * 60 + 0.5);
        for (int k = 0; k < frames && tm->state == Phase_5::RunState::Running; ++k) {
            tm->pressing = true;
            putPointer((leftX() + rightX()) / 2);
            step();
        }
    }
    // The standing kitten's track 1: the current animation, then the queued ones.
    std::string standingTrack() const {
        std::string s;
        for (auto* e = tm->standingKitten->getCurrent(1); e; e = e->next())
            s += (s.empty() ? "" : ",") + e->animationName();
        return s;
    }

    static inline const ww::Vec2 kLeftPress{172, 201};
    static inline const ww::Vec2 kRightPress{624, 201};
    static inline const ww::Vec2 kReplay{421, 345};
    static inline const ww::Vec2 kMenu{70, 1082};

    Phase_5* tm = nullptr;
    double runStart = 0;
};

}  // namespace wwtest
