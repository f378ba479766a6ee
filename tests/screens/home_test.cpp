// The splash and the home screen: hand-over, the play sign, the sound and
// vocal switches, the share picture and its input lock, the title vocal and
// the kitten's and nurse's reactions.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "menus_fixture.h"
#include "screens/LevelScreen.h"
#include "screens/MainScreen.h"
#include "screens/SplashScreen.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/TransitionRoundFade.h"

using namespace ww;

using SplashTest = wwtest::MenusTest;

TEST_F(SplashTest, HandsOverToTheHomeScreenAfterOneSecondWhateverTheChildDoes) {
    run(SplashScreen::createScene);
    ASSERT_EQ(runningClass(), "SplashScreen");
    EXPECT_FLOAT_EQ(screen<SplashScreen>()->getScaleY(), 1.0f) << "the splash is not squashed";
    // Touches all over the screen and the back key change nothing.
    for (float y = 100; y < 1024; y += 300) tapScreen(Vec2(384, y));
    keyBack();
    // Time is a sum of frames, so the small margin absorbs rounding and the loop does not ask for
    // the splash on the frame that reaches 1.0 s.
    while (now() < 1.0 - 1e-6) {
        ASSERT_EQ(runningClass(), "SplashScreen") << "at " << now();
        step();
    }
    step(2);
    EXPECT_EQ(runningClass(), "MainScreen");
    EXPECT_FALSE(director()->isInTransition()) << "no transition from the splash";
}

// The home screen follows the splash without a fade, so its first frame must
// not wait for the kitten's skeleton or its biggest pictures.
TEST_F(SplashTest, ReadsTheHomeScreensHeaviestPartsAheadAndSendsThemToTheGraphicsCard) {
    skel::SkeletonCache& skeletons = skel::SkeletonCache::shared();
    // Both caches are emptied first, or skeletons and pictures left by an earlier test would pass
    // for ones the splash had read.
    skeletons.clear();
    TextureCache::shared().removeAllTextures();
    run(SplashScreen::createScene);
    advance(0.9);
    ASSERT_EQ(runningClass(), "SplashScreen");
    // At 0.9 s a skeleton may be finished or still loading, so both counts are added. By the home
    // screen none may be pending.
    EXPECT_EQ(skeletons.size() + skeletons.pending(), 2u) << "the kitten and the nurse";
    for (const char* name : {"Cat_atlas.png", "mainnnn_atlas.png", "MS_sky-bg.png",
                             "MS_hospital.png", "MS_TitleBack.png"}) {
        // A lookup that does not load: null means the picture was never read, so the check cannot
        // bring about what it tests.
        Texture* t = TextureCache::shared().getTextureForKey(name);
        ASSERT_NE(t, nullptr) << name << " is not read ahead";
        EXPECT_TRUE(t->isOnGpu()) << name << " is not uploaded during the splash";
    }

    advance(0.2);
    ASSERT_EQ(runningClass(), "MainScreen");
    EXPECT_EQ(skeletons.pending(), 0u);
    EXPECT_EQ(skeletons.size(), 2u) << "the home screen read no skeleton again";
    MainScreen* home = screen<MainScreen>();
    // Compares addresses: the kitten must use the cached data itself, not an equal copy read a
    // second time.
    EXPECT_EQ(&home->kitten()->getData(), skeletons.get("Cat.json", "Cat.atlas", 1).get());
}

class HomeTest : public wwtest::MenusTest {
protected:
    // Points into the running scene and does not own it. After a scene is replaced it must be
    // fetched again before use.
    MainScreen* home = nullptr;
    void open() {
        run(MainScreen::createScene);
        home = screen<MainScreen>();
        ASSERT_NE(home, nullptr);
    }
    // The play sign's middle, in the layer, once it has dropped open.
    Vec2 signMiddle() const {
        // The sign hangs from y 594, so its middle lies half its height below. The content size
        // ignores scale, so the point is right even while the sign is still folded flat.
        return Vec2(600, 594 - home->playSign()->getContentSize().height / 2);
    }
    // The bounding box is in the parent's space, so the result suits tapIn(home, ...) for nodes
    // placed directly in the home layer.
    Vec2 middleOf(Node* n) const {
        return n->getBoundingBox().origin +
               Vec2(n->getBoundingBox().size.width / 2, n->getBoundingBox().size.height / 2);
    }
};

TEST_F(HomeTest, PlaySignOpensTheMapOnceThroughTheRoundFade) {
    open();
    const Vec2 sign = signMiddle();
    // Before it drops open the sign has no height: nothing happens.
    tapIn(home, Vec2(600, 594));
    // Aims where the open sign will be. Its sound is the sign of an accepted tap, so a count of 0
    // shows that the folded sign took neither touch.
    tapIn(home, sign);
    EXPECT_EQ(playsOf("particle 1.mp3"), 0);
    advance(2.0);

    tapIn(home, sign);
    const double tapped = now() - 1.0 / 60;  // the touch began a frame ago
    EXPECT_EQ(playsOf("particle 1.mp3"), 1);
    advance(0.5);
    tapIn(home, sign);  // ignored: the sign waits for the map
    EXPECT_EQ(playsOf("particle 1.mp3"), 1);

    // Checks each frame up to 1.5 s after the touch, so a fade that starts early fails at the
    // moment it happens. The ignored second tap must not shift this wait.
    while (now() - tapped < 1.5 - 1e-6) {
        ASSERT_FALSE(director()->isInTransition()) << "too early, at " << now() - tapped;
        step();
    }
    step(2);
    // During a transition the director's running scene is the transition itself, which is why the
    // cast is made on it and the map appears only after the fade's one second.
    auto* fade = dynamic_cast<TransitionRoundFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "through the round fade";
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    advance(1.0);
    EXPECT_EQ(runningClass(), "LevelScreen");
}

TEST_F(HomeTest, SwitchesActOnlyThroughTheVolumesAndTheirPicturesFollowTheGlobals) {
    open();
    advance(3.0);
    auto& audio = AudioEngine::shared();
    struct Case {
        Sprite* button;
        int* global;
        const char* off;
        const char* on;
    };
    // Each row ties a button to its global and its two pictures. The global's address also tells
    // which volume should change and which must stay at 1.
    for (const Case& c :
         {Case{home->soundButton(), &music, "MS_sound-off.png", "MS_sound-on.png"},
          Case{home->vocalButton(), &effects, "MS_Vocal-off.png", "MS_Vocal-on.png"}}) {
        SCOPED_TRACE(c.on);
        const bool isMusic = c.global == &music;
        auto volume = [&] {
            return isMusic ? audio.getBackgroundMusicVolume() : audio.getEffectsVolume();
        };
        auto other = [&] {
            return isMusic ? audio.getEffectsVolume() : audio.getBackgroundMusicVolume();
        };

        tapIn(home, middleOf(c.button));
        EXPECT_EQ(*c.global, 0);
        EXPECT_FLOAT_EQ(volume(), 0.0f);
        EXPECT_FLOAT_EQ(other(), 1.0f);
        EXPECT_EQ(c.button->getFileName(), c.off);
        advance(0.7);  // the tap pop is over

        tapIn(home, middleOf(c.button));
        EXPECT_EQ(*c.global, 1);
        EXPECT_FLOAT_EQ(volume(), 1.0f);
        EXPECT_EQ(c.button->getFileName(), c.on);
        advance(0.7);
    }
    // Two switches tapped twice each make four clicks. Starts are counted, not audible sound, so
    // the click made with the effects volume at 0 counts too.
    EXPECT_EQ(playsOf("Other button.mp3"), 4) << "each tap clicks, whatever the switch";

    // A home screen built with both switches off shows them off at once.
    music = 0;
    effects = 0;
    // The globals are set before the scene is built, so this tests the pictures chosen at
    // construction rather than those changed by a tap.
    director()->replaceScene(MainScreen::createScene());
    step(2);
    home = screen<MainScreen>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->soundButton()->getFileName(), "MS_sound-off.png");
    EXPECT_EQ(home->vocalButton()->getFileName(), "MS_Vocal-off.png");
}

TEST_F(HomeTest, MusicSwitchedOffStaysSilentOnTheMapWhileEffectsStillPlay) {
    open();
    advance(3.0);
    tapIn(home, middleOf(home->soundButton()));
    ASSERT_EQ(music, 0);
    director()->replaceScene(LevelScreen::createScene());
    step(3);
    auto& audio = AudioEngine::shared();
    // The map's music does start; the switch only holds its volume at 0. That is why it can be
    // turned on again without starting the track anew.
    EXPECT_EQ(musicStartsOf("level  screen.mp3"), 1);
    EXPECT_EQ(audio.mixerMusicVolume(), 0) << "the map's own music is silent too";
    tapIn(screen<LevelScreen>(), Vec2(614, 785));  // a vignette: its sound is heard
    const auto& log = audio.effectLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().file, "particle 1.mp3");
    // Asks for the volume of this one sound by its id, since a logged start alone does not prove
    // it can be heard.
    EXPECT_GT(audio.mixerVolumeOf(log.back().id), 0);
}

TEST_F(HomeTest, SharedPictureLeavesOutTheControlsAndNothingReactsForThreeSeconds) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    open();
    advance(3.0);
    wwtest::clearHostCalls();
    // The touch begins on the next frame, one sixtieth of a second from now. The three-second lock
    // is measured from there.
    const double tapped = now() + 1.0 / 60;
    tapIn(home, middleOf(home->shareButton()));
    advance(0.25);  // the picture is written off the game's thread meanwhile

    const auto path = dataDir / "Image_Save.png";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::SharePicture), 1);
    for (Node* n : {(Node*)home->playSign(), (Node*)home->playBoard(), (Node*)home->shareButton(),
                    (Node*)home->soundButton(), (Node*)home->vocalButton()})
        EXPECT_TRUE(n->isVisible()) << "shown again after the capture";

    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    EXPECT_EQ(picture->format->Amask, 0u) << "RGB, no alpha";
    // Where the sound switch sits on screen the picture shows the sky behind it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Draws afresh with the controls visible again, so the screen has the switch at the point
    // where the picture must not.
    director()->drawScene();
    SDL_Surface* screenNow = renderer()->readPixels(nullptr);
    ASSERT_NE(screenNow, nullptr);
    const Vec2 w = home->convertToWorldSpace(home->soundButton()->getPosition());
    // Turns a design point, 768 by 1024 with y upwards, into a surface pixel with y downwards. On
    // a 384 by 512 surface the point (384, 256) becomes column 192, row 384. The pitch is in
    // bytes, hence the division by 4, and the mask drops the alpha.
    auto pixel = [](SDL_Surface* s, Vec2 p) {
        const int x = int(p.x * s->w / 768), y = int((1024 - p.y) * s->h / 1024);
        return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0x00ffffffu;
    };
    EXPECT_NE(pixel(rgba, w), pixel(screenNow, w)) << "the switch is not in the picture";
    // The rest is the screen as it stands, upright (a drifting bubble may
    // cross one of the points).
    auto close = [](uint32_t a, uint32_t b) {
        // Compares the three colour bytes one by one and allows a difference of up to 8: 100
        // against 108 is close, 100 against 109 is not.
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 8) return false;
        return true;
    };
    int same = 0;
    for (Vec2 p : {Vec2(542, 300), Vec2(470, 620), Vec2(719, 222), Vec2(378, 139)}) {
        const Vec2 at = home->convertToWorldSpace(p);
        same += close(pixel(rgba, at), pixel(screenNow, at));
    }
    // One of the four points may differ, which leaves room for a passing bubble.
    EXPECT_GE(same, 3);
    SDL_FreeSurface(screenNow);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);

    // Locked: no switch, no back key, for three seconds.
    while (now() - tapped < 3.0 - 3.0 / 60) {
        tapIn(home, middleOf(home->soundButton()));
        keyBack();
    }
    EXPECT_EQ(music, 1);
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::ActivityInstance), 0);
    advance(0.1);
    keyBack();
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::ActivityInstance), 1);
    tapIn(home, middleOf(home->soundButton()));
    EXPECT_EQ(music, 0);
}

TEST_F(HomeTest, APictureThatCouldNotBeSavedIsNotShared) {
    if (!renderer()) GTEST_SKIP() << "no renderer";
    open();
    advance(3.0);
    // An older picture, and a folder where the new one's temp file goes.
    const auto path = dataDir / "Image_Save.png";
    std::FILE* old = std::fopen(path.c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("an older picture", old);
    std::fclose(old);
    // A folder with something in it cannot be opened as a file or replaced by one, so writing the
    // new picture fails while the older one stays readable in its place.
    std::filesystem::create_directories(dataDir / "Image_Save.png.tmp" / "inside");
    wwtest::clearHostCalls();
    LogCapture log;
    tapIn(home, middleOf(home->shareButton()));
    advance(1.0);
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::SharePicture), 0)
        << "the older picture is shared";
    // The failure is reported exactly once, and nothing reaches the host.
    EXPECT_EQ(log.count("could not save Image_Save.png"), 1);
}

TEST_F(HomeTest, TitleVocalWaitsThreeSecondsFromItsLastStart) {
    open();
    auto tapTitle = [&] { tapIn(home, home->titleBoard()->getPosition()); };
    // The opening vocal at 1.0 s blocks replays until 4.0 s. This tap at 3.5 s is refused and must
    // not restart the wait: if it did, the tap about 0.6 s later would be refused as well.
    advance(3.5);
    EXPECT_EQ(playsOf("WHISKERWELL.mp3"), 1) << "the opening vocal at 1.0 s";
    tapTitle();
    EXPECT_EQ(playsOf("WHISKERWELL.mp3"), 1) << "not before 4.0 s";
    advance(0.6);
    tapTitle();
    EXPECT_EQ(playsOf("WHISKERWELL.mp3"), 2);
    advance(2.5);
    tapTitle();
    EXPECT_EQ(playsOf("WHISKERWELL.mp3"), 2) << "within 3.0 s of the replay";
    advance(0.6);
    tapTitle();
    EXPECT_EQ(playsOf("WHISKERWELL.mp3"), 3);
}

TEST_F(HomeTest, KittenAndNurseReactOnlyWhenNotAlreadyReacting) {
    open();
    advance(1.5);  // both have walked in
    struct Case {
        SkeletonAnimation* who;
        Vec2 point;  // inside the rectangle that stands for them
        const char* animation;
        const char* sound;
    };
    // The points are fixed places in the layer, chosen for where the two stand after walking in;
    // tapping sooner could miss them.
    for (const Case& c : {Case{home->kitten(), Vec2(519, 167), "Tap", "Cat_Tap.mp3"},
                          Case{home->nurse(), Vec2(322, 243), "Random", "Nurse_Random.mp3"}}) {
        SCOPED_TRACE(c.sound);
        tapIn(home, c.point);
        ASSERT_NE(c.who->getCurrent(1), nullptr);
        EXPECT_EQ(c.who->getCurrent(1)->animationName(), c.animation);
        EXPECT_EQ(playsOf(c.sound), 1);
        // The waits follow the animation's real length: half of it lands in the middle of the
        // reaction, the other half plus 0.1 s just after its end.
        const float length = GetAnimationDuration(c.who, c.animation);
        ASSERT_GT(length, 0.1f);
        advance(length / 2);
        tapIn(home, c.point);
        EXPECT_EQ(playsOf(c.sound), 1) << "busy while it plays";
        advance(length / 2 + 0.1);
        EXPECT_NE(c.who->getCurrent(1)->animationName(), c.animation)
            << "the next idle follows the reaction";
    }

    // An idle fidget is interrupted by a tap.
    advance(0.2);
    // Idle animations share track 1 with the reactions, so being busy must mean a reaction is
    // playing, not merely that the track is in use.
    tapIn(home, Vec2(519, 167));
    EXPECT_EQ(home->kitten()->getCurrent(1)->animationName(), "Tap");
}

TEST_F(HomeTest, ATouchWritesTheKittensAnimationsToTheLog) {
    open();
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to be put back
    // before the test ends.
    auto previous =
        ww::setLogSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
    tapIn(home, Vec2(100, 500));  // anywhere
    ww::setLogSink(std::move(previous));
    const float tap = GetAnimationDuration(home->kitten(), "Tap");
    ASSERT_GT(tap, 0);
    char expected[64];
    // The line is matched whole, and %f prints six decimals: a length of 1.5 s would give
    // "Tap,1.500000".
    std::snprintf(expected, sizeof expected, "Tap,%f", tap);
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

TEST_F(HomeTest, BackKeyCallsTheHostFromTheFirstSecondOn) {
    open();
    wwtest::clearHostCalls();
    keyBack();
    // The first two presses fall before the first second is over, and the 0.3 s that follows
    // passes it. A final count of 1 also shows that the early presses were dropped, not saved for
    // later.
    advance(0.8);
    keyBack();
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::ActivityInstance), 0);
    advance(0.3);
    keyBack();
    EXPECT_EQ(wwtest::hostCallCount(ww::HostCall::ActivityInstance), 1);
    EXPECT_EQ(runningClass(), "MainScreen");
}
