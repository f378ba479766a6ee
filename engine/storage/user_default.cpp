#include "engine/storage/user_default.h"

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

// Far larger than any real store (a few dozen keys); a bigger file is
// damage. The writer holds to the same limit, so what it writes loads again.
constexpr std::uintmax_t kMaxStoreBytes = 256 * 1024;

// The values the store holds: bool, int and text.
bool isStoreValue(const json& value) {
    return value.is_boolean() || value.is_number_integer() || value.is_string();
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
        if (!parsed.is_discarded() && parsed.is_object()) {
            // A value of another kind (a fraction, null, a list, an object)
            // is not the game's: that key reads as absent, the others stay.
            std::string odd;
            for (auto it = parsed.begin(); it != parsed.end();) {
                if (isStoreValue(*it)) {
                    ++it;
                    continue;
                }
                odd += (odd.empty() ? "\"" : ", \"") + it.key() + "\" (" + it->type_name() + ")";
                it = parsed.erase(it);
            }
            if (!odd.empty())
                log("settings store %s: not a bool, number or text, read as absent: %s",
                    path.c_str(), odd.c_str());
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

    if (text.size() > kMaxStoreBytes) {
        log("settings store: not saving %s: %zu bytes, more than the %ju a store may hold to be "
            "read again; the file keeps what it had",
            path.c_str(), text.size(), kMaxStoreBytes);
        return false;
    }
    std::string why;
    if (!FileUtils::writeFileWhole(path, text.data(), text.size(), why)) {
        log("settings store: cannot save %s: %s", path.c_str(), why.c_str());
        return false;
    }
    FileUtils::persistWritableFolder();
    return true;
}

json UserDefault::toJson() {
    ensureLoaded();
    return _values;
}

}  // namespace ww
