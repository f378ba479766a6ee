#pragma once
// The treadmill on the shared activity fixture: touches and x values are the
// treadmill layer's design points; `tm` is the running treadmill.
#include <gtest/gtest.h>

#include <string>

#include "activities/treadmill/Phase_5.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"

namespace wwtest {

class TreadmillTest : public ActivityTest<Phase_5> {
protected:
    std::string area() const override { return "treadmill"; }
    unsigned seed() const override { return 5; }
    void SetUp() override {
        ActivityTest<Phase_5>::SetUp();
        tm = activity;
    }

    // Follows the treadmill now running (a replay is a new one), so that
    // touches reach it and `tm` reads it.
    void followRunningTreadmill() {
        tm = activity = screen<Phase_5>();
        ASSERT_NE(tm, nullptr);
    }
    // Steps until the run has started (0.2 s after set-up).
    void startRun() {
        for (int k = 0; k < 60 && tm->state == Phase_5::RunState::Preparing; ++k) step();
        ASSERT_EQ(tm->state, Phase_5::RunState::Running);
        runStart = now();
    }
    double runTime() const { return now() - runStart; }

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
