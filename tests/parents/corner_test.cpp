// The parents' corner over the home screen: it holds every touch and the back
// key while open, each control keeps its setting and shows it, the levels
// reach the mixer under the switches, the settings survive a restart and a
// corrupt settings file as the rest of the store does, and the photos' folders
// are the ones the desktop host writes to.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/storage/user_default.h"
#include "host/desktop_host.h"
#include "parents_fixture.h"
#include "shell/AppShell.h"

namespace wwtest {
namespace {

using ww::Vec2;
using Row = ParentsCorner::Row;
using Level = ParentsCorner::Level;
using Show = ParentSettings::Show;

TEST_F(ParentsTest, WhileTheCornerIsOpenTheHomeScreenTakesNoTouchAndNoKey) {
    MainScreen* home = openHome();
    ParentsCorner* c = openCorner();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(playsOf("pop up Window open.mp3"), 1);
    tapOn(home->playSign());
    tapOn(home->soundButton());
    tapIn(home, Vec2(519, 167));  // the kitten
    advance(2.0);
    EXPECT_EQ(runningClass(), "MainScreen");
    EXPECT_EQ(music, 1);
    EXPECT_EQ(playsOf("particle 1.mp3") + playsOf("Cat_Tap.mp3"), 0);

    keyBack();
    EXPECT_EQ(corner(), nullptr) << "the back key closes the corner";
    EXPECT_EQ(hostCallCount(ww::HostCall::ActivityInstance), 0) << "and only that";
    keyBack();
    EXPECT_EQ(hostCallCount(ww::HostCall::ActivityInstance), 1) << "then it is the home screen's again";

    c = openCorner();
    tapOn(c->closeButton());
    EXPECT_EQ(corner(), nullptr) << "the tick closes it too";
}

struct ChoiceCase {
    const char* what;
    Row row;
    int index;
    std::function<bool()> kept;
};

TEST_F(ParentsTest, EachChoiceIsKeptAtOnceAndShown) {
    const ChoiceCase cases[] = {
        {"captions always", Row::Captions, 1,
         [] { return ParentSettings::captions() == Show::Always; }},
        {"captions never", Row::Captions, 2,
         [] { return ParentSettings::captions() == Show::Never; }},
        {"the hand never", Row::Hand, 2, [] { return ParentSettings::hand() == Show::Never; }},
        {"the hand always", Row::Hand, 1, [] { return ParentSettings::hand() == Show::Always; }},
        {"gentle mode on", Row::Gentle, 1, [] { return ParentSettings::gentleMode(); }},
        {"gentle mode off again", Row::Gentle, 0, [] { return !ParentSettings::gentleMode(); }},
        {"45 minutes of play", Row::PlayTime, 3,
         [] { return ParentSettings::playTimeMinutes() == 45; }},
        {"15 minutes of play", Row::PlayTime, 1,
         [] { return ParentSettings::playTimeMinutes() == 15; }},
    };
    openHome();
    ParentsCorner* c = openCorner();
    ASSERT_NE(c, nullptr);
    for (const Row row : {Row::Captions, Row::Hand, Row::Gentle, Row::PlayTime})
        EXPECT_EQ(c->chosen(row), 0) << "the defaults are shown chosen";
    for (const ChoiceCase& k : cases) {
        SCOPED_TRACE(k.what);
        tapOn(c->choice(k.row, k.index));
        EXPECT_TRUE(k.kept());
        EXPECT_EQ(c->chosen(k.row), k.index);
        ww::UserDefault::getInstance()->reload();  // as the next launch reads it
        EXPECT_TRUE(k.kept());
    }
    // Closed and opened again, the corner shows what is kept.
    tapOn(c->closeButton());
    c = openCorner();
    EXPECT_EQ(c->chosen(Row::Captions), 2);
    EXPECT_EQ(c->chosen(Row::Hand), 1);
    EXPECT_EQ(c->chosen(Row::Gentle), 0);
    EXPECT_EQ(c->chosen(Row::PlayTime), 1);
}

TEST_F(ParentsTest, TheLevelsReachTheMixerAndTheSwitchesStillWorkOnTop) {
    MainScreen* home = openHome();
    ParentsCorner* c = openCorner();
    ww::AudioEngine& audio = ww::AudioEngine::shared();
    ASSERT_NE(audio.mixer(), nullptr);
    for (int k = 0; k < 3; ++k) tapOn(c->minus(Level::Music));
    EXPECT_EQ(ParentSettings::musicLevel(), 70);
    EXPECT_FLOAT_EQ(audio.mixer()->musicLevel(), 0.7f);
    EXPECT_FLOAT_EQ(c->levelFill(Level::Music)->getPercentage(), 70);
    for (int k = 0; k < 12; ++k) tapOn(c->minus(Level::Voice));
    EXPECT_EQ(ParentSettings::voiceLevel(), 0) << "no lower than silence";
    EXPECT_FLOAT_EQ(audio.mixer()->voicesLevel(), 0.0f);
    EXPECT_EQ(playsOf("lovely.mp3"), 12) << "a line to hear each new voice level by";
    tapOn(c->plus(Level::Voice));
    EXPECT_FLOAT_EQ(audio.mixer()->voicesLevel(), 0.1f);
    for (int k = 0; k < 5; ++k) tapOn(c->plus(Level::Music));
    EXPECT_EQ(ParentSettings::musicLevel(), 100) << "no higher than full";

    tapOn(c->closeButton());
    ASSERT_EQ(corner(), nullptr);
    tapOn(home->soundButton());
    EXPECT_EQ(music, 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f) << "the switch's own volume";
    EXPECT_FLOAT_EQ(audio.mixer()->musicLevel(), 1.0f) << "the level under it is as it was";
    EXPECT_FLOAT_EQ(audio.mixer()->voicesLevel(), 0.1f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

// What a parent set comes back with the next launch, and a settings file
// that cannot be read is set aside and everything starts at its default.
TEST_F(ParentsTest, TheCornersSettingsSurviveARestartAndACorruptFileGivesTheDefaults) {
    for (bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "a corrupt file" : "a restart");
        SetUp();
        openHome();
        ParentsCorner* c = openCorner();
        for (int k = 0; k < 4; ++k) tapOn(c->minus(Level::Music));
        tapOn(c->choice(Row::Hand, 1));
        tapOn(c->choice(Row::Gentle, 1));
        tapOn(c->choice(Row::PlayTime, 3));

        // The process ends; the next one launches.
        director()->reset();
        ww::AudioEngine::shared().setMixLevels(1, 1);
        const auto file = dataDir / ww::UserDefault::kFileName;
        if (corrupt) std::ofstream(file) << "{\"ParentsMusicLevel\": 60, \"ParentsHand";
        ww::UserDefault::getInstance()->reload();
        AppShell shell;
        ASSERT_TRUE(shell.applicationDidFinishLaunching());
        advance(4.0);
        ASSERT_EQ(runningClass(), "MainScreen");
        EXPECT_FLOAT_EQ(ww::AudioEngine::shared().getMusicLevel(), corrupt ? 1.0f : 0.6f);
        EXPECT_EQ(std::filesystem::exists(dataDir / "UserDefault.json.bad"), corrupt);
        c = openCorner();
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->levelFill(Level::Music)->getPercentage(), corrupt ? 100 : 60);
        EXPECT_EQ(c->chosen(Row::Hand), corrupt ? 0 : 1);
        EXPECT_EQ(c->chosen(Row::Gentle), corrupt ? 0 : 1);
        EXPECT_EQ(c->chosen(Row::PlayTime), corrupt ? 0 : 3);
        EXPECT_EQ(ww::UserDefault::getInstance()->getIntegerForKey("SpineResetData"), 1000)
            << "the launch's own keys as ever";
        TearDown();
    }
}

// The folders as the desktop host finds them: the data folder of the dress-up
// photo, and the user's Pictures folder from user-dirs.dirs.
TEST_F(ParentsTest, ThePhotosAreSaidToBeWhereTheDesktopHostKeepsThem) {
    const std::filesystem::path home = dataDir / "home";
    std::filesystem::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    ww::DesktopHost desktop;
    ww::setHostBridge(&desktop);

    openHome();
    ParentsCorner* c = openCorner();
    ASSERT_NE(c, nullptr);
    const std::string said = c->photosText()->getString();
    EXPECT_NE(said.find("MyImage.png in\n" + ww::FileUtils::shared().writablePath()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\n" + (home / "Bilder").string()), std::string::npos) << said;

    ww::setHostBridge(&host());
    setenv("HOME", savedHome.c_str(), 1);
    // A host that cannot say: the game's own folder, and the device's gallery.
    EXPECT_NE(ParentsCorner::photosSentence().find("the device's photo gallery"),
              std::string::npos);
}

}  // namespace
}  // namespace wwtest
