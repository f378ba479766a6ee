#pragma once
// The game's application object: created once by the library's load hook,
// then called by the platform at launch, when the app goes to the
// background and when it returns.
#include <string>

#include "engine/platform/app_delegate.h"

class AppShell : public ww::AppDelegate {
public:
    // The drawing surface the game asks for before launch: 8-bit red,
    // green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer.
    ww::SurfaceAttributes surfaceAttributes() const override { return {8, 8, 8, 8, 24, 8}; }

    AppShell();
    ~AppShell() override;
    // The one AppShell of the process (null before the load hook ran).
    static AppShell* getInstance();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The analytics tracking id: the one set here (from the command line),
    // else the environment's WHISKERWELL_TRACKING_ID, else empty.
    static void setTrackingId(const std::string& id);
    static std::string trackingId();
    static constexpr const char* kTrackingIdVariable = "WHISKERWELL_TRACKING_ID";

private:
    // The skeleton bookkeeping keys every launch resets.
    void resetSpineData();
};

// whiskerwell_app_init (declared with AppDelegate) logs under "main" and
// creates the one AppShell; later calls return the same one.
