// A screen that cannot be made: the factories give nothing, and whoever
// wanted to go there stays where it is, still listening, with one log line.
#include "broken_route.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "menus_fixture.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/SplashScreen.h"
#include "shell/AppShell.h"

using namespace ww;
using routes::Route;

namespace wwtest {
namespace {

// Counted in every test below, to show that a failed change of screen is reported and how many
// times.
const char* const kStays = "could not be made";

class UnmadeScreenTest : public MenusTest {};

TEST_F(UnmadeScreenTest, TheLaunchFailsWithoutItsSplash) {
    BrokenRoute broken(Route::First);
    EXPECT_EQ(routes::firstScene(), nullptr);
    // Made after the direct call to firstScene(), so the one line counted below comes from the
    // launch alone.
    LogCapture log;
    AppShell shell;
    EXPECT_FALSE(shell.applicationDidFinishLaunching());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log.count(kStays), 1);
}

TEST_F(UnmadeScreenTest, TheSplashStaysWithoutAHomeScreen) {
    BrokenRoute broken(Route::Home);
    run(SplashScreen::createScene);
    LogCapture log;
    advance(2.0);
    EXPECT_EQ(runningClass(), "SplashScreen");
    // One line after two seconds: the splash tries once and does not try again on each frame.
    EXPECT_EQ(log.count(kStays), 1);
}

TEST_F(UnmadeScreenTest, TheHomeScreenStaysAndListensWithoutAMap) {
    BrokenRoute broken(Route::Map);
    run(MainScreen::createScene);
    MainScreen* home = screen<MainScreen>();
    ASSERT_NE(home, nullptr);
    advance(2.0);
    // Half the sign's height below 594, so the tap follows the picture's size: a height of 100
    // gives y = 544.
    const Vec2 sign(600, 594 - home->playSign()->getContentSize().height / 2);
    LogCapture log;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        tapIn(home, sign);
        advance(3.0);
        EXPECT_EQ(runningClass(), "MainScreen");
        // The log spans both attempts, so the count is 1, then 2; a sign left disabled by the
        // first failure would stay at 1.
        EXPECT_EQ(log.count(kStays), attempt) << "the play sign works again";
    }
}

TEST_F(UnmadeScreenTest, TheMapStaysAndListensWithoutAHomeScreen) {
    run(LevelScreen::createScene);
    LevelScreen* map = screen<LevelScreen>();
    ASSERT_NE(map, nullptr);
    advance(1.1);
    LogCapture log;
    {
        // The route is broken only inside these braces; the last key press below needs it whole
        // again.
        BrokenRoute broken(Route::Home);
        tapIn(map, map->backButton()->getPosition());
        advance(2.0);
        keyBack();
        advance(2.0);
        EXPECT_EQ(runningClass(), "LevelScreen");
        // One line from the back button and one from the back key.
        EXPECT_EQ(log.count(kStays), 2);
    }
    keyBack();  // the home screen can be made again
    advance(1.2);
    EXPECT_EQ(runningClass(), "MainScreen");
}

}  // namespace
}  // namespace wwtest
