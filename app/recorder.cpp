/*
 * Writes input as script lines and turns the frames between them into waits. frame() only counts;
 * the count is written out when the next command arrives or the file closes, and each command is
 * flushed at once.
 */
#include "app/recorder.h"

namespace ww::app {

Recorder::~Recorder() {
    close();
}

bool Recorder::open(const std::string& path) {
    close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) return false;
    std::fputs(
        "# Whiskerwell session, recorded; replay with: whiskerwell --headless --script FILE --seed "
        "N\n",
        _file);
    std::fflush(_file);
    return true;
}

void Recorder::close() {
    if (!_file) return;
    // Frames after the last input still need a wait, or the replay would end early.
    if (_pendingFrames > 0) {
        std::fprintf(_file, "%s\n",
                     script::format({script::Op::Wait, 0, {_pendingFrames / 60.0}, ""}).c_str());
        _pendingFrames = 0;
    }
    std::fclose(_file);
    _file = nullptr;
}

void Recorder::frame() {
    // A tap followed by 31 frames gives "wait 0.5": the first frame belongs to the tap, the other
    // 30 are 30 / 60 s.
    if (_owed)
        _owed = false;
    else
        ++_pendingFrames;
}

void Recorder::write(const script::Command& c, bool impliesFrame) {
    if (!_file) return;
    if (_pendingFrames > 0)
        std::fprintf(_file, "%s\n",
                     script::format({script::Op::Wait, 0, {_pendingFrames / 60.0}, ""}).c_str());
    _pendingFrames = 0;
    std::fprintf(_file, "%s\n", script::format(c).c_str());
    std::fflush(_file);
    _owed = impliesFrame;
}

void Recorder::touch(script::Op op, double x, double y) {
    write({op, 0, {x, y}, ""}, true);
}
void Recorder::backKey() {
    write({script::Op::KeyBack, 0, {}, ""}, true);
}
void Recorder::background() {
    write({script::Op::Background, 0, {}, ""}, false);
}
void Recorder::foreground() {
    write({script::Op::Foreground, 0, {}, ""}, false);
}

}  // namespace ww::app
