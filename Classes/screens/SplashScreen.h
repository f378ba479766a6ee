#pragma once
// The first scene of the game: one full-screen picture for a second, then
// the home screen. It takes no input.
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/layer.h"

namespace ww {
class Scene;
}

class SplashScreen : public ww::Layer {
public:
    static ww::Scene* createScene();
    static ww::Scene* scene() { return createScene(); }
    static SplashScreen* create();

    bool init() override;
    std::string className() const override { return "SplashScreen"; }

    // Hands over to the home screen, without a transition.
    void RunMyScene(float dt);

private:
    // What the home screen reads ahead, held until the hand-over.
    std::vector<ww::RefPtr<ww::Texture>> _homeReadAhead;
};
