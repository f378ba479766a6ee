#pragma once
// Where files live: assets under the resource folder only, and the writable
// folder for settings and pictures the game saves. Files are read whole and
// written whole: a reader never meets half a file, a writer never follows a
// link or replaces what it must not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ww {

// The one rule for the files the game writes: a plain file name in the
// writable folder. Not empty, not "." or "..", and none of '/', '\\', ':'
// (a folder, or a drive or stream on other systems) or NUL.
bool isPlainFileName(const std::string& name);

// The most any file is read whole: far more than any asset or picture of the
// game, far less than would take the memory.
constexpr size_t kMaxReadBytes = size_t(64) << 20;

// How FileUtils::readFile reads.
struct ReadRule {
    size_t maxBytes = kMaxReadBytes;
    bool followLinks = true;  // false: a link is refused, not read through
};

class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return _resourceRoot; }
    void setWritablePath(const std::string& dir);  // created when missing
    // The writable folder, with a trailing '/'.
    const std::string& writablePath() const { return _writablePath; }

    // Full path of a file of the writable folder; nullopt for a name that is
    // not a plain file name (the caller says what it refused).
    std::optional<std::string> writableFilePath(const std::string& fileName) const;
    // The plain file name when `path` is a file of the writable folder (its
    // path followed by a plain file name, as writableFilePath makes it).
    std::optional<std::string> writableFileName(const std::string& path) const;

    // Full path of an asset, or nullopt (with one log line) when the name
    // would leave the resource folder: absolute, "..", or empty.
    std::optional<std::string> resourcePath(const std::string& name) const;
    bool isSafeAssetName(const std::string& name) const;
    bool resourceExists(const std::string& name) const;
    // Reads an asset whole; nullopt when refused, missing or unreadable.
    std::optional<std::vector<uint8_t>> readResource(const std::string& name) const;
    std::optional<std::string> readResourceText(const std::string& name) const;

    // A regular file (the path exists, is one, and is a file).
    static bool fileExists(const std::string& path);
    // Reads a regular file whole. Missing: nullopt, quietly (the caller says
    // what it missed). Anything else that keeps it from being read (a folder,
    // a device or pipe, a link where none is followed, more than maxBytes, a
    // read error) is nullopt with one log line saying why. Never throws.
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path,
                                                        ReadRule rule = {});

    // Writes `size` bytes as the file `path`, whole or not at all: into a
    // temporary file beside it (temporaryPath, created exclusively: whatever
    // stands at that name, a link among them, is never written through and
    // fails the write), synced, then renamed over `path`. False with the
    // reason in `why` (nothing changed at `path`, no temporary left).
    static bool writeFileWhole(const std::string& path, const void* data, size_t size,
                               std::string& why);
    // The same for a new file that must not replace anything: `path` is
    // linked in only if it does not exist (errno EEXIST then, and only
    // then). `temp` names the temporary file, in the same folder.
    static bool writeNewFile(const std::string& path, const std::string& temp, const void* data,
                             size_t size, std::string& why);
    // The temporary file writeFileWhole writes first: `path` + ".tmp".
    static std::string temporaryPath(const std::string& path);
    // Removes what a kill in the middle of a write left behind: the
    // temporary file of each named file of the writable folder, or `temp`
    // itself (a file or a link, never a folder). Logs each one removed.
    void removeLeftoverTemporaries(const std::vector<std::string>& fileNames) const;
    static void removeLeftover(const std::string& temp);

    // Makes what was just written to the writable folder last: in the
    // browser the folder lives in memory until it is copied to the page's
    // IndexedDB; elsewhere files are on disk already and this does nothing.
    static void persistWritableFolder();

    // A test seam: every write above whose temporary file's name contains
    // `namePart` stops for `seconds` halfway through its bytes, so that a
    // test can kill the program in the middle of a write. Off unless set.
    static void setWritePauseForTests(const std::string& namePart, double seconds);

private:
    std::string _resourceRoot = "Resources";
    std::string _writablePath = "./";
};

}  // namespace ww
