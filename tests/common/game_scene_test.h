/*
 * Runs game screens frame by frame inside gtest, with state rebuilt for each test. The renderer is
 * made once per suite, while setUpGame and tearDownGame are plain methods that a derived fixture
 * has to call itself around each test. Helpers that move time go through step, and the audio clock
 * reads the same game time that now() returns. Tests therefore step frames first, then look at the
 * running screen or the effect log.
 */
#pragma once
// The game's screens on the real director for scene tests: an offscreen
// renderer, frames of exactly 1/60 s, the globals as the launch leaves them,
// the audio log on game time and a fresh writable folder per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "shell/Globals.h"

namespace wwtest {

class GameSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already set in the environment, so a caller can choose
        // another one.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        renderer() = ww::Renderer::createOffscreen(768, 1024);
        if (renderer()) renderer()->setDesignSize(ww::Size(768, 1024));
    }
    static void TearDownTestSuite() { renderer().reset(); }

    // `area` names the test's writable folder ("menus", "bath").
    void setUpGame(const std::string& area) {
        ww::setLogToStderr(false);
        ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
        // Process id and test name keep parallel runs apart: area "bath", process 4711 and test
        // Opens give ww-bath-4711-Opens.
        dataDir = std::filesystem::temp_directory_path() /
                  ("ww-" + area + "-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run that had the same process id would otherwise leak its
        // files into this test.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ww::FileUtils::shared().setWritablePath(dataDir.string());
        director()->reset();
        director()->setDesignResolutionSize(768, 1024);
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
        // Cleared last, so playsOf counts from the end of set-up.
        audio.clearLog();
    }
    void tearDownGame() {
        ww::AudioEngine::shared().stopAllEffects();
        director()->reset();
        std::filesystem::remove_all(dataDir);
    }

    // A function-local static needs no definition outside the header, and the reference lets the
    // suite hooks fill and empty it.
    static std::unique_ptr<ww::Renderer>& renderer() {
        static std::unique_ptr<ww::Renderer> r;
        return r;
    }
    static ww::Director* director() { return ww::Director::getInstance(); }
    static ww::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.26 s is 15.6 frames, so 16 run; under half a frame runs
    // none.
    static void advance(double seconds) { step(int(std::lround(seconds * 60.0))); }
    static double now() { return director()->gameTime(); }

    // The running scene's main layer as the given screen class, or null.
    template <class T>
    static T* screen() {
        // Looks only at direct children and returns the first match, so a T nested deeper is not
        // found.
        ww::Scene* s = director()->getRunningScene();
        if (!s) return nullptr;
        for (ww::Node* child : s->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    static void keyBack() {
        director()->queueKey(ww::KeyCode::BACK, true);
        director()->queueKey(ww::KeyCode::BACK, false);
        step();
    }
    static int playsOf(const std::string& file) {
        int n = 0;
        for (const auto& r : ww::AudioEngine::shared().effectLog()) n += r.file == file;
        return n;
    }

    std::filesystem::path dataDir;
};

}  // namespace wwtest
