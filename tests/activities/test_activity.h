#pragma once
// A small activity for the frame's own tests: a kitten on her idle clock and
// counters of what the frame delivers to its hooks. Its values are read from
// `next` when it is made, so a test can try other shapes of the frame.
#include "activities/ActivityFrame.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"

namespace wwtest {

class TestActivity : public ActivityFrame {
public:
    static constexpr const char* kClassName = "TestActivity";
    // The bath's shape: whole-dispatch lock, checklist, pause panel, praise,
    // idle table and a closing line.
    static Settings model() {
        Settings s;
        s.className = kClassName;
        s.openingLine = "oh what a mess use all the tools to cleaning him up.mp3";
        s.praise.lines = standardPraiseLines();
        s.idleCases = standardIdleCases();
        s.checkListLevel = 1;
        s.checkListItems = 7;
        s.ending.line = "You were of great help,Thank you so much.mp3";
        return s;
    }
    static inline Settings next = model();

    static ww::Scene* createScene() { return makeLayerScene<TestActivity>(); }
    static TestActivity* create() { return ww::makeAutoreleased<TestActivity>(); }
    TestActivity() : ActivityFrame(next) {}

    bool buildScene() override {
        kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.2f, design(487, 70), 0);
        if (kitten) kitten->setAnimation(1, "Idle", true);
        scheduleRandomIdle();
        return true;
    }
    bool allTasksDone() const override { return done; }
    std::optional<HandStep> nextStep() const override { return handStep; }

    bool done = false;
    bool refuse = false;
    std::optional<HandStep> handStep;  // what the pointing hand is to show
    int began = 0, moved = 0, ended = 0, frames = 0, endingsShown = 0, built = 0, leavings = 0;

protected:
    bool touchBegan() override {
        ++began;
        return !refuse;
    }
    void touchMoved() override { ++moved; }
    void touchEnded() override { ++ended; }
    void everyFrame(float) override { ++frames; }
    void endingShown() override { ++endingsShown; }
    void sceneBuilt() override { ++built; }
    void leaving() override { ++leavings; }
};

}  // namespace wwtest
