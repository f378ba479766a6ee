// The files the game writes and reads back, through the program and a real
// data folder: nothing written through a link, no picture read without end,
// nothing called saved that was not, no key of the settings lost, and what a
// kill or a full disk leaves behind cleared or kept whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "program.h"

namespace fs = std::filesystem;
using wwtest::DriverTest;
using wwtest::Outcome;
using wwtest::readText;
using wwtest::writeText;

namespace {

// From launch to the dress-up, in its layer's points; then the camera, and
// long enough for the frame to open and the gallery copy to be asked for.
const char* const kToDressUp =
    "wait 4\nspace layer\ntap 600 520\nwait 3\ntap 535 263\nwait 4\n"
    "expect scene Phase7_DressUp\n";
const char* const kPhoto = "tap 698 1090\nwait 2.5\nexpect shown Photoview_Frame.png\n";
// The home screen's share button.
const char* const kShare = "wait 4\nspace layer\ntap 54 889\nwait 0.5\nspace screen\n";

// A whole PNG of one grey pixel, as a picture of another program.
const std::string kSomeonesPicture = [] {
    const unsigned char png[] = {
        0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0x00, 0x00, 0x00, 0x0d, 'I',  'H',
        'D',  'R',  0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00,
        0x00, 0x3a, 0x7e, 0x9b, 0x55, 0x00, 0x00, 0x00, 0x0a, 'I',  'D',  'A',  'T',  0x78,
        0x9c, 0x63, 0x68, 0x00, 0x00, 0x00, 0x82, 0x00, 0x81, 0x77, 0xcd, 0x72, 0xb6, 0x00,
        0x00, 0x00, 0x00, 'I',  'E',  'N',  'D',  0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(png), sizeof png);
}();

class FilesTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        data = dir / "data";
        pictures = dir / "home/Pictures";
        fs::create_directories(data);
        fs::create_directories(pictures);
        fs::create_directories(dir / "elsewhere");
    }
    // A file outside the data folder that must stay as it is.
    fs::path outsider(const std::string& name, const std::string& contents) {
        const fs::path p = dir / "elsewhere" / name;
        writeText(p, contents);
        return p;
    }
    size_t galleryCopies() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(pictures)) n += e.path().extension() == ".png";
        return n;
    }
    // Plays `text` with the seed 3 and one frame drawn in ten; a program that
    // hangs is killed after a minute, one that eats the memory stops at 8 GB.
    Outcome play(const std::string& text, const std::function<void()>& child = {}) {
        writeText(dir / "script.txt", text);
        return spawn(
            {"--headless", "--script", "script.txt", "--seed", "3", "--draw-every", "10"},
            [child] {
                rlimit memory{rlim_t(8) << 30, rlim_t(8) << 30};
                ::setrlimit(RLIMIT_AS, &memory);
                if (child) child();
            },
            60);
    }
    static bool isPng(const fs::path& p) {
        return fs::is_regular_file(fs::symlink_status(p)) && readText(p).rfind("\x89PNG", 0) == 0;
    }

    fs::path data, pictures;
};

}  // namespace

// Links at the temporary names of the settings, the shared picture and the
// photo point at files elsewhere: the game writes its own files and leaves
// those alone.
TEST_F(FilesTest, NothingIsWrittenThroughALinkAtATemporaryName) {
    std::vector<std::pair<fs::path, fs::path>> links;
    for (const char* name : {"UserDefault.json", "Image_Save.png", "MyImage.png"}) {
        const fs::path target = outsider(std::string(name) + ".txt", "not the game's");
        fs::create_symlink(target, data / (std::string(name) + ".tmp"));
        links.emplace_back(data / (std::string(name) + ".tmp"), target);
    }
    Outcome r = play(std::string(kShare) + kToDressUp + kPhoto);
    ASSERT_EQ(r.code, 0) << r.err;
    for (const auto& [link, target] : links) {
        EXPECT_TRUE(readText(target) == "not the game's") << link;
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << link;
    }
    EXPECT_TRUE(isPng(data / "Image_Save.png"));
    EXPECT_TRUE(isPng(data / "MyImage.png"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "UserDefault.json")));
    EXPECT_EQ(galleryCopies(), 1u);
    EXPECT_NE(r.out.find("Photo saved to " + pictures.string()), std::string::npos) << r.out;
}

// The photo cannot be saved (a folder stands at its temporary name, or at its
// own name), and what is at "MyImage.png" is not a picture of this photo:
// nothing goes into the gallery, nothing is called saved, nothing hangs, and
// the log says why.
TEST_F(FilesTest, APhotoThatWasNotSavedIsNeitherReadWithoutEndNorCopiedNorCalledSaved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // at "MyImage.png"
        bool tempInTheWay;
    };
    const fs::path someones = outsider("picture.png", kSomeonesPicture);
    const Case cases[] = {
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        {"someone else's picture through a link",
         [&](const fs::path& p) { fs::create_symlink(someones, p); }, true},
        {"cut off picture", [](const fs::path& p) { writeText(p, kSomeonesPicture.substr(0, 40)); },
         true},
        {"empty file", [](const fs::path& p) { writeText(p, ""); }, true},
        // The frame's read once threw out of the engine and aborted the game.
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directories(data);
        if (c.tempInTheWay) fs::create_directories(data / "MyImage.png.tmp");
        c.make(data / "MyImage.png");
        Outcome r = play(std::string(kToDressUp) + kPhoto + "key back\nwait 2\n");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(galleryCopies(), 0u);
        EXPECT_EQ(r.out.find("Photo saved"), std::string::npos) << r.out;
        EXPECT_NE(devLog().find("cannot save " + (data / "MyImage.png").string()),
                  std::string::npos)
            << devLog();
        EXPECT_TRUE(readText(someones) == kSomeonesPicture);
    }
}

// Standard output closed by its reader (`| head -c 3`): the prints fail and
// the game plays on to the end of its script.
TEST_F(FilesTest, AClosedOutputDoesNotEndTheGame) {
    writeText(dir / "script.txt", "echo hello\nwait 0.5\necho again\ndump end.json\n");
    Outcome r = spawn({"--headless", "--script", "script.txt"}, [] {
        int ends[2];
        if (::pipe(ends) != 0) ::_exit(127);
        ::close(ends[0]);  // nobody reads
        ::dup2(ends[1], STDOUT_FILENO);
    });
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(load("end.json")["frame"], 30);
}

// A disk that is full for anything but small files: the shared picture and
// the analytics line cannot be written. The log says so in its own words,
// and what was there is kept whole.
TEST_F(FilesTest, AFullDiskLosesNothingAndSaysWhatHappened) {
    constexpr rlim_t kDisk = 64 * 1024;
    const std::string screens(kDisk - 8, 's');  // room for less than one more line
    writeText(data / "analytics-screens.txt", screens);
    writeText(data / "Image_Save.png", kSomeonesPicture);
    Outcome r = play(std::string(kShare) + "dump end.json\n", [] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit disk{kDisk, kDisk};
        if (::setrlimit(RLIMIT_FSIZE, &disk) != 0) ::_exit(127);
    });
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string tooLarge = std::strerror(EFBIG);
    EXPECT_TRUE(readText(data / "analytics-screens.txt") == screens);
    const std::string log = devLog();
    EXPECT_NE(log.find("cannot write the analytics file " +
                       (data / "analytics-screens.txt").string() + ": " + tooLarge),
              std::string::npos)
        << log;
    EXPECT_TRUE(readText(data / "Image_Save.png") == kSomeonesPicture);
    EXPECT_FALSE(fs::exists(data / "Image_Save.png.tmp"));
    EXPECT_NE(log.find("cannot save " + (data / "Image_Save.png").string() + ": " + tooLarge),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("not a PNG picture"), std::string::npos) << log;
    EXPECT_EQ(r.out.find("Shared picture saved"), std::string::npos) << r.out;
    EXPECT_EQ(load("end.json")["settings"]["SpineResetData"], 1000);
}

// What kills in the middle of writes left behind goes at the next launch, by
// the exact temporary names; nothing else is touched.
TEST_F(FilesTest, LeftoversOfUnfinishedWritesAreClearedAtTheNextLaunch) {
    for (const char* name : {"UserDefault.json.tmp", "Image_Save.png.tmp", "MyImage.png.tmp"})
        writeText(data / name, "half");
    writeText(pictures / ".whiskerwell-gallery-copy.tmp", std::string(218 * 1024, 'p'));
    writeText(data / "notes.tmp", "the user's");
    writeText(pictures / ".holiday.png.tmp", "another program's");
    Outcome r = script("wait 0.1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"UserDefault.json.tmp", "Image_Save.png.tmp", "MyImage.png.tmp"})
        EXPECT_FALSE(fs::exists(data / name)) << name;
    EXPECT_FALSE(fs::exists(pictures / ".whiskerwell-gallery-copy.tmp"));
    EXPECT_EQ(readText(data / "notes.tmp"), "the user's");
    EXPECT_EQ(readText(pictures / ".holiday.png.tmp"), "another program's");
}

// A store the launch grows past what may be read back (the text under "1000"
// names a flag key as long again) is not written; every launch after still
// loads every key. A value of an odd kind is dropped alone.
TEST_F(FilesTest, NoKeyOfTheSettingsIsLostToTheLaunchsOwnWrites) {
    const std::string text(131100, 'c');
    writeText(data / "UserDefault.json", "{\"1000\": \"" + text +
                                             "\", \"SpineResetData\": 1000, \"isRetry\": true, "
                                             "\"odd\": 1.5}");
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        fs::remove(data / "whiskerwell.log");
        Outcome r = script("dump end.json\n");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(devLog().find("settings store: not saving"), std::string::npos) << devLog();
        const auto settings = load("end.json")["settings"];
        EXPECT_EQ(settings["1000"], text);
        EXPECT_EQ(settings["isRetry"], true);
        EXPECT_FALSE(settings.contains("odd"));
        EXPECT_FALSE(fs::exists(data / "UserDefault.json.bad"));
    }
}
