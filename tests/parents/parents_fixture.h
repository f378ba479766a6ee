#pragma once
// The home screen with its grown-ups' gate, the parents' corner and the nap
// of the play-time reminder, on the menus' fixture. Touches are screen design
// points; `centreOf` gives a node's middle there.
#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/scene/scene.h"
#include "menus_fixture.h"
#include "screens/MainScreen.h"
#include "screens/ParentsCorner.h"
#include "shell/ParentGate.h"
#include "shell/PlayTimeReminder.h"

namespace wwtest {

class ParentsTest : public MenusTest {
protected:
    void TearDown() override {
        PlayTimeReminder::stop();
        ww::AudioEngine::shared().setMixLevels(1, 1);
        MenusTest::TearDown();
    }

    // The home screen once its buttons have flown in.
    MainScreen* openHome() {
        run(MainScreen::createScene);
        advance(3.0);
        return screen<MainScreen>();
    }

    // A node of that class among the running scene's children, or null.
    template <class T>
    static T* child() {
        ww::Scene* s = director()->getRunningScene();
        if (!s) return nullptr;
        for (ww::Node* n : s->getChildren())
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    static ParentGate* homeGate() { return child<ParentGate>(); }
    static ParentsCorner* corner() { return child<ParentsCorner>(); }
    static PlayTimeNap* nap() { return child<PlayTimeNap>(); }

    static ww::Vec2 centreOf(const ww::Node* n) {
        const ww::Rect box = n->getBoundingBox();
        return n->getParent()->convertToWorldSpace(ww::Vec2(box.getMidX(), box.getMidY()));
    }
    static void down(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Began, 1, p);
        step();
    }
    static void move(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Moved, 1, p);
        step();
    }
    static void up(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Ended, 1, p);
        step();
    }
    static void tapOn(const ww::Node* n) { tapScreen(centreOf(n)); }
    // A finger held on the gate for the seconds, then lifted.
    static void holdGate(ParentGate* gate, double seconds) {
        const ww::Vec2 p = centreOf(gate);
        down(p);
        advance(seconds);
        up(p);
    }
    static ParentsCorner* openCorner() {
        holdGate(homeGate(), ParentGate::kHoldSeconds);
        advance(0.3);
        return corner();
    }
};

}  // namespace wwtest
