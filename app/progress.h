#pragma once
// What a headless run reports while it runs, for the random sessions that
// watch it from outside: one record a line, written at once (nothing is lost
// when the program dies).
//
//   beat FRAME LINE                 a script command starts; within a long one,
//                                   again every tenth of a second of real time
//   scene NAME FRAME LINE HEAP CACHED RESIDENT
//                                   a screen has settled in (no transition):
//                                   bytes of heap in use, of what the caches
//                                   keep by design (pictures no screen shows,
//                                   within their budget, and decoded sounds),
//                                   and of resident memory
//   log FRAME LINE TAG TEXT         an engine log line
//   end FRAME                       the script is done
//
// LINE is the script line running (0 during the launch).
#include <chrono>
#include <cstddef>
#include <string>

namespace ww::app {

class Progress {
public:
    ~Progress();
    bool open(const std::string& path);
    bool isOpen() const { return _fd >= 0; }
    void close();

    // A command starts.
    void command(int line, unsigned frame);
    // A frame was stepped; beats when a tenth of a second has passed.
    void frame(unsigned frame);
    void scene(const std::string& name, unsigned frame);
    void logLine(const std::string& tag, const std::string& text, unsigned frame);
    void end(unsigned frame);

    // Heap bytes in use (the sanitizer's count on a sanitizer build).
    static size_t heapBytes();
    static size_t residentBytes();
    // Pixel bytes of the pictures the texture cache keeps unshown, and the
    // bytes of the decoded sounds the sound engine keeps.
    static size_t cachedBytes();

private:
    void write(const std::string& record);
    void beat(unsigned frame);

    int _fd = -1;
    int _line = 0;
    std::chrono::steady_clock::time_point _lastBeat{};
};

}  // namespace ww::app
