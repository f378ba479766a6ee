#pragma once
// The headless driver: runs a parsed script against the game on the
// headless loop, and answers what the script asks (screenshots, dumps,
// expectations).
#include <csignal>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "app/progress.h"
#include "app/recorder.h"
#include "app/script.h"

namespace ww {
class AppDelegate;
class DesktopHost;
class HeadlessLoop;
class Node;
class Scene;
}  // namespace ww

namespace ww::app {

// The running scene's main layer: the first child that has a class name;
// during a transition, that of the scene coming in.
Node* mainLayer(Scene* running);
// Its class name, or "" when there is none.
std::string sceneName();

// The running activity's pointing hand in screen points, as the dump shows
// it: {"shown": false} or {"shown": true, "kind": "tap" | "drag", "points":
// [[x, y], ...]} (a drag held at its end adds "hold": seconds); null when the
// hand is not in play (no activity, or the hand not shown by the parents'
// setting and the vocal switch).
nlohmann::json handState();

// The state dump of the headless driver. Once captions can show (or have
// shown) it adds "captions" {setting, shown, text, lines: every caption
// shown so far with its line's id, file, text, screen, from, until and
// gone ("", "line ended", "screen left", "newer line")} and "meters"
// [{name, fraction}] of the screen now.
nlohmann::json dumpState(const DesktopHost& host);
// The dump's keys of every run: time, frame, scene, nodes, audio, ...
nlohmann::json basicState(const DesktopHost& host);

class Driver {
public:
    Driver(AppDelegate& shell, HeadlessLoop& loop, const DesktopHost& host, Recorder* recorder)
        : _shell(shell), _loop(loop), _host(host), _recorder(recorder) {}

    // Runs every command; returns the exit code (0, or 1 for a failed
    // expectation, or 2 for a command that could not be carried out).
    // A stop request (SIGINT, SIGTERM) ends the run between frames with
    // 128 + the signal's number.
    int run(const script::Script& script, const std::string& scriptName, std::ostream& out,
            std::ostream& err);
    // Where the signal handler leaves the number of the signal that asks to stop.
    void setStopFlag(const volatile std::sig_atomic_t* flag) { _stop = flag; }
    // Reports frames, screens and the running line there (none by default).
    void setProgress(Progress* progress) { _progress = progress; }
    // Draws one frame in `n` (every frame by default).
    void setDrawEvery(int n) { _drawEvery = n < 1 ? 1 : n; }

private:
    bool stopRequested() const { return _stop && *_stop != 0; }
    void step(long long frames = 1);
    void touch(script::Op op, double x, double y);
    bool screenshot(const std::string& path);
    // Waits for the pointing hand and does what it shows (Step); Ended once
    // the running activity's ending has started or another screen runs;
    // NoHand, with the reason in `why`, when the hand does not show in time.
    enum class Followed { Step, Ended, NoHand };
    Followed followHand(std::string& why);

    AppDelegate& _shell;
    HeadlessLoop& _loop;
    const DesktopHost& _host;
    Recorder* _recorder;
    bool _layerSpace = false;
    size_t _soundCursor = 0;
    const volatile std::sig_atomic_t* _stop = nullptr;
    Progress* _progress = nullptr;
    int _drawEvery = 1;
    std::string _settledScene;  // the last screen reported as settled in
};

}  // namespace ww::app
