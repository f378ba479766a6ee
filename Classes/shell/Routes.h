#pragma once
// The scenes the game moves to, for the code below the screens: the launch
// opens the first one, the pause panel and the activities go back to the
// map. The screens define them, so nothing below the screens includes them.
// Each gives nothing when its screen cannot be made; callers then stay.
namespace ww {
class Scene;
}

namespace routes {
// The splash screen that opens the game.
ww::Scene* firstScene();
// A new home screen.
ww::Scene* homeScene();
// A new activity map.
ww::Scene* mapScene();

enum class Route { First, Home, Map };
using SceneFactory = ww::Scene* (*)();
// Puts another scene factory in a route's place (nullptr: the screen's own
// again); tests use it to see how the game copes with a screen that cannot
// be made.
void setRouteFactory(Route route, SceneFactory factory);
}  // namespace routes
