#include "screens/SplashScreen.h"

#include "screens/MainScreen.h"
#include "shell/Globals.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    demoClass::ZentroPromotion_HideMoreButton();
    // The one picture, centred; this layer is not squashed like the others.
    createSprite(this, "Splash.png", 384 * POSX, 512 * POSY, 0);
    scheduleOnce([this](float dt) { RunMyScene(dt); }, 1.0f, "RunMyScene");
    // The home screen follows without a fade: once the splash is up, what
    // it weighs most is read meanwhile, so it is ready when it comes.
    scheduleOnce([this](float) { _homeReadAhead = MainScreen::readAhead(); }, 0.1f, "WarmUpHome");
    return true;
}

void SplashScreen::RunMyScene(float) {
    goToScene(routes::homeScene(), 0, "The home screen");
}
