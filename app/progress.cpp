/*
 * Writes a run's progress records straight to a file descriptor, with no buffer in the process.
 * The public methods build one line each and hand it to write(), while command() also remembers
 * the script line that later records carry. command() and frame() share the time of the last beat,
 * so a new command restarts the wait for the next timed one.
 */
#include "app/progress.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/audio/audio_engine.h"
#include "engine/render/texture_cache.h"

// On a sanitizer build the allocator counts what is in use; malloc's own
// figures see only the sanitizer's pools.
#if !defined(__EMSCRIPTEN__)
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
#endif

namespace ww::app {

Progress::~Progress() {
    close();
}

bool Progress::open(const std::string& path) {
    close();
    _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    // Starts the interval now, so that frame() does not beat at once on a time left from before.
    _lastBeat = std::chrono::steady_clock::now();
    return _fd >= 0;
}

void Progress::close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

void Progress::write(const std::string& record) {
    // Without an open file each record is dropped, so callers need not test isOpen().
    if (_fd < 0) return;
    const char* p = record.data();
    size_t left = record.size();
    while (left > 0) {
        ssize_t n = ::write(_fd, p, left);
        // A signal may interrupt the call before it writes anything, and a write may take only
        // part of the record; both go round again. Other failures drop the rest silently.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= size_t(n);
    }
}

void Progress::beat(unsigned frame) {
    _lastBeat = std::chrono::steady_clock::now();
    write("beat " + std::to_string(frame) + " " + std::to_string(_line) + "\n");
}

void Progress::command(int line, unsigned frame) {
    _line = line;
    beat(frame);
}

void Progress::frame(unsigned frame) {
    if (std::chrono::steady_clock::now() - _lastBeat >= std::chrono::milliseconds(100)) beat(frame);
}

void Progress::scene(const std::string& name, unsigned frame) {
    // An empty name becomes "-" so that the number of fields on the line stays the same.
    write("scene " + (name.empty() ? std::string("-") : name) + " " + std::to_string(frame) + " " +
          std::to_string(_line) + " " + std::to_string(heapBytes()) + " " +
          std::to_string(cachedBytes()) + " " + std::to_string(residentBytes()) + "\n");
}

void Progress::logLine(const std::string& tag, const std::string& text, unsigned frame) {
    // A line break inside the text would look like the start of another record.
    std::string flat = text;
    for (char& c : flat)
        if (c == '\n' || c == '\r') c = ' ';
    write("log " + std::to_string(frame) + " " + std::to_string(_line) + " " +
          (tag.empty() ? "-" : tag) + " " + flat + "\n");
}

void Progress::end(unsigned frame) {
    write("end " + std::to_string(frame) + "\n");
}

size_t Progress::heapBytes() {
#if !defined(__EMSCRIPTEN__)
    // The symbol is weak: its address is null when no sanitizer is linked in.
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
#endif
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps on their own are counted in hblkhd, not in uordblks.
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

size_t Progress::residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The first two fields are total and resident size, both in pages.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return size_t(resident) * size_t(sysconf(_SC_PAGESIZE));
}

size_t Progress::cachedBytes() {
    return TextureCache::shared().unusedBytes() + AudioEngine::shared().decodedBytes();
}

}  // namespace ww::app
