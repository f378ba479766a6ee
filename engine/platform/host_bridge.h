#pragma once
// The application's way out to its host (on a phone, the Java side): static
// host methods found by class path, method name and signature (JNI form, for
// example "(Ljava/lang/String;)V") and called with text arguments. The
// platform installs the host it has (JNI on a phone, a desktop host
// elsewhere).
#include <string>
#include <vector>

namespace ww {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Finds the static method and calls it synchronously. Returns false when
    // the class or method cannot be found; the call is then skipped.
    virtual bool callStaticMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature,
                                  const std::vector<std::string>& args) = 0;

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

// Calls through the installed host; false when there is none or the lookup failed.
bool callHostStaticMethod(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::vector<std::string>& args = {});

}  // namespace ww
