#pragma once
// The first scene of the game: one full-screen picture for a second, then
// the home screen. It takes no input.
#include <vector>

#include "engine/render/texture.h"
#include "toolkit/Screen.h"

class SplashScreen : public Screen {
public:
    static ww::Scene* createScene() { return makeLayerScene<SplashScreen>(); }
    static SplashScreen* create() { return ww::makeAutoreleased<SplashScreen>(); }

    SplashScreen() : Screen("SplashScreen") {}
    bool init() override;

    // Hands over to the home screen, without a transition.
    void RunMyScene(float dt);

private:
    // What the home screen reads ahead, held until the hand-over.
    std::vector<ww::RefPtr<ww::Texture>> _homeReadAhead;
};
