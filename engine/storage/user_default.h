#pragma once
// The settings store: a few typed keys (bool, int, text) kept as one JSON
// object in the writable folder and shared with the host. Writes stay in
// memory until flush(), which replaces the file atomically (temporary file,
// sync, rename), so a crash never leaves half a store behind. A store that
// cannot be read or parsed is moved aside with a ".bad" suffix, logged once,
// and the game goes on with defaults; a single value of another kind (a
// fraction, null, a list) reads as absent and the other keys stay. The
// writer keeps to the reader's size limit: what it writes always loads again.
#include <nlohmann/json.hpp>
#include <string>

namespace ww {

class UserDefault {
public:
    static UserDefault* getInstance();

    // A missing key, or one holding another kind of value, reads as the default.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = {});

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the store to disk; false (with a log line) when it cannot, or
    // when the store grew past what may be read back (the file then keeps
    // what it had). A file that already holds exactly what would be written
    // is left alone.
    bool flush();

    // Every key with its value, types kept (for the headless dump).
    nlohmann::json toJson();
    // The file the store lives in: "UserDefault.json" in the writable folder.
    std::string filePath() const;
    // Forgets what is in memory; the next access reads the file again, as a
    // new process would.
    void reload();

    static constexpr const char* kFileName = "UserDefault.json";

private:
    UserDefault() = default;
    // Loads the file when not loaded yet or when the writable folder moved.
    void ensureLoaded();

    nlohmann::json _values = nlohmann::json::object();
    std::string _loadedFrom;
    bool _loaded = false;
};

}  // namespace ww
