#pragma once
// What the game implements so that the platform loop can start it and tell
// it about going to the background and coming back.
namespace ww {

class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // The window, renderer and director are ready; build and run the first
    // scene. Returning false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace ww
