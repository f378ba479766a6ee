// Where the routes lead: the screens' own scene factories, unless one has
// been put in another's place.
#include "shell/Routes.h"

#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/SplashScreen.h"

namespace {
routes::SceneFactory replaced[3] = {};

ww::Scene* make(routes::Route route, routes::SceneFactory own) {
    const routes::SceneFactory f = replaced[int(route)];
    return f ? f() : own();
}
}  // namespace

ww::Scene* routes::firstScene() {
    return make(Route::First, &SplashScreen::createScene);
}

ww::Scene* routes::homeScene() {
    return make(Route::Home, &MainScreen::createScene);
}

ww::Scene* routes::mapScene() {
    return make(Route::Map, &LevelScreen::createScene);
}

void routes::setRouteFactory(Route route, SceneFactory factory) {
    replaced[int(route)] = factory;
}
