/*
 * Drives menu screens through the shared director and an offscreen renderer, and reads the outcome
 * back from the scene and the audio log. One renderer serves a whole suite, while the director,
 * host bridge, globals and audio are set up afresh for each test. A test starts a scene with run,
 * moves time with step or advance, sends input with the tap and key helpers, and then looks at the
 * screen or counts sounds. The helpers are static because the state they work on lives in
 * singletons and not in the fixture.
 */
#pragma once
// The menus on the real director, stepped in frames of exactly 1/60 s, with
// the globals as the launch leaves them, the audio log on game time and a
// fresh writable folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Globals.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "host_calls.h"

namespace wwtest {

class MenusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a value already in the environment, so a caller can still
        // choose another driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        renderer() = ww::Renderer::createOffscreen(768, 1024);
        if (renderer()) renderer()->setDesignSize(ww::Size(768, 1024));
    }
    static void TearDownTestSuite() { renderer().reset(); }

    void SetUp() override {
        ww::setLogToStderr(false);
        ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
        // Process id and test name together keep test processes running side by side out of each
        // other's folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("ww-menus-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by a run that died is emptied first.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ww::FileUtils::shared().setWritablePath(dataDir.string());
        director()->reset();
        ww::setHostBridge(&host());
        clearHostCalls();
        // What the launch sets.
        music = 1;
        effects = 1;
        isIphone5 = true;
        I5_Width = 44;
        auto& audio = ww::AudioEngine::shared();
        audio.open();
        audio.setClock([] { return ww::Director::getInstance()->gameTime(); });
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
        // Cleared last, so nothing the volume and stop calls above may log counts towards the
        // test.
        audio.clearLog();
    }
    void TearDown() override {
        ww::AudioEngine::shared().stopAllEffects();
        // The director is reset while the host bridge and the data folder still exist, so whatever
        // the reset sets off can use them.
        director()->reset();
        ww::setHostBridge(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    // A static inside the function lets this header be included in several sources and still have
    // one renderer. It is empty before SetUpTestSuite and after TearDownTestSuite.
    static std::unique_ptr<ww::Renderer>& renderer() {
        static std::unique_ptr<ww::Renderer> r;
        return r;
    }
    static ww::Director* director() { return ww::Director::getInstance(); }
    static ww::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    // Rounded, not cut, so a product just under a whole number loses no frame: 0.1 s is 6 frames.
    // Less than half a frame steps nothing, as 0.008 s gives 0.48 and so 0.
    static void advance(double seconds) { step(int(std::lround(seconds * 60.0))); }
    static double now() { return director()->gameTime(); }

    // The running scene's main layer as the given screen class, or null.
    template <class T>
    static T* screen() {
        // Looks at the scene's direct children only and takes the first that is a T or derived
        // from it.
        ww::Scene* s = director()->getRunningScene();
        if (!s) return nullptr;
        for (ww::Node* child : s->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    static std::string runningClass() {
        ww::Scene* s = director()->getRunningScene();
        if (!s) return "";
        // The scene's own name wins over its children's; the result is empty when nothing runs or
        // nothing is named.
        if (!s->className().empty()) return s->className();
        for (ww::Node* child : s->getChildren())
            if (!child->className().empty()) return child->className();
        return "";
    }

    template <class Factory>
    static void run(Factory makeScene) {
        // The extra frame means that checks right after run see the scene once it has been
        // stepped.
        director()->runWithScene(makeScene());
        step();
    }

    // A tap at a point of the layer's own coordinates (the screens are
    // squashed, so the screen point differs).
    static void tapIn(ww::Node* layer, ww::Vec2 p) { tapScreen(layer->convertToWorldSpace(p)); }
    static void tapScreen(ww::Vec2 p) {
        // Press and release fall in separate frames under the same touch id, so a tap costs two
        // frames of game time.
        director()->queueTouch(ww::TouchPhase::Began, 1, p);
        step();
        director()->queueTouch(ww::TouchPhase::Ended, 1, p);
        step();
    }
    static void keyBack() {
        director()->queueKey(ww::KeyCode::BACK, true);
        // Unlike a tap, both halves of the key press are queued for the same frame.
        director()->queueKey(ww::KeyCode::BACK, false);
        step();
    }

    static int playsOf(const std::string& file) {
        int n = 0;
        // Each match adds 1. SetUp clears the log, so the count starts with the test; the name
        // must equal the logged one exactly.
        for (const auto& r : ww::AudioEngine::shared().effectLog()) n += r.file == file;
        return n;
    }
    static int musicStartsOf(const std::string& file) {
        int n = 0;
        for (const auto& s : ww::AudioEngine::shared().soundStarts())
            n += s.music && s.file == file;
        return n;
    }

    std::filesystem::path dataDir;
};

}  // namespace wwtest
