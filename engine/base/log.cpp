/*
 * Formats a message once, then either stores it in the hold active on the calling thread or sends
 * it to stderr, the log file and the sink, in that order. log() and logTag() both pass through
 * emit(), where that choice is made; replay() joins after it with finished text. The file object
 * carries its own mutex and running size, and moves a full file aside before the line that would
 * not fit. Captures and holds each remember what they replaced and put it back when they end.
 */
#include "engine/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace ww {
namespace {

// Built on first use, so a line logged while another file's statics are being initialised already
// finds a valid, empty sink.
LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_toStderr = true;
// The innermost hold of this thread; null means lines are written straight away.
thread_local LogHold* t_hold = nullptr;

// The log file, written one whole line per write() so that a crash loses
// nothing already logged and a line is never split.
class LogFile {
public:
    // An earlier file is closed first, so a failed open leaves no file at all rather than the old
    // one. The header counts towards the limit: with a limit of 1000 and 980 bytes already there,
    // a header of 62 bytes moves the old file aside before anything is written.
    bool open(const std::string& path, std::string& error, size_t limit) {
        std::lock_guard<std::mutex> lock(_mutex);
        closeLocked();
        _path = path;
        _limit = limit;
        if (!openLocked(false, error)) return false;
        const std::string header = beginning("log opened");
        if (full(header) && !rotateLocked(error)) return false;
        append(header);
        return true;
    }
    void close() {
        std::lock_guard<std::mutex> lock(_mutex);
        closeLocked();
    }
    void write(const char* tag, const char* text) {
        std::lock_guard<std::mutex> lock(_mutex);
        // Not opened, closed or given up: the file skips the line, and the other outputs still get
        // it.
        if (_fd < 0) return;
        writeLocked(stamp() + " [" + tag + "] " + text + "\n");
    }

private:
    static std::string stamp() {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        char text[40];
        size_t n = strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        snprintf(text + n, sizeof text - n, ".%03ld", long(now.tv_nsec / 1000000));
        return text;
    }
    static std::string beginning(const char* what) {
        return "----- " + stamp() + " " + what + " (process " + std::to_string(long(getpid())) +
               ") -----\n";
    }

    // Opens the file at _path for appending, or as a new file only (after
    // the old one was moved aside), refusing anything but a plain file of
    // its own. O_NONBLOCK keeps a pipe put there from stalling the game.
    bool openLocked(bool fresh, std::string& error) {
        // O_APPEND puts every write at the current end of the file, and O_NOFOLLOW makes a
        // symbolic link at the path fail with ELOOP. With O_EXCL, a file that has reappeared at
        // the path after the rename is refused.
        int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        if (fresh) flags |= O_EXCL;
        int fd = ::open(_path.c_str(), flags, 0600);
        if (fd < 0) {
            // ENXIO is what a pipe without a reader gives under O_NONBLOCK, and EISDIR is a
            // directory.
            error = errno == ELOOP                      ? std::string("it is a symbolic link")
                    : errno == ENXIO || errno == EISDIR ? std::string("it is not a plain file")
                                                        : std::string(std::strerror(errno));
            return false;
        }
        struct stat st {};
        // Checks the opened descriptor, not the path, so the answer is about the very file that
        // will be written. A link count other than 1 means another name leads to it.
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
            ::close(fd);
            error = S_ISREG(st.st_mode) ? "it is a second name of another file"
                                        : "it is not a plain file";
            return false;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        _fd = fd;
        // Counting goes on from the bytes of earlier runs, so the limit holds across restarts.
        _size = size_t(st.st_size);
        return true;
    }
    void closeLocked() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }
    // An empty file takes a line of any length; otherwise a line longer than the limit would
    // rotate forever. With limit 100 and size 90, a line of 10 bytes still fits and one of 11 does
    // not.
    bool full(const std::string& line) const { return _size > 0 && _size + line.size() > _limit; }
    // Moves the full file aside as <path>.1 and begins a new one; when that
    // cannot be done the file is given up, so that it never grows unbounded.
    bool rotateLocked(std::string& error) {
        // Closing first leaves _fd at -1, so if the rename or the reopening fails, later writes
        // stop at the check in write().
        closeLocked();
        const std::string older = _path + ".1";
        if (std::rename(_path.c_str(), older.c_str()) == 0) return openLocked(true, error);
        error = std::strerror(errno);
        return false;
    }
    void writeLocked(const std::string& line) {
        if (full(line)) {
            std::string error;
            if (!rotateLocked(error)) {
                // Goes directly to stderr because _mutex is held here and log() would lock it
                // again. It appears once per failure, since the file is closed by then.
                fprintf(stderr,
                        "whiskerwell: cannot start the log file %s afresh (%s); no more "
                        "lines go to it.\n",
                        _path.c_str(), error.c_str());
                return;
            }
            append(beginning("log continued"));
        }
        append(line);
    }
    void append(const std::string& line) {
        const char* at = line.data();
        size_t left = line.size();
        while (left > 0) {
            ssize_t n = ::write(_fd, at, left);
            // A signal may interrupt the call before anything is written, so it is tried again; a
            // partial write continues from where it stopped.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // a full disk: the line is lost, the game goes on
            at += n;
            left -= size_t(n);
            _size += size_t(n);
        }
    }

    std::mutex _mutex;
    std::string _path;
    size_t _limit = kLogFileLimit;
    size_t _size = 0;
    int _fd = -1;
};

LogFile& logFile() {
    static LogFile f;
    return f;
}

void write(const char* tag, const char* buf) {
    if (g_toStderr) fprintf(stderr, "[%s] %s\n", tag, buf);
    logFile().write(tag, buf);
    if (sink()) sink()(tag, buf);
}

void emit(const char* tag, const char* fmt, va_list args) {
    char buf[2048];
    // Text beyond 2047 characters is cut off; the buffer always ends with a terminator.
    vsnprintf(buf, sizeof buf, fmt, args);
    if (t_hold) {
        t_hold->keep(tag, buf);
        return;
    }
    write(tag, buf);
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit("ww", fmt, args);
    va_end(args);
}

void logTag(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    emit(tag, fmt, args);
    va_end(args);
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void setLogToStderr(bool on) {
    g_toStderr = on;
}

bool openLogFile(const std::string& path, std::string& error, size_t limit) {
    return logFile().open(path, error, limit);
}

void closeLogFile() {
    logFile().close();
}

LogCapture::LogCapture() {
    // The lambda holds this object's address and passes lines on to the sink it replaced, so
    // nested captures all see them. They must end in reverse order of creation, because each one
    // restores what it found.
    _previous = setLogSink([this](const std::string& tag, const std::string& line) {
        _lines.push_back(line);
        if (_previous) _previous(tag, line);
    });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(_previous));
}

int LogCapture::count(const std::string& needle) const {
    int n = 0;
    for (const auto& l : _lines)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

// Holds nest like a stack: the newest takes the lines, and its end hands the thread back to the
// outer one. A hold must therefore end on the thread that created it.
LogHold::LogHold() : _outer(t_hold) {
    t_hold = this;
}

LogHold::~LogHold() {
    t_hold = _outer;
}

std::vector<LogHold::Line> LogHold::take() {
    std::vector<Line> lines;
    // The swap leaves the hold empty and still active, so a line is never taken twice.
    lines.swap(_lines);
    return lines;
}

void LogHold::replay(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        // Under a hold on the calling thread the lines move into that hold instead. The text is
        // already formatted, so a % in it is plain text here.
        if (t_hold)
            t_hold->keep(l.tag.c_str(), l.text.c_str());
        else
            write(l.tag.c_str(), l.text.c_str());
    }
}

}  // namespace ww
