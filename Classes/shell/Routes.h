#pragma once
// The scenes the game moves to, for the code below the screens: the launch
// opens the first one, the pause panel and the activities go back to the
// map. The screens define them, so nothing below the screens includes them.
namespace ww {
class Scene;
}

namespace routes {
// The splash screen that opens the game.
ww::Scene* firstScene();
// A new activity map.
ww::Scene* mapScene();
}  // namespace routes
