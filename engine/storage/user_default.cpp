#include "engine/storage/user_default.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Far larger than any real store (a few dozen keys); anything bigger is damage.
constexpr std::uintmax_t kMaxStoreBytes = 256 * 1024;

// The store holds flat keys of bool, int and text; any other value (a list, a
// nested object, a fraction, null) means the file is not ours or is damaged.
bool isFlatStore(const json& j) {
    if (!j.is_object()) return false;
    for (const auto& [key, value] : j.items())
        if (!value.is_boolean() && !value.is_number_integer() && !value.is_string()) return false;
    return true;
}

// Syncs a folder so that a rename inside it survives a crash.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault store;
    return &store;
}

std::string UserDefault::filePath() const {
    return FileUtils::shared().writablePath() + kFileName;
}

void UserDefault::reload() {
    _loaded = false;
    _values = json::object();
}

void UserDefault::ensureLoaded() {
    const std::string path = filePath();
    if (_loaded && path == _loadedFrom) return;
    _loaded = true;
    _loadedFrom = path;
    _values = json::object();

    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // first launch: every key at its default

    const bool readable =
        fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= kMaxStoreBytes && !ec;
    auto bytes = readable ? FileUtils::readFile(path) : std::nullopt;
    if (bytes) {
        json parsed = json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (!parsed.is_discarded() && isFlatStore(parsed)) {
            _values = std::move(parsed);
            return;
        }
    }
    // Keep the broken file for whoever wants to look at it, and start afresh.
    const std::string aside = path + ".bad";
    fs::remove_all(aside, ec);
    fs::rename(path, aside, ec);
    log("settings store %s is unreadable or corrupt; moved it to %s and using defaults",
        path.c_str(), aside.c_str());
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (it->is_number_unsigned()) {
        // Above the signed range of the JSON number: clamp instead of wrapping.
        const auto v = it->get<std::uint64_t>();
        return v > std::uint64_t(INT_MAX) ? INT_MAX : int(v);
    }
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        if (v > INT_MAX) return INT_MAX;
        if (v < INT_MIN) return INT_MIN;
        return int(v);
    }
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    ensureLoaded();
    _values[key] = value;
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    ensureLoaded();
    _values[key] = value;
}

bool UserDefault::flush() {
    ensureLoaded();
    const std::string path = filePath();
    const std::string temp = path + ".tmp";
    const std::string text = _values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The file holds this very text already (the launch writes the same
    // keys every time): nothing to replace, and no sync to wait for.
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == text.size() && !ec) {
        auto bytes = FileUtils::readFile(path);
        if (bytes && bytes->size() == text.size() &&
            std::memcmp(bytes->data(), text.data(), text.size()) == 0)
            return true;
    }

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("settings store: cannot write %s: %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        log("settings store: cannot save %s: %s", path.c_str(), std::strerror(err));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(FileUtils::shared().writablePath());
    FileUtils::persistWritableFolder();
    return true;
}

json UserDefault::toJson() {
    ensureLoaded();
    return _values;
}

}  // namespace ww
