#pragma once
// The trampoline on the shared activity fixture. Touches are the layer's
// design points; the marker can be held at a chosen x so a tap's zone is
// exact.
#include <gtest/gtest.h>

#include <string>

#include "activities/trampoline/Phase6.h"
#include "activity_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/user_default.h"

namespace wwtest {

class TrampolineTest : public ActivityTest<Phase6> {
protected:
    std::string area() const override { return "trampoline"; }
    unsigned seed() const override { return 6; }

    // Somewhere on the lawn, away from every button.
    void tapLawn() { tap(ww::Vec2(600, 500)); }
    // The start tap on the kitten.
    void start() {
        tap(activity->kitten->getPosition() + ww::Vec2(0, 150));
        ASSERT_TRUE(activity->isPlaying());
    }
    // Stops the swing and holds the marker at x.
    void holdMarker(float x) {
        activity->marker->stopAllActions();
        activity->marker->setPositionX(x);
    }
    // One tap with the marker held at x.
    void tapAt(float x) {
        holdMarker(x);
        tapLawn();
    }
    // A good tap, then long enough for her to land and the marker to resume.
    void goodJump() {
        tapAt(390);
        advance(activity->jumpDuration + 0.1);
    }
    // Praise lines started so far.
    static int praises() {
        int n = 0;
        for (const char* l : {"amazing work.mp3", "good going.mp3", "ow thats cleaver.mp3",
                              "wonderful job.mp3", "wow you are doing fine.mp3"})
            n += playsOf(l);
        return n;
    }
    static bool retrySetting() {
        return ww::UserDefault::getInstance()->getBoolForKey(Phase6::kRetryKey, false);
    }
};

}  // namespace wwtest
