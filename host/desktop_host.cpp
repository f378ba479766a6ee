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

#include "engine/base/log.h"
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

// A picture name the game hands over must stay inside the writable folder.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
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

// Copies `from` to a new file `to`; fails rather than replace anything (errno
// EEXIST when `to` is taken). The copy is written under a hidden temporary
// name in the same folder and only then linked in as `to`, so a kill or a
// full disk never leaves a half-written photo in the gallery.
bool copyToNewFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const fs::path target(to);
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::fchmod(fd, 0644);
    char buf[65536];
    bool ok = true;
    while (ok && in) {
        in.read(buf, sizeof buf);
        std::streamsize n = in.gcount();
        for (std::streamsize done = 0; ok && done < n;) {
            ssize_t w = ::write(fd, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
    }
    ok = !in.bad() && ::fsync(fd) == 0 && ok;
    ok = (::close(fd) == 0) && ok;
    // link() never replaces an existing file.
    ok = ok && ::link(temp.c_str(), to.c_str()) == 0;
    const int err = errno;
    ::unlink(temp.c_str());
    errno = err;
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
    std::ofstream out(analyticsFilePath(), std::ios::app);
    out << name << '\n';
    if (!out) log("host: cannot write the analytics file %s", analyticsFilePath().c_str());
}

void DesktopHost::share(const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        log("host: refused to share \"%s\": not a picture of the game's folder", fileName.c_str());
        return;
    }
    const std::string path = FileUtils::shared().writablePath() + fileName;
    if (FileUtils::fileExists(path)) {
        std::printf("Shared picture saved at %s\n", path.c_str());
        std::fflush(stdout);
        log("host: shared picture saved at %s", path.c_str());
    } else {
        log("host: nothing to share, %s is missing", path.c_str());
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

HostBridge::PicturePlaces DesktopHost::picturePlaces() const {
    return {FileUtils::shared().writablePath(), picturesFolder()};
}

void DesktopHost::saveToGallery(const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        log("host: refused to copy \"%s\" to the gallery: not a picture of the game's folder",
            fileName.c_str());
        return;
    }
    const std::string from = FileUtils::shared().writablePath() + fileName;
    if (!FileUtils::fileExists(from)) {
        log("host: nothing to copy to the gallery, %s is missing", from.c_str());
        return;
    }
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
    for (int n = 1; n < 10000; ++n) {
        std::string name =
            "Whiskerwell " + stem + " " + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        std::string to = folder + "/" + name;
        if (copyToNewFile(from, to)) {
            _lastGalleryCopy = to;
            std::printf("Photo saved to %s\n", to.c_str());
            std::fflush(stdout);
            log("host: photo copied to %s", to.c_str());
            return;
        }
        if (errno != EEXIST) break;
    }
    log("host: cannot copy the photo into %s", folder.c_str());
}

}  // namespace ww
