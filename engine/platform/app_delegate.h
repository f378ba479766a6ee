#pragma once
// What the game implements so that the platform loop can start it and tell
// it about going to the background and coming back.
namespace ww {

// Bits per channel of the drawing surface, asked for before the window opens.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// Hands the attributes to SDL; call before the window is created.
void applySurfaceAttributes(const SurfaceAttributes& attributes);

class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // Asked once, before the window (and its drawing surface) is made.
    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The window, renderer and director are ready; build and run the first
    // scene. Returning false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace ww

// The game library's load hook, which the platform calls once it has loaded
// the game (the program's main, or on a phone the JNI host's load hook): the
// game's one AppDelegate, made on the first call.
extern "C" ww::AppDelegate* whiskerwell_app_init();
