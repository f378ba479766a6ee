#pragma once
// Writes a session's input as a script of the driver's language, waits
// included, so that it replays headless frame for frame (with the same seed).
// Each touch or key command of the language implies one frame; the frames
// between input become waits.
#include <cstdio>
#include <string>

#include "app/script.h"

namespace ww::app {

class Recorder {
public:
    ~Recorder();
    bool open(const std::string& path);
    bool isOpen() const { return _file != nullptr; }
    void close();

    // A frame was stepped.
    void frame();
    // Input, in design points of the screen.
    void touch(script::Op op, double x, double y);
    void backKey();
    void background();
    void foreground();

private:
    void write(const script::Command& c, bool impliesFrame);

    std::FILE* _file = nullptr;
    long _pendingFrames = 0;
    bool _owed = false;  // the last command's own frame has not passed yet
};

}  // namespace ww::app
