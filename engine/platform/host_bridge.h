#pragma once
// The application's way out to its host activity (on a phone, its Java
// side), named by what the game asks of it. The platform installs the host
// it has: the JNI host on a phone, which alone knows the Java class and
// method behind each call; the desktop or the browser host elsewhere.
#include <string>

namespace ww {

enum class HostCall {
    ActivityInstance,  // the home screen's back key: the host's own activity
    ShowMoreButton,    // the cross-promotion's more-games button
    HideMoreButton,
    ShowHomePopup,  // the cross-promotion's popup over the home screen
    HideHomePopup,
    MultiTouchOn,
    MultiTouchOff,
    LanguageCode,    // text: the language's code
    SharePicture,    // text: the name of a picture in the writable folder
    SaveToGallery,   // text: likewise
    ResumeCallback,  // back from the background after a change of language
    StartAnalytics,  // text: the tracking id
    SendScreen,      // text: the screen's name
};
constexpr int kHostCallCount = int(HostCall::SendScreen) + 1;

// Whether the call carries its text.
bool hostCallTakesText(HostCall call);

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Does what the call asks, synchronously; `text` is the argument of the
    // calls that take one. False when the host cannot: the call is skipped.
    virtual bool call(HostCall call, const std::string& text) = 0;

    // Where a parent finds the pictures the game keeps: `kept`, the folder of
    // the game's own files (the dress-up photo); `gallery`, where a picture
    // saved to the gallery goes. Each a folder, or a few words where there is
    // no folder to show; empty when this host cannot say.
    struct PicturePlaces {
        std::string kept, gallery;
    };
    virtual PicturePlaces picturePlaces() const { return {}; }
};

// Installs the host (not owned; it must outlive its use). Null removes it.
// Returns the previous one.
HostBridge* setHostBridge(HostBridge* host);
HostBridge* getHostBridge();

// Through the installed host; false when there is none or it cannot.
bool callHost(HostCall call, const std::string& text = {});

}  // namespace ww
