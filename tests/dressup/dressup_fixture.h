#pragma once
// The dress-up on the real director, stepped in frames of exactly 1/60 s,
// with the globals as the launch leaves them, the audio log on game time and
// a host that records its calls with the game time. Touches are given in the
// dress-up layer's own design points (the layer is squashed on screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/dressup/Phase7_DressUp.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game_scene_test.h"

namespace wwtest {

using DressUp = Phase7_DressUp;

// Every host call with the game time it came at.
class TimedHost : public ww::HostBridge {
public:
    struct Call {
        double time;
        std::string method;
        std::vector<std::string> args;
    };
    bool callStaticMethod(const std::string&, const std::string& method, const std::string&,
                          const std::vector<std::string>& args) override {
        calls.push_back({ww::Director::getInstance()->gameTime(), method, args});
        return true;
    }
    std::vector<Call> calls;
};

class DressUpTest : public GameSceneTest {
protected:
    void SetUp() override {
        setUpGame("dressup");
        ww::setHostBridge(&host);
        ww::Random::shared().seed(16);
        director()->runWithScene(DressUp::createScene());
        step();
        dressUp = screen<DressUp>();
        ASSERT_NE(dressUp, nullptr);
        advance(1.2);  // past the opening line and the back key's first second
    }
    void TearDown() override {
        tearDownGame();
        ww::setHostBridge(nullptr);
    }

    // ---- touches in the layer's points ------------------------------------------------
    void tap(ww::Vec2 p) {
        const ww::Vec2 s = dressUp->convertToWorldSpace(p);
        director()->queueTouch(ww::TouchPhase::Began, 1, s);
        step();
        director()->queueTouch(ww::TouchPhase::Ended, 1, s);
        step();
    }
    // Taps and waits out the half-second lock.
    void tapAndWait(ww::Vec2 p) {
        tap(p);
        advance(0.6);
    }
    static ww::Vec2 tabPoint(int c) {
        return {(c == 0 ? 260.f : c == 1 ? 387.f : c == 2 ? 515.f : 644.f), -36};
    }
    static ww::Vec2 downPoint() { return {77, 135}; }
    static ww::Vec2 upPoint() { return {77, 868}; }
    static ww::Vec2 cameraPoint() { return {698, 1090}; }
    static ww::Vec2 undressPoint() { return {170, 1090}; }
    static ww::Vec2 menuPoint() { return {70, 1090}; }
    static ww::Vec2 closePoint() { return {708, 950}; }

    // Puts item i of category c on the kitten through the panel, from any
    // tab and page, and waits for the copy to land.
    void apply(int c, int i) {
        if (dressUp->category != c) tapAndWait(tabPoint(c));
        while (dressUp->page() < i / 3) tapAndWait(downPoint());
        while (dressUp->page() > i / 3) tapAndWait(upPoint());
        tap(DressUp::itemPosition(i));
        advance(0.6);
    }
    bool slotShown(const std::string& slot) {
        const auto* s = dressUp->kitten->findSlot(slot);
        return s && s->color.a > 0.5f;
    }
    std::vector<std::string> shownSlotsWith(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& s : dressUp->kitten->getSlots())
            if (s.data->name.find(text) != std::string::npos && s.color.a > 0.5f)
                out.push_back(s.data->name);
        return out;
    }
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& c : host.calls) n += c.method == method;
        return n;
    }

    TimedHost host;
    DressUp* dressUp = nullptr;
};

}  // namespace wwtest
