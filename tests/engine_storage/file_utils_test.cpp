// The files the game writes and reads back, on real files: the one rule for
// their names, reads that never hang or throw, writes that never follow a
// link and leave nothing half-made.
#include "engine/storage/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tagged_log.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using ww::FileUtils;
using wwtest::readText;
using wwtest::writeText;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = wwtest::freshTestDir("ww-files");
        data = root / "data";
        FileUtils::shared().setWritablePath(data.string());
        outside = root / "outside.txt";
        writeText(outside, "someone else's file");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root, data, outside;
};

}  // namespace

TEST_F(FileUtilsTest, OneRuleForTheNamesOfTheFilesTheGameWrites) {
    struct Name {
        std::string name;
        bool plain;
    };
    const Name names[] = {
        {"MyImage.png", true},
        {"Image_Save.png", true},
        {"UserDefault.json", true},
        {".hidden", true},
        {"a b.png", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../MyImage.png", false},
        {"sub/x.png", false},
        {"/tmp/x.png", false},
        {"..\\x.png", false},
        {"C:x.png", false},
        {"x.png:stream", false},
        {std::string("x\0.png", 6), false},
    };
    const std::string dir = FileUtils::shared().writablePath();
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(ww::isPlainFileName(n.name), n.plain);
        auto path = FileUtils::shared().writableFilePath(n.name);
        ASSERT_EQ(path.has_value(), n.plain);
        if (!n.plain) continue;
        EXPECT_EQ(*path, dir + n.name);
        // Made by the rule, the path is known as the writable folder's file again.
        EXPECT_EQ(FileUtils::shared().writableFileName(*path), n.name);
    }
    for (const std::string& path : {dir, dir + "sub/x.png", dir + "../x.png", std::string("/x.png"),
                                    (root / "MyImage.png").string()})
        EXPECT_FALSE(FileUtils::shared().writableFileName(path)) << path;
}

// A read that fails, for any reason, gives nothing and says so in one line;
// it never blocks, runs without end or throws.
TEST_F(FileUtilsTest, ReadsOnlyRegularFilesWithinTheLimit) {
    fs::create_directories(data);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        ww::ReadRule rule;
        bool reads;
        int lines;  // log lines
    };
    const Case cases[] = {
        {"file", [](const fs::path& p) { writeText(p, "abc"); }, {}, true, 0},
        {"empty file", [](const fs::path& p) { writeText(p, ""); }, {}, true, 0},
        {"missing", [](const fs::path&) {}, {}, false, 0},
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, {}, false, 1},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, {}, false, 1},
        {"link to /dev/zero",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         {},
         false,
         1},
        {"link followed", [&](const fs::path& p) { fs::create_symlink(outside, p); }, {}, true, 0},
        {"link not followed",
         [&](const fs::path& p) { fs::create_symlink(outside, p); },
         {ww::kMaxReadBytes, false},
         false,
         1},
        {"over the limit",
         [](const fs::path& p) { writeText(p, std::string(101, 'x')); },
         {100, true},
         false,
         1},
        {"at the limit",
         [](const fs::path& p) { writeText(p, std::string(100, 'x')); },
         {100, true},
         true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = data / "MyImage.png";
        fs::remove_all(p);
        c.make(p);
        wwtest::TaggedLog log;
        auto bytes = FileUtils::readFile(p.string(), c.rule);
        EXPECT_EQ(bytes.has_value(), c.reads);
        EXPECT_EQ(int(log.lines.size()), c.lines);
        if (bytes && c.reads) {
            std::error_code ec;
            EXPECT_EQ(bytes->size(), fs::file_size(p, ec));
        }
    }
    EXPECT_EQ(readText(outside), "someone else's file");
}

// Whatever stands at the temporary name (a link to someone else's file, a
// link to nothing, a folder, another write under way), the write never goes
// through it nor takes it away: it fails and says why, and the file keeps
// what it had. With the name free, the file is written whole.
TEST_F(FileUtilsTest, WritesNeverGoThroughWhatStandsAtTheTemporaryName) {
    fs::create_directories(data);
    const fs::path file = data / "UserDefault.json";
    const fs::path temp = FileUtils::temporaryPath(file.string());
    struct Case {
        const char* name;
        std::function<void()> make;
        bool writes;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"link to a file", [&] { fs::create_symlink(outside, temp); }, false},
        {"link to nothing", [&] { fs::create_symlink(root / "nothing", temp); }, false},
        {"another write under way", [&] { writeText(temp, "{\"half"); }, false},
        {"folder", [&] { fs::create_directories(temp / "inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(temp);
        writeText(file, "old");
        c.make();
        std::string why;
        EXPECT_EQ(FileUtils::writeFileWhole(file.string(), "new", 3, why), c.writes) << why;
        EXPECT_EQ(readText(file), c.writes ? "new" : "old");
        EXPECT_EQ(readText(outside), "someone else's file");
        EXPECT_FALSE(fs::exists(root / "nothing"));
        if (c.writes) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        } else {
            EXPECT_NE(why.find(temp.string()), std::string::npos) << why;
            EXPECT_TRUE(fs::exists(fs::symlink_status(temp)));
        }
    }

    // A link at the file's own name is replaced by the file, not written through.
    fs::remove_all(temp);
    fs::remove(file);
    fs::create_symlink(outside, file);
    std::string why;
    ASSERT_TRUE(FileUtils::writeFileWhole(file.string(), "new", 3, why)) << why;
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(readText(file), "new");
    EXPECT_EQ(readText(outside), "someone else's file");
}

TEST_F(FileUtilsTest, ANewFileNeverReplacesAnythingNorLeavesItsTemporary) {
    fs::create_directories(data);
    const fs::path temp = data / ".copy.tmp";
    const fs::path taken = data / "taken.png", linked = data / "linked.png",
                   fresh = data / "fresh.png";
    writeText(taken, "mine");
    fs::create_symlink(outside, linked);
    std::string why;
    for (const fs::path& p : {taken, linked}) {
        errno = 0;
        EXPECT_FALSE(FileUtils::writeNewFile(p.string(), temp.string(), "new", 3, why)) << p;
        EXPECT_EQ(errno, EEXIST) << p;
    }
    EXPECT_EQ(readText(taken), "mine");
    EXPECT_EQ(readText(outside), "someone else's file");
    ASSERT_TRUE(FileUtils::writeNewFile(fresh.string(), temp.string(), "new", 3, why)) << why;
    EXPECT_EQ(readText(fresh), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));

    // A folder in the temporary's way fails the copy, but not as a name taken
    // (which would send the caller on to the next name, and the next).
    fs::create_directories(temp / "inside");
    errno = 0;
    EXPECT_FALSE(
        FileUtils::writeNewFile((data / "other.png").string(), temp.string(), "x", 1, why));
    EXPECT_NE(errno, EEXIST);
    EXPECT_FALSE(fs::exists(data / "other.png"));
}

TEST_F(FileUtilsTest, LeftoversOfUnfinishedWritesGoByTheirExactNames) {
    fs::create_directories(data);
    writeText(data / "MyImage.png.tmp", "half a photo");
    fs::create_symlink(outside, data / "UserDefault.json.tmp");
    fs::create_directories(data / "Image_Save.png.tmp");  // not ours to remove
    writeText(data / "notes.tmp", "the user's");
    writeText(data / "MyImage.png", "the photo");
    wwtest::TaggedLog log;
    FileUtils::shared().removeLeftoverTemporaries(
        {"MyImage.png", "UserDefault.json", "Image_Save.png", "../outside.txt"});
    EXPECT_FALSE(fs::exists(data / "MyImage.png.tmp"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "UserDefault.json.tmp")));
    EXPECT_TRUE(fs::is_directory(data / "Image_Save.png.tmp"));
    EXPECT_EQ(readText(data / "notes.tmp"), "the user's");
    EXPECT_EQ(readText(data / "MyImage.png"), "the photo");
    EXPECT_EQ(readText(outside), "someone else's file");
    EXPECT_EQ(log.countContaining("left by a write that did not finish"), 2);
}
