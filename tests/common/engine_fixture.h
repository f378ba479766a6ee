#pragma once
// Shared set-up for the engine's own tests: a clean director for every test,
// a running scene, and frames of exactly 1/60 s.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/all.h"

namespace ww::test {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }

    Director* director() { return Director::getInstance(); }
    Scene* runScene() {
        Scene* s = Scene::create();
        director()->runWithScene(s);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kFrame);
    }
    unsigned frame() { return director()->getTotalFrames(); }
};

// One node on a running scene: what actions and timers run on.
class NodeOnSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// A w x h texture of one colour, for sprites that need a size.
inline Texture* solidTexture(int w, int h, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    Texture* t = Texture::createFromSurface(s, name);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace ww::test
