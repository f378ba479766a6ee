// Launch, background and foreground against the real settings file, the
// desktop host and the director.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/user_default.h"
#include "host/desktop_host.h"
#include "shell/AppShell.h"
#include "shell/Globals.h"
#include "tagged_log.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own settings directory, a desktop host that records calls and a reset
// director, so that a launch can be judged by what the store holds on disk, which host methods
// were called and what state the director is in.
class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ww::setLogToStderr(false);
        dir = wwtest::freshTestDir("ww-shell");
        ww::FileUtils::shared().setResourceRoot(WW_RESOURCES_DIR);
        ww::FileUtils::shared().setWritablePath(dir.string());
        // Comes after the writable path is set, so that the values are read from this test's
        // directory and those held in memory are dropped.
        ww::UserDefault::getInstance()->reload();
        director()->reset();
        previous = ww::setHostBridge(&host);
        // Globals that a launch writes; cleared so that the values checked after it cannot be left
        // from an earlier test.
        isIphone5 = false;
        I5_Width = 0;
    }
    void TearDown() override {
        director()->reset();
        // The bridge is global and the host is a member of the fixture, so the old bridge must
        // return before the host is destroyed.
        ww::setHostBridge(previous);
        ww::UserDefault::getInstance()->reload();
        fs::remove_all(dir);
    }
    static ww::Director* director() { return ww::Director::getInstance(); }

    // The store as another process (or the host) finds it on disk.
    json storeOnDisk() const {
        // With exceptions off, text that does not parse gives a discarded value, which then
        // differs from the expected object.
        return json::parse(wwtest::readText(dir / ww::UserDefault::kFileName), nullptr, false);
    }
    // Writes the store as an earlier run left it; the game reads it afresh.
    void storeLeftBehind(const json& values) {
        wwtest::writeText(dir / ww::UserDefault::kFileName, values.dump());
        ww::UserDefault::getInstance()->reload();
    }
    int hostCalls(const std::string& method) const {
        int n = 0;
        for (const auto& c : host.calls()) n += c.method == method;
        return n;
    }

    AppShell shell;
    ww::DesktopHost host;
    ww::HostBridge* previous = nullptr;
    fs::path dir;
};

TEST_F(AppShellTest, FirstLaunchTellsTheHostAndResetsTheBookkeepingKeys) {
    ASSERT_TRUE(shell.applicationDidFinishLaunching());

    // The order counts as well as the calls: language first, tracker second. The size is asserted
    // so that the indexes below are valid.
    ASSERT_GE(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].method, "call_multilang");
    EXPECT_EQ(host.calls()[0].args, std::vector<std::string>{"13"});
    EXPECT_EQ(host.calls()[1].method, "setTrackerWithTrackingId");
    // The whole store is compared, so an extra key fails too. With no SpineResetData stored
    // beforehand, no flag is cleared here, unlike the second launch below.
    EXPECT_EQ(
        storeOnDisk(),
        (json{{"SpineIndex", 1}, {"IsAppOpenFirsTime_Spine", false}, {"SpineResetData", 1000}}));

    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director()->getWinSize().width, 768);
    EXPECT_EQ(director()->getWinSize().height, 1024);
    EXPECT_NE(director()->getRunningScene(), nullptr);
}

// flagsCleared holds the full keys expected to be false after the launch, whether or not the
// earlier store had them.
struct LaterLaunch {
    const char* name;
    json before;
    std::vector<std::string> flagsCleared;
};

void PrintTo(const LaterLaunch& c, std::ostream* os) {
    *os << c.name;
}

class AppShellLaterLaunchTest : public AppShellTest,
                                public ::testing::WithParamInterface<LaterLaunch> {};

TEST_P(AppShellLaterLaunchTest, ClearsTheFlagsNamedByTheStoredTexts) {
    json before = GetParam().before;
    storeLeftBehind(before);
    ASSERT_TRUE(shell.applicationDidFinishLaunching());

    // Starts from a copy of the earlier store, so keys the launch must leave alone, such as
    // isRetry, are checked as well.
    json expected = before;
    for (const auto& flag : GetParam().flagsCleared) expected[flag] = false;
    expected["SpineIndex"] = 1;
    expected["IsAppOpenFirsTime_Spine"] = false;
    expected["SpineResetData"] = 1000;
    EXPECT_EQ(storeOnDisk(), expected);
}

// The launch walks the keys from 1000 up to the stored SpineResetData, both included, and clears
// SpineDataFlag_ plus the text found under each key; a missing text leaves the bare prefix. With
// 1002, key 1000 gives SpineDataFlag_A, 1001 has no text and gives SpineDataFlag_, and 1002 gives
// SpineDataFlag_C. The huge range stops after keys 1000 to 1099, so the text under 1100 is not
// reached.
INSTANTIATE_TEST_SUITE_P(
    Launch, AppShellLaterLaunchTest,
    ::testing::Values(
        LaterLaunch{
            "secondLaunch",
            {{"SpineIndex", 1}, {"IsAppOpenFirsTime_Spine", false}, {"SpineResetData", 1000}},
            {"SpineDataFlag_"}},
        LaterLaunch{"textStoredByTheHost",
                    {{"SpineIndex", 4},
                     {"IsAppOpenFirsTime_Spine", true},
                     {"SpineResetData", 1000},
                     {"1000", "Kitty"},
                     {"SpineDataFlag_Kitty", true}},
                    {"SpineDataFlag_Kitty"}},
        LaterLaunch{"widerRangeFromTheHost",
                    {{"SpineResetData", 1002}, {"1000", "A"}, {"1002", "C"}},
                    {"SpineDataFlag_A", "SpineDataFlag_", "SpineDataFlag_C"}},
        // A value that would run for hours (or for ever, at the top of the
        // range) is cut short after a hundred keys.
        LaterLaunch{"hugeRangeFromTheHost",
                    {{"SpineResetData", 2147483647}, {"1099", "Last"}, {"1100", "Beyond"}},
                    {"SpineDataFlag_", "SpineDataFlag_Last"}},
        // The whole text makes the key, however long.
        LaterLaunch{"longTextFromTheHost",
                    {{"SpineResetData", 1000}, {"1000", std::string(300, 'k')}},
                    {"SpineDataFlag_" + std::string(300, 'k')}},
        LaterLaunch{"otherKeysKept",
                    {{"SpineResetData", 1000}, {"isRetry", true}, {"isResumeOnLangChange", true}},
                    {"SpineDataFlag_"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppShellTest, LaunchStartsTheTrackerWithTheConfiguredId) {
    setenv(AppShell::kTrackingIdVariable, "UA-from-env", 1);
    EXPECT_EQ(AppShell::trackingId(), "UA-from-env");
    AppShell::setTrackingId("UA-from-option");
    // Gone before the launch, so the variable cannot supply the id that the host receives.
    unsetenv(AppShell::kTrackingIdVariable);
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    EXPECT_EQ(host.calls()[1].args, std::vector<std::string>{"UA-from-option"});
}

TEST_F(AppShellTest, BackgroundThenForegroundLeavesTheMarkerSetWithoutResumeCallback) {
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    auto& audio = ww::AudioEngine::shared();
    audio.open();
    audio.playBackgroundMusic("main screen.mp3", true);
    // Taken as found rather than expected to be true: the test then holds where the music did not
    // start, and the foreground has to bring back the same state.
    const bool musicPlays = audio.isBackgroundMusicPlaying();

    shell.applicationDidEnterBackground();
    EXPECT_EQ(storeOnDisk()["isResumeOnLangChange"], false);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    wwtest::TaggedLog log;
    shell.applicationWillEnterForeground();
    EXPECT_EQ(storeOnDisk()["isResumeOnLangChange"], true);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(audio.isBackgroundMusicPlaying(), musicPlays);
    EXPECT_EQ(hostCalls("vellumResumeCallback"), 0);
    EXPECT_EQ(log.countContaining("applicationWillEnterForeground"), 1);
    audio.stopBackgroundMusic();
}

// The marker flips at each foreground: missing after the launch, it is set without a callback;
// found set, it is cleared and the host is called. Going to the background stores false, which is
// why the test above sees no callback.
TEST_F(AppShellTest, SecondForegroundWithoutBackgroundCallsTheHostBack) {
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    shell.applicationWillEnterForeground();
    EXPECT_EQ(storeOnDisk()["isResumeOnLangChange"], true);
    EXPECT_EQ(hostCalls("vellumResumeCallback"), 0);

    shell.applicationWillEnterForeground();
    EXPECT_EQ(storeOnDisk()["isResumeOnLangChange"], false);
    EXPECT_EQ(hostCalls("vellumResumeCallback"), 1);
}

// No launch comes first: the foreground acts on the stored marker alone.
TEST_F(AppShellTest, MarkerSetByTheHostCallsTheHostBackOnForeground) {
    storeLeftBehind({{"isResumeOnLangChange", true}});
    shell.applicationWillEnterForeground();
    EXPECT_EQ(hostCalls("vellumResumeCallback"), 1);
    EXPECT_EQ(storeOnDisk()["isResumeOnLangChange"], false);
}

TEST(AppShellLoadHook, CreatesOneShellAndLogsUnderMain) {
    wwtest::TaggedLog log;
    ww::AppDelegate* first = whiskerwell_app_init();
    ww::AppDelegate* second = whiskerwell_app_init();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, AppShell::getInstance());
    int mainLines = 0;
    for (const auto& [tag, line] : log.lines) mainLines += tag == "main";
    // One line for each call, though both return the same shell.
    EXPECT_EQ(mainLines, 2);
}
