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
#include "app/recorder.h"
#include "app/script.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/application.h"
#include "engine/platform/headless.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "host/desktop_host.h"
#include "shell/AppShell.h"
#include "shell/platform_entry.h"

namespace fs = std::filesystem;
using namespace ww;

namespace {

constexpr const char* kTourHint =
    "To see the game without a display, run the headless tour:\n"
    "    ./play            (from the source folder; prints where the screenshots are)\n"
    "or  whiskerwell --headless --script tests/tour.txt\n";

std::string programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

// --resources, else Resources/ next to the program, else the source tree's.
std::string resourceFolder(const app::Options& o) {
    if (!o.resources.empty()) return o.resources;
    std::error_code ec;
    fs::path beside = fs::path(programFolder()) / "Resources";
    if (fs::is_directory(beside, ec)) return beside.string();
    return WW_SOURCE_RESOURCES;
}

// --data-dir, else the per-user folder SDL names for the game.
std::string dataFolder(const app::Options& o) {
    if (!o.dataDir.empty()) return o.dataDir;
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
void requestStop(int sig) { g_stopRequested = sig; }

bool haveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return std::string(driver) != "offscreen" && std::string(driver) != "dummy";
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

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

// Records a session in the window as the driver's script, from the same
// events the window turns into touches and keys.
struct WindowRecording {
    app::Recorder& recorder;
    Application& app;
    bool mouseDown = false;
    long long finger = -1;

    void onEvent(const SDL_Event& e) {
        Director* d = Director::getInstance();
        auto touch = [&](script::Op op, float wx, float wy) {
            Vec2 p = d->convertToGL(Vec2(wx, wy));
            recorder.touch(op, p.x, p.y);
        };
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (mouseDown || finger >= 0) break;
                mouseDown = true;
                touch(script::Op::Down, float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                touch(script::Op::Move, float(e.motion.x), float(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                mouseDown = false;
                touch(script::Op::Up, float(e.button.x), float(e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                long long id = (long long)e.tfinger.fingerId;
                if (e.type == SDL_FINGERDOWN) {
                    if (finger >= 0 || mouseDown) break;
                    finger = id;
                } else if (id != finger) {
                    break;
                }
                Size frame = d->getFrameSize();
                script::Op op = e.type == SDL_FINGERDOWN ? script::Op::Down
                                : e.type == SDL_FINGERUP ? script::Op::Up
                                                         : script::Op::Move;
                if (e.type == SDL_FINGERUP) finger = -1;
                touch(op, e.tfinger.x * frame.width, e.tfinger.y * frame.height);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    recorder.backKey();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!app.isInBackground()) recorder.background();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (app.isInBackground()) recorder.foreground();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !app.isInBackground()) recorder.background();
                if (e.window.event == SDL_WINDOWEVENT_RESTORED && app.isInBackground()) recorder.foreground();
                break;
            default: break;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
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
        for (const auto& e : script.errors) std::cerr << options.script << ":" << e.line << ": " << e.message << "\n";
        if (!script.errors.empty()) return 2;
    }

    if (!options.headless && !haveDisplay()) {
        std::cerr << "whiskerwell: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window "
                     "cannot open.\n"
                  << kTourHint;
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

    FileUtils::shared().setResourceRoot(resourceFolder(options));
    FileUtils::shared().setWritablePath(dataFolder(options));
    if (options.trackingId) AppShell::setTrackingId(*options.trackingId);

    app::Recorder recorder;
    if (!options.record.empty() && !recorder.open(options.record)) {
        std::cerr << "whiskerwell: cannot write the recording " << options.record << "\n";
        return 2;
    }

    DesktopHost host;
    host.setClock([] { return Director::getInstance()->gameTime(); });
    host.setShareDone([] { Java_com_brindlework_pellium_jni_AndroidJNI_saveShareCallback(nullptr, nullptr); });
    setHostBridge(&host);

    AudioEngine::shared().setClock([] { return Director::getInstance()->gameTime(); });
    AudioEngine::shared().open();

    AppDelegate* shell = whiskerwell_app_init();
    if (!shell) return 1;

    int code = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    if (options.headless) {
        HeadlessLoop loop;
        loop.open(*shell);
        if (!loop.launch(*shell)) return 1;
        app::Driver driver(*shell, loop, host, recorder.isOpen() ? &recorder : nullptr);
        driver.setStopFlag(&g_stopRequested);
        code = driver.run(script, options.script, std::cout, std::cerr);
        recorder.close();
        Director::getInstance()->reset();
        loop.close();
    } else {
        Application application(*shell);
        WindowRecording recording{recorder, application};
        if (recorder.isOpen()) {
            application.setEventHook([&](const SDL_Event& e) {
                recording.onEvent(e);
                return false;
            });
        }
        application.setAfterFrame([&](float) {
            if (recorder.isOpen()) recorder.frame();
            if (g_stopRequested) Director::getInstance()->end();
        });
        code = application.run();
        recorder.close();
        if (code != 0) std::cerr << "whiskerwell: the window could not be opened.\n" << kTourHint;
        Director::getInstance()->reset();
    }
    AudioEngine::shared().close();
    setHostBridge(nullptr);
    return code;
}
