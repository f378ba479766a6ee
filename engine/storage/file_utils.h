#pragma once
// Where files live: assets under the resource folder only, and the writable
// folder for settings and pictures the game saves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ww {

class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return _resourceRoot; }
    void setWritablePath(const std::string& dir);  // created when missing
    // The writable folder, with a trailing '/'.
    const std::string& writablePath() const { return _writablePath; }

    // Full path of an asset, or nullopt (with one log line) when the name
    // would leave the resource folder: absolute, "..", or empty.
    std::optional<std::string> resourcePath(const std::string& name) const;
    bool isSafeAssetName(const std::string& name) const;
    bool resourceExists(const std::string& name) const;
    // Reads an asset whole; nullopt when refused, missing or unreadable.
    std::optional<std::vector<uint8_t>> readResource(const std::string& name) const;
    std::optional<std::string> readResourceText(const std::string& name) const;

    // Plain file helpers on full paths.
    static bool fileExists(const std::string& path);
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);

    // Makes what was just written to the writable folder last: in the
    // browser the folder lives in memory until it is copied to the page's
    // IndexedDB; elsewhere files are on disk already and this does nothing.
    static void persistWritableFolder();

private:
    std::string _resourceRoot = "Resources";
    std::string _writablePath = "./";
};

}  // namespace ww
