#pragma once
// The dress-up on the shared activity fixture, with a host that records its
// calls with the game time. `activity` is the dress-up layer; touches are in
// its design points (the layer is squashed on screen).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/dressup/Phase7_DressUp.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "recording_host.h"

namespace wwtest {

using DressUp = Phase7_DressUp;

class DressUpTest : public ActivityTest<Phase7_DressUp> {
protected:
    std::string area() const override { return "dressup"; }
    unsigned seed() const override { return 16; }
    void SetUp() override {
        ww::setHostBridge(&host);
        ActivityTest::SetUp();
        if (HasFatalFailure()) return;
        advance(1.2);  // past the opening line and the back key's first second
    }
    void TearDown() override {
        ActivityTest::TearDown();
        ww::setHostBridge(nullptr);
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
        if (activity->category != c) tapAndWait(tabPoint(c));
        while (activity->page() < i / 3) tapAndWait(downPoint());
        while (activity->page() > i / 3) tapAndWait(upPoint());
        tap(DressUp::itemPosition(i));
        advance(0.6);
    }
    bool slotShown(const std::string& slot) {
        const auto* s = activity->kitten->findSlot(slot);
        return s && s->color.a > 0.5f;
    }
    std::vector<std::string> shownSlotsWith(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& s : activity->kitten->getSlots())
            if (s.data->name.find(text) != std::string::npos && s.color.a > 0.5f)
                out.push_back(s.data->name);
        return out;
    }
    int hostCalls(ww::HostCall call) const { return host.count(call); }

    RecordingHost host;
};

}  // namespace wwtest
