#include "engine/storage/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"

#ifdef __EMSCRIPTEN__
// The page's side (web/library.js): copies /data to IndexedDB.
extern "C" void ww_web_persist(void);
#endif

namespace ww {

namespace fs = std::filesystem;

FileUtils& FileUtils::shared() {
    static FileUtils f;
    return f;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    _resourceRoot = dir;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::string d = dir.empty() ? "./" : dir;
    if (d.back() != '/') d += '/';
    std::error_code ec;
    fs::create_directories(d, ec);
    _writablePath = d;
}

bool FileUtils::isSafeAssetName(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    if (p.is_absolute() || name[0] == '/' || name[0] == '\\') return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return name.find('\\') == std::string::npos;
}

std::optional<std::string> FileUtils::resourcePath(const std::string& name) const {
    if (!isSafeAssetName(name)) {
        log("refused asset name outside the resource folder: \"%s\"", name.c_str());
        return std::nullopt;
    }
    return _resourceRoot + "/" + name;
}

bool FileUtils::resourceExists(const std::string& name) const {
    if (!isSafeAssetName(name)) return false;
    return fileExists(_resourceRoot + "/" + name);
}

bool FileUtils::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> FileUtils::readResource(const std::string& name) const {
    auto path = resourcePath(name);
    if (!path) return std::nullopt;
    return readFile(*path);
}

std::optional<std::string> FileUtils::readResourceText(const std::string& name) const {
    auto bytes = readResource(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::persistWritableFolder() {
#ifdef __EMSCRIPTEN__
    // Copies the memory file system's writable folder to IndexedDB in the
    // background (the page queues the copies).
    ww_web_persist();
#endif
}

}  // namespace ww
