/*
 * Reads assets and saved files whole, and writes files so that a crash leaves the old content or
 * the new, not a mixture. A name is first checked as text and joined to the resource or writable
 * folder; the static read and write calls then work on the full path they are given. Both write
 * calls fill a temporary file, sync it, and only then give the bytes their real name with a rename
 * or a hard link. The two folder strings live unlocked in one shared object, so set them before
 * other threads use it. Leftover temporaries should be removed before writing starts, since the
 * cleanup cannot tell an abandoned file from one still being written.
 */
#include "engine/storage/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/base/log.h"

#ifdef __EMSCRIPTEN__
// The page's side (web/library.js): copies /data to IndexedDB.
extern "C" void ww_web_persist(void);
#endif

namespace ww {

namespace fs = std::filesystem;

namespace {

// The test seam of setWritePauseForTests: set once at start-up, read by
// every write (the photo's among them, on its worker).
std::string g_pauseNamePart;
double g_pauseSeconds = 0;

void pauseIfAskedFor(const std::string& temp) {
    if (g_pauseSeconds <= 0) return;
    // Only the last path component is searched, so a folder whose name contains the part does not
    // trigger the pause.
    if (fs::path(temp).filename().string().find(g_pauseNamePart) == std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(g_pauseSeconds));
}

// write() may take fewer bytes than asked: with 10 bytes, if the first call takes 4, the next
// starts at offset 4 and asks for 6. On false, errno holds the reason, which the caller turns into
// text. Size 0 succeeds without a call.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero return sets no errno, and retrying could loop forever, so it is turned into an
        // I/O error.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Syncs a folder so that a rename or link inside it survives a crash.
void syncFolder(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare name such as "a.png" has no parent part; its folder is the current one.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the bytes into `temp`, made afresh. The exclusive create never
// opens what stands there (a link, a folder, another writer's file under
// way): the write fails instead. What a kill left there goes at the next
// launch (removeLeftoverTemporaries).
bool writeTemporary(const std::string& temp, const void* data, size_t size, std::string& why) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == EEXIST ? temp + " is in the way (not a file of the game's)"
                              : "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Split in two so the test pause falls between real writes: 5 bytes go as 2 and then 3, and 1
    // byte as 0 and then 1.
    const size_t half = size / 2;
    bool ok = writeAll(fd, bytes, half);
    if (ok) pauseIfAskedFor(temp);
    ok = ok && writeAll(fd, bytes + half, size - half) && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    // close() can still report a failed write. Its reason is kept only when nothing failed
    // earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        why = std::strerror(errno);
        ok = false;
    }
    // Reached only after the exclusive create succeeded, so the file removed is the one made here,
    // not one that already stood at that name.
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // NUL needs its own search because the literal passed to find_first_of ends at its first NUL.
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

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
    // With an error code the call does not throw. The path is stored even if the folder could not
    // be made, and later writes then report the failure.
    std::error_code ec;
    fs::create_directories(d, ec);
    _writablePath = d;
}

std::optional<std::string> FileUtils::writableFilePath(const std::string& fileName) const {
    if (!isPlainFileName(fileName)) return std::nullopt;
    return _writablePath + fileName;
}

std::optional<std::string> FileUtils::writableFileName(const std::string& path) const {
    // The prefix is compared as text: with the folder "./", "./a.png" gives "a.png", but "a.png"
    // alone gives nullopt. The size test also refuses the folder path itself.
    if (path.size() <= _writablePath.size() || path.compare(0, _writablePath.size(), _writablePath))
        return std::nullopt;
    std::string name = path.substr(_writablePath.size());
    if (!isPlainFileName(name)) return std::nullopt;
    return name;
}

bool FileUtils::isSafeAssetName(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    fs::path p(name);
    if (p.is_absolute() || name[0] == '/' || name[0] == '\\') return false;
    // Whole components are compared, so "a/../b" is refused while "a/..b" passes.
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
    // Tested here rather than through resourcePath, so asking about a refused name logs nothing.
    if (!isSafeAssetName(name)) return false;
    return fileExists(_resourceRoot + "/" + name);
}

bool FileUtils::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& path, ReadRule rule) {
    auto refuse = [&](const char* why) {
        logTag("file", "cannot read %s: %s", path.c_str(), why);
        return std::nullopt;
    };
    // Looked at before it is opened: opening a device or a pipe can block
    // or do something of its own.
    struct stat st;
    // stat() resolves links, so the link refusal below can only apply when lstat() was used.
    if ((rule.followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return refuse(std::strerror(errno));
    }
    if (S_ISLNK(st.st_mode)) return refuse("a link, not followed");
    if (S_ISDIR(st.st_mode)) return refuse("a folder, not a file");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");

    // If a pipe took the name after the check above, O_NONBLOCK keeps the open from waiting for a
    // writer, and fstat then refuses it.
    const int fd = ::open(path.c_str(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | (rule.followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return refuse(std::strerror(errno));
    // What was opened is what counts (the name may have changed meanwhile).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (uintmax_t(st.st_size) > rule.maxBytes) {
        ::close(fd);
        const std::string why = "larger than " + std::to_string(rule.maxBytes) + " bytes";
        return refuse(why.c_str());
    }
    std::vector<uint8_t> data;
    // The size is only a hint for the allocation; the loop reads to the real end, whether the file
    // shrank or grew.
    data.reserve(size_t(st.st_size));
    uint8_t buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first because close() may overwrite errno.
            const int err = errno;
            ::close(fd);
            return refuse(std::strerror(err));
        }
        if (n == 0) break;
        // Checked before the append, so the vector never holds more than maxBytes.
        if (data.size() + size_t(n) > rule.maxBytes) {  // it grew while being read
            ::close(fd);
            const std::string why = "larger than " + std::to_string(rule.maxBytes) + " bytes";
            return refuse(why.c_str());
        }
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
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

std::string FileUtils::temporaryPath(const std::string& path) {
    return path + ".tmp";
}

bool FileUtils::writeFileWhole(const std::string& path, const void* data, size_t size,
                               std::string& why) {
    const std::string temp = temporaryPath(path);
    // The data is synced before the rename; the other way round, a crash could leave the new name
    // on incomplete content.
    if (!writeTemporary(temp, data, size, why)) return false;
    // rename() replaces a link at `path` itself, never what it points to.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

// link() gives the finished file a second name, and removing `temp` then leaves only `path`. Hard
// links cannot cross file systems, which is why both names belong in one folder.
bool FileUtils::writeNewFile(const std::string& path, const std::string& temp, const void* data,
                             size_t size, std::string& why) {
    if (!writeTemporary(temp, data, size, why)) {
        if (errno == EEXIST) errno = EBUSY;  // the temporary's name is taken, not `path`
        return false;
    }
    // link() never replaces anything, not even a link.
    const bool ok = ::link(temp.c_str(), path.c_str()) == 0;
    // Kept across the unlink, which may change errno, because callers tell "already exists" from
    // other failures by it.
    const int err = errno;
    ::unlink(temp.c_str());
    if (!ok) {
        why = std::strerror(err);
        errno = err;
        return false;
    }
    syncFolder(path);
    return true;
}

void FileUtils::removeLeftover(const std::string& temp) {
    struct stat st;
    // lstat() looks at a link itself, and unlink() removes the link while its target stays.
    if (::lstat(temp.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) return;
    if (::unlink(temp.c_str()) == 0)
        logTag("file", "removed %s, left by a write that did not finish", temp.c_str());
}

// For "a.txt" in "./" this removes "./a.txt.tmp". Names that are not plain are skipped silently. A
// temporary that writeNewFile was given under another pattern needs removeLeftover with its own
// path.
void FileUtils::removeLeftoverTemporaries(const std::vector<std::string>& fileNames) const {
    for (const std::string& name : fileNames)
        if (auto path = writableFilePath(name)) removeLeftover(temporaryPath(*path));
}

// The write calls above do not call this; whoever saves must do so afterwards.
void FileUtils::persistWritableFolder() {
#ifdef __EMSCRIPTEN__
    // Copies the memory file system's writable folder to IndexedDB in the
    // background (the page queues the copies).
    ww_web_persist();
#endif
}

void FileUtils::setWritePauseForTests(const std::string& namePart, double seconds) {
    g_pauseNamePart = namePart;
    g_pauseSeconds = seconds;
}

}  // namespace ww
