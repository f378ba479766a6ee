#pragma once
// The engine's printf-style diagnostic log, the development log. Lines go to
// stderr (the platform log on a phone; on the desktop only with --verbose),
// to the log file in the data folder once the program opens it, and to an
// optional sink that tests and the headless run's progress file use.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ww {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logTag(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& tag, const std::string& line)>;
// Replaces the sink; returns the previous one. An empty sink means stderr only.
LogSink setLogSink(LogSink sink);
// Silences stderr (the sink and the file still receive every line); used by
// tests, and by the desktop program unless it runs with --verbose.
void setLogToStderr(bool on);

// The log file: every line from now on is appended to `path` with the date,
// the time and its tag ("2024-05-01 16:20:07.250 [ww] text"), after a line
// that marks where this run begins. The file is only ever a plain file of
// its own: a symbolic link, a second name of another file or anything but a
// plain file at `path` is refused, and a new file is readable by its owner
// only. When a line would take it past `limit` bytes, it is renamed to
// `path` + ".1" (replacing the older one) and a new file is begun, so the
// two never hold more than twice the limit. False, with the reason, when the
// file cannot be opened; the lines then go to the other outputs only.
constexpr size_t kLogFileLimit = 1024 * 1024;
bool openLogFile(const std::string& path, std::string& error, size_t limit = kLogFileLimit);
// Stops writing the log file (and closes it).
void closeLogFile();

// Collects every log line while it lives; for tests that check "logs once".
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    // Number of lines that contain `needle`.
    int count(const std::string& needle) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    LogSink _previous;
};

// Holds the lines logged on this thread while it lives, instead of writing
// them: work done on a worker thread keeps its lines, and the game's thread
// logs them when it takes the result, so every line is written once, in
// the order the game would have met it. Lines not taken when the hold ends
// are dropped with it.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    struct Line {
        std::string tag, text;
    };
    // What was held so far, taken out of the hold.
    std::vector<Line> take();
    // Logs held lines on the calling thread.
    static void replay(const std::vector<Line>& lines);
    // A line for the hold (what the log calls on this thread come to).
    void keep(const char* tag, const char* text) { _lines.push_back({tag, text}); }

private:
    std::vector<Line> _lines;
    LogHold* _outer;
};

}  // namespace ww
