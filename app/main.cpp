// whiskerwell: the game in a window, or headless from a script.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/driver.h"
#include "app/options.h"
#include "app/progress.h"
#include "app/recorder.h"
#include "app/script.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/headless.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/file_utils.h"
#include "host/desktop_host.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "host/web_host.h"
#endif
#include "activities/HitAreaOverlay.h"
#include "shell/AppShell.h"
#include "shell/Globals.h"
#include "shell/platform_entry.h"

namespace fs = std::filesystem;
using namespace ww;

// The installed resources' folder, from the program's folder (the build
// names it from the install layout).
#ifndef WW_INSTALLED_DATA
#define WW_INSTALLED_DATA "../share/whiskerwell"
#endif

namespace {

// The window's title, on the desktop and in the headless run.
constexpr const char* kWindowTitle = "Whiskerwell";

#ifndef __EMSCRIPTEN__
// The development log's file in the data folder.
constexpr const char* kLogFileName = "whiskerwell.log";
#endif

std::string programFolder();

// How to see the game without a display: the installed tour (beside the
// installed resources) when there is one, else the source folder's.
std::string tourHint() {
    std::error_code ec;
    const fs::path installed =
        (fs::path(programFolder()) / WW_INSTALLED_DATA / "tour.txt").lexically_normal();
    std::string hint = "To see the game without a display, run the headless tour:\n";
    if (fs::is_regular_file(installed, ec))
        return hint + "    whiskerwell --headless --script " + installed.string() +
               "\n(its screenshots land in tour/ under the current folder)\n";
    return hint +
           "    ./play            (from the source folder; prints where the screenshots are)\n"
           "or  whiskerwell --headless --script tests/tour.txt\n";
}

#ifdef __EMSCRIPTEN__
// In the browser: the packaged resources, and the folder the page keeps in
// IndexedDB (mounted and read back before the game starts).
constexpr const char* kWebResources = "/Resources";
constexpr const char* kWebData = "/data";

// The running screen's name on the canvas (data-scene), for the page's tests.
void showSceneName() {
    static std::string shown;
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(running)) running = t->getInScene();
    std::string name;
    if (running)
        for (Node* child : running->getChildren())
            if (!child->className().empty()) {
                name = child->className();
                break;
            }
    if (name == shown) return;
    shown = name;
    EM_ASM(
        {
            if (Module.canvas) Module.canvas.dataset.scene = UTF8ToString($0);
        },
        name.c_str());
}
#endif

// Linux keeps a link to the running program at /proc/self/exe. Where it cannot be read, the
// current folder stands in.
std::string programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

// Where the game's pictures, sounds and animations are: --resources, else
// Resources/ next to the program, else the installed ones (the shared-data
// folder beside the program's folder), else, for a program run from its
// build folder, the source tree's. Empty when there are none; `looked`
// then says where they were looked for.
std::string resourceFolder(const app::Options& o, std::string& looked) {
    if (!o.resources.empty()) {
        std::error_code ec;
        looked = o.resources;
        return fs::is_directory(o.resources, ec) ? o.resources : std::string();
    }
#ifdef __EMSCRIPTEN__
    return kWebResources;
#endif
    const fs::path program = programFolder();
    std::vector<fs::path> candidates = {
        program / "Resources", (program / WW_INSTALLED_DATA / "Resources").lexically_normal()};
#ifdef WW_SOURCE_RESOURCES
    candidates.push_back(WW_SOURCE_RESOURCES);
#endif
    for (const fs::path& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c, ec)) return c.string();
        looked += (looked.empty() ? "" : ", ") + c.string();
    }
    return {};
}

// --data-dir, else the per-user folder SDL names for the game.
std::string dataFolder(const app::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
#ifdef __EMSCRIPTEN__
    return kWebData;
#endif
    // SDL allocates the returned string, so it is copied before SDL_free. A null result falls
    // through to a folder under the current one.
    if (char* pref = SDL_GetPrefPath("", "whiskerwell")) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    return "./whiskerwell-data";
}

// Ctrl+C or a polite kill ends the window's loop or the headless run between
// frames, so a recording is closed; the flag holds the signal's number.
volatile std::sig_atomic_t g_stopRequested = 0;
void requestStop(int sig) {
    g_stopRequested = sig;
}

#ifdef WW_TEST_SEAMS
// The kill test's seam: WHISKERWELL_TEST_WRITE_PAUSE="SECONDS:NAME" stops
// every write whose temporary file's name holds NAME halfway for SECONDS.
void pauseWritesForTests() {
    const char* knob = std::getenv("WHISKERWELL_TEST_WRITE_PAUSE");
    if (!knob || !*knob) return;
    char* end = nullptr;
    const double seconds = std::strtod(knob, &end);
    if (end == knob || *end != ':' || !(seconds > 0 && seconds <= 60)) {
        std::cerr << "whiskerwell: WHISKERWELL_TEST_WRITE_PAUSE is SECONDS:NAME, not " << knob
                  << "\n";
        return;
    }
    FileUtils::setWritePauseForTests(end + 1, seconds);
}

// The captions' seam: WHISKERWELL_TEST_VOCAL_SWITCH=off starts the game with
// the home screen's vocal switch off, as if it had been tapped before the
// first frame, so that any script plays with the voice lines muted.
void vocalSwitchForTests() {
    const char* knob = std::getenv("WHISKERWELL_TEST_VOCAL_SWITCH");
    if (!knob || std::string(knob) != "off") return;
    effects = 0;
    AudioEngine::shared().setEffectsVolume(0.0f);
}
#endif

bool haveDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return std::string(driver) != "offscreen" && std::string(driver) != "dummy";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Reads the whole input before anything is parsed. An empty file is a success with empty text;
// false means that the file could not be opened.
bool readScript(const std::string& name, std::string& text) {
    std::stringstream s;
    if (name == "-") {
        s << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) return false;
        s << in.rdbuf();
    }
    text = s.str();
    return true;
}

// Records a session as the driver's script: touches and the back key where
// they enter the director (from the window or from a script alike), going to
// the background and coming back from the window's events.
void recordInput(app::Recorder& recorder, const Director::InputEvent& e) {
    if (e.isKey) {
        // Only the press is written, since the driver's back command produces both press and
        // release. Recording the release too would double the key on replay.
        if (e.key == KeyCode::BACK && e.pressed) recorder.backKey();
        return;
    }
    // Any phase other than Began and Moved is written as an up, so a touch that ends in another
    // way is still closed in the script.
    const script::Op op = e.phase == TouchPhase::Began   ? script::Op::Down
                          : e.phase == TouchPhase::Moved ? script::Op::Move
                                                         : script::Op::Up;
    recorder.touch(op, e.point.x, e.point.y);
}

// Turns window events into background and foreground commands. Several kinds of event can announce
// the same change, so each counts only if it differs from the application's present state: leaving
// while in the foreground, returning while in the background.
struct WindowRecording {
    app::Recorder& recorder;
    Application& app;

    void onEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_APP_WILLENTERBACKGROUND:
                if (!app.isInBackground()) recorder.background();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (app.isInBackground()) recorder.foreground();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !app.isInBackground())
                    recorder.background();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && app.isInBackground())
                    recorder.foreground();
                break;
            default:
                break;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A terminal or pipe closed by its reader: printing fails, the game goes on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    app::Options options;
    std::string error;
    if (!app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "whiskerwell: " << error << "\n\n" << app::usageText();
        return 2;
    }
    if (options.help) {
        std::cout << app::usageText();
        return 0;
    }

    // The script is read and checked whole before the game starts.
    script::Script script;
    if (!options.script.empty()) {
        std::string text;
        if (!readScript(options.script, text)) {
            std::cerr << "whiskerwell: cannot read the script " << options.script << "\n";
            return 2;
        }
        script = script::parse(text);
        for (const auto& e : script.errors)
            std::cerr << options.script << ":" << e.line << ": " << e.message << "\n";
        if (!script.errors.empty()) return 2;
    }

    if (!options.headless && !haveDisplay()) {
        std::cerr << "whiskerwell: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), "
                     "so the window "
                     "cannot open.\n"
                  << tourHint();
        return 1;
    }
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    if (options.seed)
        Random::shared().seed(*options.seed);
    else
        Random::shared().seedFromClock();

    std::string looked;
    const std::string resources = resourceFolder(options, looked);
    if (resources.empty()) {
        if (!options.resources.empty()) {
            std::cerr << "whiskerwell: --resources " << options.resources << ": no such folder\n";
            return 2;
        }
        std::cerr << "whiskerwell: the game's pictures and sounds are missing (looked in " << looked
                  << "). Install the game again, or name their folder with --resources DIR.\n";
        return 1;
    }
    FileUtils::shared().setResourceRoot(resources);
    FileUtils::shared().setWritablePath(dataFolder(options));
#ifdef WW_TEST_SEAMS
    pauseWritesForTests();
    vocalSwitchForTests();
#endif
#ifndef __EMSCRIPTEN__
    // The development log is kept in the data folder; the terminal shows it
    // only with --verbose. (In the browser it stays on the page's console.)
    setLogToStderr(options.verbose);
    std::string logPath = FileUtils::shared().writablePath() + kLogFileName;
    std::string logError;
    if (!openLogFile(logPath, logError)) {
        std::cerr << "whiskerwell: cannot write the log file " << logPath << " (" << logError
                  << "); the game goes on without it.\n";
        logPath.clear();
    }
#else
    const std::string logPath;
#endif
    logTag("app", "resources in %s, data in %s", resources.c_str(),
           FileUtils::shared().writablePath().c_str());
    if (options.trackingId) AppShell::setTrackingId(*options.trackingId);
    if (options.debugBoxes) {
        SkeletonAnimation::setDebugBoundingBoxesForAll(true);
        HitAreaOverlay::setEnabled(true);
    }

    // Opened first, so that the launch's log lines are in it too.
    static app::Progress progress;
    if (!options.progress.empty()) {
        if (!progress.open(options.progress)) {
            std::cerr << "whiskerwell: cannot write the progress file " << options.progress << "\n";
            return 2;
        }
        setLogSink([](const std::string& tag, const std::string& line) {
            progress.logLine(tag, line, Director::getInstance()->getTotalFrames());
        });
        progress.command(0, 0);
    }

    app::Recorder recorder;
    if (!options.record.empty() && !recorder.open(options.record)) {
        std::cerr << "whiskerwell: cannot write the recording " << options.record << "\n";
        return 2;
    }

#ifdef __EMSCRIPTEN__
    WebHost host;
#else
    DesktopHost host;
#endif
    host.setClock([] { return Director::getInstance()->gameTime(); });
    host.setShareDone(
        [] { Java_com_brindlework_pellium_jni_AndroidJNI_saveShareCallback(nullptr, nullptr); });
    setHostBridge(&host);
#ifndef __EMSCRIPTEN__
    // A gallery copy a kill cut short (the game clears its own folder at launch).
    DesktopHost::clearLeftovers();
#endif

    AudioEngine::shared().setClock([] { return Director::getInstance()->gameTime(); });
    // With no sound device the engine mixes on SDL's dummy driver: say so,
    // unless that driver is what was asked for.
    const bool mixed = AudioEngine::shared().open();
    const char* driver = SDL_GetCurrentAudioDriver();
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    if (!options.headless && (!mixed || !driver || std::string(driver) == "dummy") &&
        !(asked && std::string(asked) == "dummy"))
        std::cerr
            << "whiskerwell: no sound device could be opened; the game plays without sound.\n";

    AppDelegate* shell = whiskerwell_app_init();
    if (!shell) return 1;
    auto observeInput = [&recorder] {
        if (recorder.isOpen())
            Director::getInstance()->setInputObserver(
                [&recorder](const Director::InputEvent& e) { recordInput(recorder, e); });
    };

    int code = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    if (options.headless) {
        HeadlessLoop loop(kWindowTitle);
        loop.open(*shell);
        observeInput();
        if (!loop.launch(*shell)) return 1;
        app::Driver driver(*shell, loop, host, recorder.isOpen() ? &recorder : nullptr);
        driver.setStopFlag(&g_stopRequested);
        if (progress.isOpen()) driver.setProgress(&progress);
        driver.setDrawEvery(options.drawEvery);
        code = driver.run(script, options.script, std::cout, std::cerr);
        recorder.close();
        Director::getInstance()->reset();
        loop.close();
    } else {
        ApplicationConfig config;
        config.title = kWindowTitle;
        Application application(*shell, config);
        WindowRecording recording{recorder, application};
        observeInput();
        if (recorder.isOpen()) {
            application.setEventHook([&](const SDL_Event& e) {
                recording.onEvent(e);
                return false;
            });
        }
        application.setAfterFrame([&](float) {
#ifdef __EMSCRIPTEN__
            showSceneName();
#endif
            if (recorder.isOpen()) recorder.frame();
            if (g_stopRequested) Director::getInstance()->end();
        });
        code = application.run();
        recorder.close();
        if (code != 0) {
            std::cerr << "whiskerwell: the window could not be opened";
            if (!logPath.empty()) std::cerr << " (the log file " << logPath << " says why)";
            std::cerr << ".\n" << tourHint();
        }
        Director::getInstance()->reset();
    }
    AudioEngine::shared().close();
    setHostBridge(nullptr);
    if (progress.isOpen()) setLogSink(nullptr);
    closeLogFile();
    return code;
}
