// The desktop host: what it records, and what it does for analytics,
// sharing and the gallery, on real files.
#include "host/desktop_host.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/image_io.h"
#include "engine/storage/file_utils.h"
#include "host/host_calls.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"
#include "tagged_log.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using wwtest::readText;
using wwtest::writeText;

namespace {
// A whole PNG of noise drawn from `seed`, as the game saves its photo.
void writePhoto(const fs::path& path, uint32_t seed, int side = 8) {
    // A failed ASSERT here returns from this helper only; the calling test is marked as failed but
    // runs on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    // The same seed and side give the same pixels, and tests use different seeds to get pictures
    // they can tell apart. Noise hardly compresses, so a larger side reliably gives a larger file.
    // The loop covers whole rows by pitch.
    for (int i = 0; i < s->h * s->pitch; ++i)
        bytes[i] = uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    ASSERT_TRUE(ww::savePng(s, path.string(), false));
    SDL_FreeSurface(s);
}
}  // namespace

// Gives each test an empty folder tree, points the game's writable path and HOME into it, and
// installs its own host as the bridge, so calls made through demoClass and GoogleAnalytics end up
// in `host`. TearDown puts the earlier bridge and HOME back before the tree is deleted.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = wwtest::freshTestDir("ww-desktop-host");
        data = root / "data";
        home = root / "home";
        fs::create_directories(home);
        ww::FileUtils::shared().setWritablePath(data.string());
        // getenv returns null when HOME is unset, and a std::string must not be built from null.
        savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        // The tests put their user-dirs file under HOME/.config; a value inherited from the
        // developer's session could point the lookup elsewhere.
        unsetenv("XDG_CONFIG_HOME");
        previous = ww::setHostBridge(&host);
        double t = 0;
        // A clock that moves half a second at each reading: 0.5, 1.0, 1.5 and so on. The recorded
        // times are therefore exact, and also show how often the clock was read.
        host.setClock([t]() mutable { return t += 0.5; });
    }
    void TearDown() override {
        // `host` is a member and dies with the fixture, so the bridge must stop pointing at it
        // first.
        ww::setHostBridge(previous);
        setenv("HOME", savedHome.c_str(), 1);
        fs::remove_all(root);
    }
    // A folder that does not exist counts as empty, since directory_iterator would throw on it.
    // The order of the result is unspecified.
    std::vector<fs::path> picturesIn(const fs::path& folder) {
        std::vector<fs::path> out;
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }

    ww::DesktopHost host;
    ww::HostBridge* previous = nullptr;
    fs::path root, data, home;
    std::string savedHome;
};

TEST_F(DesktopHostTest, RecordsEveryCallByTheGamesNameWithTime) {
    demoClass::My_LanguageCodeIs(13);
    demoClass::ZentroPromotion_ShowHomeScreenPopup(false);
    demoClass::setMultiTouchOn(true);
    GoogleAnalytics::setTrackerWithTrackingId("");
    const nlohmann::json dump = host.dumpJson();
    // An ASSERT, because the lines below index the array and reading past the end of a const json
    // is undefined.
    ASSERT_EQ(dump.size(), 4u);
    EXPECT_EQ(dump[0], (nlohmann::json{{"time", 0.5},
                                       {"call", "My_LanguageCodeIs"},
                                       {"method", "call_multilang"},
                                       {"args", {"13"}}}));
    EXPECT_EQ(dump[1]["call"], "ZentroPromotion_ShowHomeScreenPopup");
    EXPECT_EQ(dump[1]["method"], "mainScreenFalse");
    EXPECT_EQ(dump[2]["method"], "multitouchon");
    EXPECT_EQ(dump[3]["args"], nlohmann::json::array({""}));
    // Four calls at 0.5 each make 2.0, so the clock is read exactly once per call.
    EXPECT_DOUBLE_EQ(dump[3]["time"].get<double>(), 2.0);
}

// Each call is told by what it means; the record says which Java method a
// phone would be asked, one of its own for each call, taking the text only
// when the call has one.
TEST_F(DesktopHostTest, EveryCallIsRecordedAsItsOwnJavaMethodWithItsText) {
    std::set<std::string> methods;
    // Walks the enum by number from 0 to kHostCallCount - 1, so a call added within that range is
    // tested without a change here.
    for (int c = 0; c < ww::kHostCallCount; ++c) {
        const auto call = ww::HostCall(c);
        ASSERT_TRUE(host.call(call, "x"));
        const ww::DesktopHost::Call& got = host.calls().back();
        const bool text = ww::hostCallTakesText(call);
        EXPECT_EQ(got.args, text ? std::vector<std::string>{"x"} : std::vector<std::string>{})
            << got.method;
        // rfind with position 0 asks whether the signature starts with this parameter list; the
        // return type after it is left open.
        EXPECT_EQ(got.signature.rfind(text ? "(Ljava/lang/String;)" : "()", 0), 0u) << got.method;
        // insert reports false for a name already in the set, so two calls that map to one class
        // and method fail here.
        EXPECT_TRUE(methods.insert(got.classPath + "." + got.method).second) << got.method;
    }
}

TEST_F(DesktopHostTest, ScreenNamesGoToTheLocalAnalyticsFile) {
    GoogleAnalytics::sendScreen("Whiskerwell : MainScreen");
    GoogleAnalytics::sendScreen("Whiskerwell : LevelScreen");
    EXPECT_EQ(readText(data / ww::DesktopHost::kAnalyticsFile),
              "Whiskerwell : MainScreen\nWhiskerwell : LevelScreen\n");
}

TEST_F(DesktopHostTest, TheAnalyticsFileIsNeverWrittenThroughALink) {
    fs::create_directories(data);
    writeText(root / "elsewhere.txt", "someone else's");
    // The link stands in the file's place before the first screen name is sent, so a plain open
    // for writing would follow it and change the target.
    fs::create_symlink(root / "elsewhere.txt", data / ww::DesktopHost::kAnalyticsFile);
    wwtest::TaggedLog log;
    GoogleAnalytics::sendScreen("Whiskerwell : MainScreen");
    EXPECT_EQ(readText(root / "elsewhere.txt"), "someone else's");
    EXPECT_EQ(log.countContaining("cannot write the analytics file"), 1);
}

TEST_F(DesktopHostTest, SharePrintsWhereThePictureIsAndCallsTheGameBack) {
    writePhoto(data / "Image_Save.png", 200);
    int done = 0;
    host.setShareDone([&] { ++done; });
    ::testing::internal::CaptureStdout();
    // `done` is checked straight after this call, so the callback has to run before the call
    // returns.
    demoClass::Open_Share_Sheet();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find((data / "Image_Save.png").string()), std::string::npos) << out;
    EXPECT_EQ(done, 1);
}

TEST_F(DesktopHostTest, GalleryCopiesGetNewNamesAndNeverOverwrite) {
    writePhoto(data / "MyImage.png", 10);
    const std::string one = readText(data / "MyImage.png");
    demoClass::saveToGallry("MyImage.png");
    // The source keeps its name but gets other contents, so a second copy that replaced the first
    // would leave only one picture.
    writePhoto(data / "MyImage.png", 250);
    const std::string two = readText(data / "MyImage.png");
    demoClass::saveToGallry("MyImage.png");

    auto pictures = picturesIn(home / "Pictures");
    ASSERT_EQ(pictures.size(), 2u);
    // Folder order is unspecified, so the contents are compared as a set. Two equal copies would
    // shrink it to one entry and fail.
    std::set<std::string> contents;
    for (const auto& p : pictures) contents.insert(readText(p));
    EXPECT_EQ(contents, (std::set<std::string>{one, two}));
    EXPECT_EQ(readText(host.lastGalleryCopy()), two);
}

TEST_F(DesktopHostTest, ACopyThatCannotBeFinishedLeavesNothingInTheGallery) {
    // A disk that takes only the first kilobyte: the copy breaks off halfway.
    writePhoto(data / "MyImage.png", 128, 300);
    const auto size = fs::file_size(data / "MyImage.png");
    // The picture must be well above the 1024-byte limit set below, or the copy would simply
    // succeed and the test would show nothing.
    ASSERT_GT(size, 2048u);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again, so
    // lowering that would make the restore fail.
    rlimit tight = old;
    tight.rlim_cur = 1024;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write fails with an error that the host can handle.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // The limit holds for every file this process writes, so it is set after the photo is made and
    // lifted right after the copy, before any check can report something.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    demoClass::saveToGallry("MyImage.png");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_TRUE(picturesIn(home / "Pictures").empty()) << "a half-written photo was left";
    EXPECT_TRUE(host.lastGalleryCopy().empty());
    // With room again the photo goes in whole.
    demoClass::saveToGallry("MyImage.png");
    auto pictures = picturesIn(home / "Pictures");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(fs::file_size(pictures[0]), size);
}

// Only a whole picture in a regular file of the game's folder is handed on:
// nothing else is copied into the gallery or shared, nor said to be saved,
// and no read of it hangs or runs without end.
TEST_F(DesktopHostTest, OnlyAWholePictureOfTheGamesFolderIsCopiedOrShared) {
    fs::create_directories(data);
    writePhoto(root / "someones.png", 7);
    const std::string someones = readText(root / "someones.png");
    // `make` puts one kind of wrong thing at the path it is given; "missing" leaves the path
    // empty.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // The first 60 bytes hold the PNG signature and the whole header chunk but not all the pixel
    // data, so a look at the start of the file alone would accept the cut off picture.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"empty file", [](const fs::path& p) { writeText(p, ""); }},
        {"text", [](const fs::path& p) { writeText(p, "not a picture"); }},
        {"cut off picture", [&](const fs::path& p) { writeText(p, someones.substr(0, 60)); }},
        {"link to someone else's picture",
         [&](const fs::path& p) { fs::create_symlink(root / "someones.png", p); }},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gallery reads MyImage.png and sharing reads Image_Save.png, so each case is set up
        // under both names.
        for (const char* name : {"MyImage.png", "Image_Save.png"}) {
            // The case before may have left a folder, a fifo or a link. remove_all deals with each
            // of them and deletes a link without touching its target.
            fs::remove_all(data / name);
            c.make(data / name);
        }
        wwtest::TaggedLog log;
        ::testing::internal::CaptureStdout();
        demoClass::saveToGallry("MyImage.png");
        demoClass::Open_Share_Sheet();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(picturesIn(home / "Pictures").empty());
        EXPECT_EQ(out, "");
        // One line from the gallery call and one from the share call.
        EXPECT_EQ(log.countContaining("host: nothing to"), 2);
    }
    EXPECT_EQ(readText(root / "someones.png"), someones);
}

TEST_F(DesktopHostTest, GalleryFollowsTheUsersPicturesFolder) {
    fs::create_directories(home / ".config");
    // Another key stands before the pictures line, so the right one must be picked, and $HOME must
    // be replaced by the test's own home.
    writeText(home / ".config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    writePhoto(data / "MyImage.png", 90);
    demoClass::saveToGallry("MyImage.png");
    EXPECT_EQ(picturesIn(home / "Bilder").size(), 1u);
    // The default folder must not even be created when the user has named another.
    EXPECT_FALSE(fs::exists(home / "Pictures"));
}

TEST_F(DesktopHostTest, PictureNamesThatLeaveTheGamesFolderAreRefused) {
    writeText(root / "secret.png", "not the game's");
    wwtest::TaggedLog log;
    // Two ways out of the folder: climbing with "..", and an absolute path, which replaces the
    // left side when std::filesystem joins the two.
    demoClass::saveToGallry("../secret.png");
    demoClass::saveToGallry((root / "secret.png").string());
    EXPECT_TRUE(picturesIn(home / "Pictures").empty());
    EXPECT_EQ(log.countContaining("refused"), 2);
}
