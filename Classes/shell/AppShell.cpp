#include "shell/AppShell.h"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_default.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/ParentSettings.h"
#include "shell/PlayTimeReminder.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"

using namespace ww;

namespace {

AppShell* g_shell = nullptr;
std::optional<std::string> g_trackingId;

// The store is shared with the host, so the reset range comes from outside:
// keys 1000 up to "SpineResetData", but never more than this many (a huge
// value would otherwise keep the launch busy for hours).
constexpr int kMaxSpineResetKeys = 100;

// The files the game writes in the writable folder: the settings, the home
// screen's shared picture and the dress-up photo.
const std::vector<std::string> kSavedFiles = {ww::UserDefault::kFileName, "Image_Save.png",
                                              "MyImage.png"};

}  // namespace

AppShell::AppShell() {
    g_shell = this;
}

AppShell::~AppShell() {
    if (g_shell == this) g_shell = nullptr;
}

AppShell* AppShell::getInstance() {
    return g_shell;
}

void AppShell::setTrackingId(const std::string& id) {
    g_trackingId = id;
}

std::string AppShell::trackingId() {
    if (g_trackingId) return *g_trackingId;
    const char* env = std::getenv(kTrackingIdVariable);
    return env ? env : "";
}

void AppShell::resetSpineData() {
    UserDefault* store = UserDefault::getInstance();
    for (int i = 1000; i <= store->getIntegerForKey("SpineResetData", 0); ++i) {
        if (i >= 1000 + kMaxSpineResetKeys) {
            log("SpineResetData %d is out of range; reset the first %d keys only",
                store->getIntegerForKey("SpineResetData", 0), kMaxSpineResetKeys);
            break;
        }
        const std::string name = store->getStringForKey(std::to_string(i).c_str(), "");
        // The whole text, however long the host made it: a cut key would
        // clear some other flag and leave this one set.
        store->setBoolForKey(("SpineDataFlag_" + name).c_str(), false);
        store->flush();
    }
    store->setIntegerForKey("SpineIndex", 1);
    store->flush();
    store->setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store->flush();
    store->setIntegerForKey("SpineResetData", 1000);
    store->flush();
}

bool AppShell::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // The platform loop has made the window before it calls us, so there is
    // always a view here.
    demoClass::My_LanguageCodeIs(13);
    // What a kill halfway through a write left behind goes first.
    FileUtils::shared().removeLeftoverTemporaries(kSavedFiles);
    resetSpineData();

    GoogleAnalytics::setTrackerWithTrackingId(trackingId());
    isIphone5 = true;
    I5_Width = 44;

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // 768 x 1024 stretched over the whole window, x and y independently.
    director->setDesignResolutionSize(768, 1024);

    ww::Scene* first = routes::firstScene();
    if (!first) {
        // Nothing to show: the launch fails rather than leave a blank window.
        log("The splash screen could not be made: the game cannot start");
        return false;
    }
    director->runWithScene(first);
    // What a parent set in the parents' corner: the two levels, the reminder.
    ParentSettings::applyLevels();
    PlayTimeReminder::start();
    return true;
}

void AppShell::applicationDidEnterBackground() {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("isResumeOnLangChange", false);
    store->flush();
    Director::getInstance()->pause();
    AudioEngine::shared().pauseAllEffects();
    AudioEngine::shared().pauseBackgroundMusic();
}

void AppShell::applicationWillEnterForeground() {
    UserDefault* store = UserDefault::getInstance();
    if (store->getBoolForKey("isResumeOnLangChange", false)) {
        store->setBoolForKey("isResumeOnLangChange", false);
        store->flush();
        demoClass::vellumResumeCallback();
    } else {
        store->setBoolForKey("isResumeOnLangChange", true);
        store->flush();
    }
    log("applicationWillEnterForeground");
    Director::getInstance()->resume();
    AudioEngine::shared().resumeAllEffects();
    AudioEngine::shared().resumeBackgroundMusic();
}

extern "C" ww::AppDelegate* whiskerwell_app_init() {
    logTag("main", "whiskerwell_app_init");
    if (!g_shell) new (std::nothrow) AppShell();
    return g_shell;
}
