#pragma once
// The host activity on a desktop: it knows every static method the game
// calls, records each call (for the headless dump and the log) and does the
// desktop's part of it. Analytics screen names go to a local file in the
// writable folder and nowhere else; sharing says where the picture is; saving
// to the gallery copies the photo into the user's Pictures folder under a
// new name; the cross-promotion, language and multi-touch calls are logged.
// A picture is handed on only when it is a whole PNG in a regular file of
// the writable folder (never through a link), and said to be saved only when
// it was.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/host_bridge.h"

namespace ww {

class DesktopHost : public HostBridge {
public:
    struct Call {
        double time = 0;
        HostCall what = HostCall::ActivityInstance;
        std::string call;       // the game's name of the operation ("My_LanguageCodeIs")
        std::string classPath;  // what a phone's host would be asked: the class,
        std::string method;     // its static method
        std::string signature;  // and its signature
        std::vector<std::string> args;
    };

    bool call(HostCall call, const std::string& text) override;

    const std::vector<Call>& calls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    // The dump's "host": [{"time", "call", "method", "args"}].
    nlohmann::json dumpJson() const;

    // Game time for the record (the director's); 0 until set.
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }
    // Runs after a share is done, as the phone's host calls the game back.
    void setShareDone(std::function<void()> fn) { _shareDone = std::move(fn); }

    // The analytics file in the writable folder.
    static std::string analyticsFilePath();
    static constexpr const char* kAnalyticsFile = "analytics-screens.txt";
    // Where gallery copies go: XDG_PICTURES_DIR of the user's user-dirs.dirs,
    // else ~/Pictures.
    static std::string picturesFolder();
    // The writable folder and the Pictures folder.
    PicturePlaces picturePlaces() const override;
    // Path of the last gallery copy (empty if none).
    const std::string& lastGalleryCopy() const { return _lastGalleryCopy; }
    // The hidden file a gallery copy is written to before it takes its name.
    static constexpr const char* kGalleryTemp = ".whiskerwell-gallery-copy.tmp";
    // Removes the copy a kill left half-made in the Pictures folder (at launch).
    static void clearLeftovers();

protected:
    // The host's part of each call (the browser's host does its own).
    virtual void share(const std::string& fileName);
    virtual void saveToGallery(const std::string& fileName);
    virtual void sendScreen(const std::string& name);
    void shareDone() {
        if (_shareDone) _shareDone();
    }

private:
    std::vector<Call> _calls;
    std::function<double()> _clock;
    std::function<void()> _shareDone;
    std::string _lastGalleryCopy;
};

}  // namespace ww
