#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>

namespace ww {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}
bool g_toStderr = true;
thread_local LogHold* t_hold = nullptr;

void write(const char* tag, const char* buf) {
    if (g_toStderr) fprintf(stderr, "[%s] %s\n", tag, buf);
    if (sink()) sink()(tag, buf);
}

void emit(const char* tag, const char* fmt, va_list args) {
    char buf[2048];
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

LogCapture::LogCapture() {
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

LogHold::LogHold() : _outer(t_hold) {
    t_hold = this;
}

LogHold::~LogHold() {
    t_hold = _outer;
}

std::vector<LogHold::Line> LogHold::take() {
    std::vector<Line> lines;
    lines.swap(_lines);
    return lines;
}

void LogHold::replay(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        if (t_hold)
            t_hold->keep(l.tag.c_str(), l.text.c_str());
        else
            write(l.tag.c_str(), l.text.c_str());
    }
}

}  // namespace ww
