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

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "game_scene_test.h"
#include "recording_host.h"
#include "shell/Globals.h"

namespace wwtest {

// The menus' tests stand on one recording host for the whole program.
inline RecordingHost& host() {
    static RecordingHost h;
    return h;
}
inline void clearHostCalls() {
    host().requests.clear();
}
inline int hostCallCount(ww::HostCall call) {
    return host().count(call);
}

class MenusTest : public GameSceneTest {
protected:
    void SetUp() override {
        setUpGame("menus");
        ww::setHostBridge(&host());
        clearHostCalls();
    }
    void TearDown() override {
        tearDownGame();
        ww::setHostBridge(nullptr);
    }

    static std::string runningClass() {
        ww::Scene* s = director()->getRunningScene();
        if (!s) return "";
        if (!s->className().empty()) return s->className();
        for (ww::Node* child : s->getChildren())
            if (!child->className().empty()) return child->className();
        return "";
    }

    template <class Factory>
    static void run(Factory makeScene) {
        director()->runWithScene(makeScene());
        step();
    }

    // A tap at a point of the layer's own coordinates (the screens are
    // squashed, so the screen point differs).
    static void tapIn(ww::Node* layer, ww::Vec2 p) { tapScreen(layer->convertToWorldSpace(p)); }
    static void tapScreen(ww::Vec2 p) {
        director()->queueTouch(ww::TouchPhase::Began, 1, p);
        step();
        director()->queueTouch(ww::TouchPhase::Ended, 1, p);
        step();
    }

    static int musicStartsOf(const std::string& file) {
        int n = 0;
        for (const auto& s : ww::AudioEngine::shared().soundStarts())
            n += s.music && s.file == file;
        return n;
    }
};

}  // namespace wwtest
