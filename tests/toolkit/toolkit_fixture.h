/*
 * Gives each test a known start on singletons that outlive it: SetUp resets the director, empties
 * the effect log, installs a recording host and runs a new scene, and TearDown puts the earlier
 * host back. Game time moves only through step, which advance and tap also use, so a queued touch
 * or scene change waits for the next step. A derived fixture that overrides SetUp must call this
 * one first.
 */
#pragma once
// A running scene with one full-screen layer, on the real director, stepped
// in frames of exactly 1/60 s, with the audio log on game time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "recording_host.h"

namespace wwtest {

constexpr float kFrame = 1.0f / 60.0f;

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already set in the environment, so a run can still
        // choose another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ww::setLogToStderr(false);
        ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
        director()->reset();
        auto& audio = ww::AudioEngine::shared();
        audio.open();
        audio.setClock([] { return ww::Director::getInstance()->gameTime(); });
        audio.setEffectsVolume(1.0f);
        audio.stopAllEffects();
        audio.clearLog();
        // The earlier bridge must be kept, since host is a member and dies with the fixture.
        previousHost = ww::setHostBridge(&host);
        scene = ww::Scene::create();
        layer = ww::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
    }
    void TearDown() override {
        ww::AudioEngine::shared().stopAllEffects();
        // The reset comes before the bridge is restored, so host calls made while scenes are taken
        // down still reach the recorder.
        director()->reset();
        ww::setHostBridge(previousHost);
    }

    static ww::Director* director() { return ww::Director::getInstance(); }
    static ww::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
    }
    // Whole frames making up `seconds`.
    static void advance(double seconds) { step(int(std::lround(seconds * 60.0))); }
    static double now() { return director()->gameTime(); }

    // Effect plays of one file, in order.
    static std::vector<ww::AudioEngine::EffectRecord> plays(const std::string& file) {
        // Records are copied out, so the result stays usable after the log is cleared.
        std::vector<ww::AudioEngine::EffectRecord> out;
        for (const auto& r : ww::AudioEngine::shared().effectLog())
            if (r.file == file) out.push_back(r);
        return out;
    }
    static std::vector<std::string> playedFiles() {
        std::vector<std::string> out;
        for (const auto& r : ww::AudioEngine::shared().effectLog()) out.push_back(r.file);
        return out;
    }

    // A tap in design points: down and up in two frames.
    static void tap(ww::Vec2 p) {
        // Each phase gets its own frame, so a tap also moves game time on by 2/60 s.
        director()->queueTouch(ww::TouchPhase::Began, 1, p);
        step();
        director()->queueTouch(ww::TouchPhase::Ended, 1, p);
        step();
    }

    RecordingHost host;
    ww::HostBridge* previousHost = nullptr;
    ww::Scene* scene = nullptr;
    ww::Layer* layer = nullptr;
};

}  // namespace wwtest
