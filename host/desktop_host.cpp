/*
 * Carries out the game's host calls on a desktop: each call is recorded in memory first, then
 * acted on or merely logged. The call's text goes to one of three handlers, which append a line to
 * a file, announce a picture's path or copy the picture into the Pictures folder. Both picture
 * handlers resolve the name inside the writable folder and then need savedPicture to accept the
 * bytes before they report success. The handlers tell of failure through the log, because call()
 * returns true either way.
 */
#include "host/desktop_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/storage/file_utils.h"
#include "host/host_calls.h"

namespace ww {

namespace fs = std::filesystem;

namespace {

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file, $HOME expanded.
std::optional<std::string> picturesFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    // The first line that passes every test below wins; one that fails is skipped and the search
    // goes on. A file that cannot be opened yields no lines, so it ends as nullopt too.
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() &&
               (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        // The size test comes first: a value of one lone quote would pass as both front and back,
        // and size() - 2 would then wrap round.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Pics" leaves "/Pics" and gives "/home/u/Pics".
        // "$HOMEWORK/Pics" leaves "WORK/Pics", which names another variable, so the line is
        // skipped.
        if (value.rfind("$HOME", 0) == 0) {
            std::string rest = value.substr(5);
            if (!rest.empty() && rest[0] != '/') continue;
            value = home + rest;
        } else if (value.empty() || value[0] != '/') {
            continue;
        }
        return value;
    }
    return std::nullopt;
}

// A picture the game saved, read back to be handed on: a regular file of the
// writable folder (never through a link, within the read limit) holding a
// whole PNG. Null, with a log line saying why, otherwise.
std::optional<std::vector<uint8_t>> savedPicture(const std::string& path, const char* what) {
    auto bytes = FileUtils::readFile(path, {kMaxReadBytes, false});
    if (!bytes) {
        log("host: nothing to %s, %s is missing or cannot be read", what, path.c_str());
        return std::nullopt;
    }
    std::string why;
    if (!isSoundPng(bytes->data(), bytes->size(), why)) {
        log("host: nothing to %s, %s is not a whole picture (%s)", what, path.c_str(), why.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Appends one line to `path`, whole or not at all: never through a link, and
// a line the disk could take only part of is taken back out.
bool appendLine(const std::string& path, const std::string& line, std::string& why) {
    // O_NONBLOCK keeps the open from waiting when the path is a pipe with no reader. O_APPEND puts
    // each write at the file's end, and 0644, less the umask, matters only when the file is
    // created here.
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link, not followed" : std::strerror(errno);
        return false;
    }
    // Taken before anything is written, so st_size is also the length to cut back to if the line
    // does not fit.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return false;
    }
    const std::string text = line + '\n';
    size_t done = 0;
    // One write may take only part of the text, so done counts what has gone out and the rest is
    // tried again. An interrupted write is simply repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == text.size();
    if (!ok) {
        why = std::strerror(errno);
        // If the file held 120 bytes and 10 bytes of a 30-byte line went in, this cuts it from 130
        // back to 120. errno is read into the reason first, as ftruncate may change it.
        if (::ftruncate(fd, st.st_size) != 0) why += " (and part of the line stays)";
    }
    // Closing can report a write error that came late. The test of ok keeps an earlier reason from
    // being replaced by this one.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool DesktopHost::call(HostCall call, const std::string& text) {
    const JavaCall& java = javaCallOf(call);
    std::vector<std::string> args;
    if (hostCallTakesText(call)) args.push_back(text);
    // Recorded before the switch, so a call whose work is then refused or fails still shows in the
    // record. The values follow the order of the fields in Call, and the time is 0 while no clock
    // is set.
    _calls.push_back({_clock ? _clock() : 0.0, call, java.game, java.classPath, java.method,
                      java.signature, args});
    switch (call) {
        case HostCall::SendScreen:
            sendScreen(text);
            break;
        case HostCall::SharePicture:
            share(text);
            break;
        case HostCall::SaveToGallery:
            saveToGallery(text);
            break;
        case HostCall::StartAnalytics:
            log("host: analytics tracker started%s", text.empty() ? " (no tracking id)" : "");
            break;
        default:
            log("host: %s.%s%s", java.classPath, java.method,
                args.empty() ? "" : (" " + args[0]).c_str());
            break;
    }
    return true;
}

nlohmann::json DesktopHost::dumpJson() const {
    // Starting from an explicit array makes an empty record dump as [] and not as null.
    auto out = nlohmann::json::array();
    for (const auto& c : _calls)
        out.push_back({{"time", c.time}, {"call", c.call}, {"method", c.method}, {"args", c.args}});
    return out;
}

std::string DesktopHost::analyticsFilePath() {
    return FileUtils::shared().writablePath() + kAnalyticsFile;
}

void DesktopHost::sendScreen(const std::string& name) {
    const std::string path = analyticsFilePath();
    std::string why;
    if (!appendLine(path, name, why))
        log("host: cannot write the analytics file %s: %s; it keeps what it had", path.c_str(),
            why.c_str());
}

void DesktopHost::share(const std::string& fileName) {
    auto path = FileUtils::shared().writableFilePath(fileName);
    if (!path) {
        log("host: refused to share \"%s\": not a picture of the game's folder", fileName.c_str());
    } else if (savedPicture(*path, "share")) {
        std::printf("Shared picture saved at %s\n", path->c_str());
        std::fflush(stdout);
        log("host: shared picture saved at %s", path->c_str());
    }
    // Runs after a refusal or a bad picture as well, so a game waiting for the share to end is not
    // left waiting.
    if (_shareDone) _shareDone();
}

std::string DesktopHost::picturesFolder() {
    const char* homeEnv = std::getenv("HOME");
    // An unset and an empty HOME are treated alike: the paths then start at the current folder, as
    // "./.config" and "./Pictures".
    const std::string home = homeEnv && *homeEnv ? homeEnv : ".";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
    const std::string config = configEnv && configEnv[0] == '/' ? configEnv : home + "/.config";
    if (auto dir = picturesFromUserDirs(config + "/user-dirs.dirs", home)) return *dir;
    return home + "/Pictures";
}

HostBridge::PicturePlaces DesktopHost::picturePlaces() const {
    return {FileUtils::shared().writablePath(), picturesFolder()};
}

void DesktopHost::clearLeftovers() {
    // This must stay the same path that saveToGallery hands to writeNewFile as its temporary file,
    // or a leftover would not be found.
    FileUtils::removeLeftover(picturesFolder() + "/" + kGalleryTemp);
}

void DesktopHost::saveToGallery(const std::string& fileName) {
    auto from = FileUtils::shared().writableFilePath(fileName);
    if (!from) {
        log("host: refused to copy \"%s\" to the gallery: not a picture of the game's folder",
            fileName.c_str());
        return;
    }
    // The bytes are read and checked before the folder is made, so a bad picture leaves nothing
    // behind. The copy is written from these same bytes, not from a second read of the file.
    auto photo = savedPicture(*from, "copy to the gallery");
    if (!photo) return;
    const std::string folder = picturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);

    // The stamp takes 15 characters and its closing null, well within 32.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = fs::path(fileName).stem().string();
    const std::string ext = fs::path(fileName).extension().string();
    std::string why;
    // The stamp counts whole seconds, so two copies within one second need a suffix. For cat.png
    // the names end in the stamp, then in "-2", "-3" and so on up to "-9999", each before ".png".
    for (int n = 1; n < 10000; ++n) {
        std::string name =
            "Whiskerwell " + stem + " " + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        std::string to = folder + "/" + name;
        // A new name only: nothing in the gallery is ever replaced.
        if (FileUtils::writeNewFile(to, folder + "/" + kGalleryTemp, photo->data(), photo->size(),
                                    why)) {
            _lastGalleryCopy = to;
            std::printf("Photo saved to %s\n", to.c_str());
            std::fflush(stdout);
            log("host: photo copied to %s", to.c_str());
            return;
        }
        // Only a taken name is worth another number; any other error ends the loop. errno must
        // still be the one writeNewFile left, so put no call between the two.
        if (errno != EEXIST) break;
    }
    log("host: cannot copy the photo into %s: %s", folder.c_str(), why.c_str());
}

}  // namespace ww
