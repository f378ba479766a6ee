// The settings store against real files in a temporary writable folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/file_utils.h"
#include "engine/storage/user_default.h"
#include "tagged_log.h"
#include "temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using ww::UserDefault;
using wwtest::readText;
using wwtest::writeText;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = wwtest::freshTestDir("ww-settings");
        ww::FileUtils::shared().setWritablePath(dir.string());
        store()->reload();
    }
    void TearDown() override {
        store()->reload();
        fs::remove_all(dir);
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    fs::path file() const { return dir / UserDefault::kFileName; }
    json onDisk() const { return json::parse(readText(file()), nullptr, false); }

    fs::path dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewProcessWithTheirTypes) {
    store()->setBoolForKey("isRetry", true);
    store()->setIntegerForKey("SpineResetData", 1000);
    store()->setIntegerForKey("negative", -7);
    store()->setStringForKey("1000", "Cat");
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());

    json saved = onDisk();
    EXPECT_TRUE(saved["isRetry"].is_boolean());
    EXPECT_TRUE(saved["SpineResetData"].is_number_integer());
    EXPECT_TRUE(saved["1000"].is_string());

    store()->reload();
    EXPECT_TRUE(store()->getBoolForKey("isRetry"));
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(store()->getIntegerForKey("negative"), -7);
    EXPECT_EQ(store()->getStringForKey("1000"), "Cat");
    EXPECT_EQ(store()->getStringForKey("empty", "x"), "");
    EXPECT_EQ(store()->toJson(), saved);
}

TEST_F(SettingsStoreTest, MissingOrMistypedKeysReadAsTheDefault) {
    writeText(file(), R"({"text": "abc", "flag": true, "big": 99999999999, "small": -99999999999,
                          "huge": 18446744073709551615, "over": 9223372036854775808})");
    EXPECT_FALSE(store()->getBoolForKey("absent"));
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_EQ(store()->getIntegerForKey("absent"), 0);
    EXPECT_EQ(store()->getIntegerForKey("absent", 5), 5);
    EXPECT_EQ(store()->getStringForKey("absent"), "");
    EXPECT_EQ(store()->getStringForKey("absent", "dflt"), "dflt");

    EXPECT_EQ(store()->getIntegerForKey("text", 3), 3);
    EXPECT_TRUE(store()->getBoolForKey("text", true));
    EXPECT_EQ(store()->getStringForKey("flag", "d"), "d");
    // Out-of-range numbers clamp, whichever way the JSON reader holds them.
    EXPECT_EQ(store()->getIntegerForKey("big"), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("small"), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("huge"), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("over"), INT_MAX);
}

TEST_F(SettingsStoreTest, UnflushedWritesAreNotOnDisk) {
    store()->setIntegerForKey("SpineIndex", 1);
    EXPECT_FALSE(fs::exists(file()));
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 0);
}

TEST_F(SettingsStoreTest, FlushReplacesTheFileWholeInsteadOfRewritingIt) {
    store()->setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store()->flush());
    // A second name for the old file: an in-place rewrite would change it too.
    fs::create_hard_link(file(), dir / "old-store");
    const std::string before = readText(dir / "old-store");

    store()->setIntegerForKey("SpineIndex", 2);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(readText(dir / "old-store"), before);
    EXPECT_EQ(onDisk()["SpineIndex"], 2);
    EXPECT_FALSE(fs::exists(dir / (std::string(UserDefault::kFileName) + ".tmp")));
}

// The launch flushes the same keys every time: a flush that would write
// what the file holds already leaves it alone, one that changes a key (or
// finds the file changed or gone) writes it.
TEST_F(SettingsStoreTest, FlushLeavesAFileThatHoldsTheSameAloneAndWritesAnyChange) {
    store()->setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store()->flush());
    fs::create_hard_link(file(), dir / "same-store");
    store()->setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(fs::equivalent(file(), dir / "same-store"));  // not replaced

    store()->setIntegerForKey("SpineIndex", 3);
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(fs::equivalent(file(), dir / "same-store"));
    EXPECT_EQ(onDisk()["SpineIndex"], 3);

    for (const char* outside : {"{\"SpineIndex\": 9}\n", ""}) {
        SCOPED_TRACE(outside);
        fs::remove(file());
        if (*outside) std::ofstream(file()) << outside;
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(onDisk()["SpineIndex"], 3);
    }
}

TEST_F(SettingsStoreTest, FlushThatCannotWriteSaysSo) {
    wwtest::TaggedLog log;
    store()->setBoolForKey("isRetry", true);
    fs::remove_all(dir);  // the writable folder is gone
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(log.countContaining("settings store"), 1);
}

struct BrokenStore {
    const char* name;
    std::string contents;
    bool folder = false;  // the store's name is a folder
};

// A well-formed flat store far larger than any the game writes.
std::string oversized() {
    std::string s = "{";
    for (int i = 0; i < 20000; ++i) s += "\"key" + std::to_string(i) + "\": \"value\", ";
    return s + "\"last\": 1}";
}

void PrintTo(const BrokenStore& c, std::ostream* os) {
    *os << c.name;
}

class BrokenStoreTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<BrokenStore> {};

TEST_P(BrokenStoreTest, IsMovedAsideOnceAndDefaultsAreUsed) {
    const BrokenStore& c = GetParam();
    if (!c.folder) {
        writeText(file(), c.contents);
    } else {
        fs::create_directories(file() / "inside");
    }

    wwtest::TaggedLog log;
    EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 0);
    EXPECT_FALSE(store()->getBoolForKey("isResumeOnLangChange"));
    EXPECT_EQ(store()->getStringForKey("1000", "d"), "d");
    EXPECT_EQ(log.countContaining("settings store"), 1);

    const fs::path aside = dir / (std::string(UserDefault::kFileName) + ".bad");
    ASSERT_TRUE(fs::exists(aside));
    if (!c.folder) {
        EXPECT_EQ(readText(aside), c.contents);
    }
    EXPECT_FALSE(fs::exists(file()));

    // The game goes on and writes a good store.
    store()->setIntegerForKey("SpineIndex", 1);
    ASSERT_TRUE(store()->flush());
    store()->reload();
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 1);
    EXPECT_EQ(log.countContaining("settings store"), 1);
}

INSTANTIATE_TEST_SUITE_P(Store, BrokenStoreTest,
                         ::testing::Values(BrokenStore{"garbage", "not json at all"},
                                           BrokenStore{"truncated", R"({"SpineIndex": 1, "Spine)"},
                                           BrokenStore{"empty", ""},
                                           BrokenStore{"array", "[1, 2, 3]"},
                                           BrokenStore{"binary", "\x89PNG\r\n\x1a\n\xff\xfe"},
                                           BrokenStore{"folder", "", true},
                                           BrokenStore{"oversized", oversized()}),
                         [](const auto& info) { return std::string(info.param.name); });

// One value of a kind the store does not hold reads as absent; the other
// keys stay, the file is not set aside, and the next flush writes them back
// (a value nested 50000 deep once crashed the launch when written back).
TEST_F(SettingsStoreTest, AMistypedValueReadsAsAbsentAndTheOtherKeysStay) {
    for (const std::string& odd :
         {std::string("1.5"), std::string("null"), std::string("[1, 2]"),
          std::string(R"({"a": 1})"), std::string(50000, '[') + std::string(50000, ']')}) {
        SCOPED_TRACE(odd.substr(0, 20));
        store()->reload();
        writeText(file(), R"({"SpineResetData": 1000, "1000": "Cat", "isRetry": true, "odd": )" +
                              odd + "}");
        wwtest::TaggedLog log;
        EXPECT_EQ(store()->getIntegerForKey("SpineResetData"), 1000);
        EXPECT_EQ(store()->getStringForKey("1000"), "Cat");
        EXPECT_TRUE(store()->getBoolForKey("isRetry"));
        EXPECT_EQ(store()->getIntegerForKey("odd", 7), 7);
        EXPECT_TRUE(store()->getBoolForKey("odd", true));
        EXPECT_EQ(store()->getStringForKey("odd", "d"), "d");
        EXPECT_EQ(log.countContaining("\"odd\""), 1);
        EXPECT_FALSE(fs::exists(dir / (std::string(UserDefault::kFileName) + ".bad")));

        store()->setIntegerForKey("SpineIndex", 1);
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(
            onDisk(),
            (json{
                {"SpineResetData", 1000}, {"1000", "Cat"}, {"isRetry", true}, {"SpineIndex", 1}}));
    }
}

// What the store writes it can read again: a store grown past the reader's
// limit is not written (with a line saying so), and the file keeps the last
// store that fits, every key of it.
TEST_F(SettingsStoreTest, AStoreTooLargeToBeReadAgainIsNotWritten) {
    store()->setStringForKey("1000", std::string(100 * 1024, 'c'));
    ASSERT_TRUE(store()->flush());
    const std::string fits = readText(file());

    wwtest::TaggedLog log;
    store()->setBoolForKey(("SpineDataFlag_" + std::string(200 * 1024, 'c')).c_str(), false);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(log.countContaining("settings store: not saving"), 1);
    EXPECT_EQ(readText(file()), fits);
    EXPECT_FALSE(fs::exists(dir / (std::string(UserDefault::kFileName) + ".tmp")));

    store()->reload();
    EXPECT_EQ(store()->getStringForKey("1000").size(), 100u * 1024u);
    EXPECT_FALSE(fs::exists(dir / (std::string(UserDefault::kFileName) + ".bad")));
}
