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

namespace ww {

namespace fs = std::filesystem;

namespace {

struct KnownMethod {
    const char* classPath;
    const char* method;
    const char* signature;
    const char* call;
};

constexpr const char* kActivitySig = "()Lorg/pellium/cpp/AppActivity;";
constexpr const char* kText = "(Ljava/lang/String;)V";

// Every static method the game calls on its host.
constexpr KnownMethod kMethods[] = {
    {"org/pellium/cpp/AppActivity", "getInstance", kActivitySig, "getInstance"},
    {"org/pellium/cpp/AppActivity", "showMore", kActivitySig, "ZentroPromotion_ShowMoreButton"},
    {"org/pellium/cpp/AppActivity", "hideMore", kActivitySig, "ZentroPromotion_HideMoreButton"},
    {"org/pellium/cpp/AppActivity", "mainScreenTrue", kActivitySig,
     "ZentroPromotion_ShowHomeScreenPopup"},
    {"org/pellium/cpp/AppActivity", "mainScreenFalse", kActivitySig,
     "ZentroPromotion_ShowHomeScreenPopup"},
    {"org/pellium/cpp/AppActivity", "call_multilang", kText, "My_LanguageCodeIs"},
    {"org/pellium/lib/PelliumGLSurfaceView", "multitouchon", "()V", "setMultiTouchOn"},
    {"org/pellium/lib/PelliumGLSurfaceView", "multitouchoff", "()V", "setMultiTouchOn"},
    {"com/brindlework/pellium/jni/AndroidJNI", "SaveImageAndroidJNI", kText, "Open_Share_Sheet"},
    {"com/brindlework/pellium/jni/AndroidJNI", "SaveImageToGallery", kText, "saveToGallry"},
    {"com/brindlework/pellium/jni/AndroidJNI", "vellumResumeCallback", "()V",
     "vellumResumeCallback"},
    {"org/pellium/lib/PelliumGoogleAnalytics", "setTrackerWithTrackingId", kText,
     "setTrackerWithTrackingId"},
    {"org/pellium/lib/PelliumGoogleAnalytics", "sendScreen", kText, "sendScreen"},
};

int argCount(const std::string& signature) {
    int n = 0;
    for (size_t i = 1; i < signature.size() && signature[i] != ')'; ++i) {
        ++n;
        while (signature[i] == '[') ++i;
        if (signature[i] == 'L') i = signature.find(';', i);
        if (i == std::string::npos) return -1;
    }
    return n;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file, $HOME expanded.
std::optional<std::string> picturesFromUserDirs(const std::string& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() &&
               (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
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
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link, not followed" : std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return false;
    }
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    bool ok = done == text.size();
    if (!ok) {
        why = std::strerror(errno);
        if (::ftruncate(fd, st.st_size) != 0) why += " (and part of the line stays)";
    }
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    return ok;
}

}  // namespace

bool DesktopHost::callStaticMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature,
                                   const std::vector<std::string>& args) {
    const KnownMethod* known = nullptr;
    for (const auto& m : kMethods)
        if (classPath == m.classPath && method == m.method && signature == m.signature) known = &m;
    if (!known || argCount(signature) != int(args.size())) return false;

    _calls.push_back({_clock ? _clock() : 0.0, known->call, classPath, method, signature, args});
    if (method == "sendScreen") {
        sendScreen(args[0]);
    } else if (method == "SaveImageAndroidJNI") {
        share(args[0]);
    } else if (method == "SaveImageToGallery") {
        saveToGallery(args[0]);
    } else if (method == "setTrackerWithTrackingId") {
        log("host: analytics tracker started%s", args[0].empty() ? " (no tracking id)" : "");
    } else {
        log("host: %s.%s%s", classPath.c_str(), method.c_str(),
            args.empty() ? "" : (" " + args[0]).c_str());
    }
    return true;
}

nlohmann::json DesktopHost::dumpJson() const {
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
    if (_shareDone) _shareDone();
}

std::string DesktopHost::picturesFolder() {
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv && *homeEnv ? homeEnv : ".";
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    const std::string config = configEnv && configEnv[0] == '/' ? configEnv : home + "/.config";
    if (auto dir = picturesFromUserDirs(config + "/user-dirs.dirs", home)) return *dir;
    return home + "/Pictures";
}

void DesktopHost::clearLeftovers() {
    FileUtils::removeLeftover(picturesFolder() + "/" + kGalleryTemp);
}

void DesktopHost::saveToGallery(const std::string& fileName) {
    auto from = FileUtils::shared().writableFilePath(fileName);
    if (!from) {
        log("host: refused to copy \"%s\" to the gallery: not a picture of the game's folder",
            fileName.c_str());
        return;
    }
    auto photo = savedPicture(*from, "copy to the gallery");
    if (!photo) return;
    const std::string folder = picturesFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);

    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = fs::path(fileName).stem().string();
    const std::string ext = fs::path(fileName).extension().string();
    std::string why;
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
        if (errno != EEXIST) break;
    }
    log("host: cannot copy the photo into %s: %s", folder.c_str(), why.c_str());
}

}  // namespace ww
