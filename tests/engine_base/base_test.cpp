// The engine's random source, reference counting, asset-name guard and log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/storage/file_utils.h"
#include "temp_dir.h"

namespace ww {
namespace {

// Each call starts a new generator, so the result depends on the seed and the count alone.
std::vector<uint32_t> draws(uint64_t seed, int n) {
    Random r;
    r.seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next32());
    return out;
}

TEST(RandomTest, SameSeedRepeatsAndOtherSeedsDiffer) {
    EXPECT_EQ(draws(42, 100), draws(42, 100));
    EXPECT_NE(draws(42, 100), draws(43, 100));
    // A scripted run seeds the shared source; reseeding replays it.
    Random::shared().seed(7);
    // The replay below has to make the same two calls in the same order, because both draw from
    // the one shared source.
    uint32_t a = random32(), b = random31();
    Random::shared().seed(7);
    EXPECT_EQ(random32(), a);
    EXPECT_EQ(random31(), b);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random r;
    r.seed(1);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_LT(r.next31(), 1u << 31);
        float f = r.next01();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        int k = r.nextInt(635, 640);
        EXPECT_GE(k, 635);
        EXPECT_LE(k, 640);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends are reached
}

// Reports its own destruction through a flag, so a test can ask whether the object is gone without
// touching it. The flag must outlive the probe.
struct Probe : Ref {
    explicit Probe(bool* gone) : gone(gone) {}
    ~Probe() override { *gone = true; }
    bool* gone;
};

TEST(RefTest, AutoreleasedObjectLivesUntilThePoolDrainsUnlessRetained) {
    bool freed = false, kept = false;
    auto* a = new Probe(&freed);
    a->autorelease();
    auto* b = new Probe(&kept);
    b->autorelease();
    // The count goes from 1 to 2 here. Draining the pool takes one away, and the release at the
    // end takes the last.
    b->retain();
    AutoreleasePool::current().clear();
    // a now points to freed memory, so the test reads the flag and not the object.
    EXPECT_TRUE(freed);
    EXPECT_FALSE(kept);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b->release();
    EXPECT_TRUE(kept);
}

TEST(FileUtilsTest, RefusesNamesThatLeaveTheResourceFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"Cat.json", true},
        {"P1_Leaf_2.png", true},
        {"level  screen.mp3", true},
        {"sub/dir.png", true},
        {"../secret.png", false},
        {"a/../../b.png", false},
        {"/etc/passwd", false},
        {"", false},
        {"..", false},
        {"a\\..\\b.png", false},
    };
    FileUtils& f = FileUtils::shared();
    LogCapture logs;
    for (const Case& c : cases) {
        EXPECT_EQ(f.isSafeAssetName(c.name), c.safe) << c.name;
        EXPECT_EQ(f.resourcePath(c.name).has_value(), c.safe) << c.name;
    }
    EXPECT_EQ(logs.count("refused asset name"), 6);  // one line per refused name
}

// A worker's lines inside a hold reach nobody until the game's thread
// replays them, and then once each, in order; the game's own lines meanwhile
// are written at once.
TEST(LogHoldTest, AWorkersLinesAreWrittenOnceWhenReplayed) {
    setLogToStderr(false);
    LogCapture logs;
    std::vector<LogHold::Line> held;
    std::thread worker([&] {
        LogHold hold;
        log("skeleton %s: not valid JSON", "a.json");
        logTag("audio", "second");
        held = hold.take();
    });
    worker.join();
    log("the game's own line");
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[1].tag, "audio");
    LogHold::replay(held);
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{"the game's own line", "skeleton a.json: not valid JSON",
                                        "second"}));
    {
        LogHold outer;
        {
            LogHold inner;
            log("dropped with the inner hold");
        }
        log("kept by the outer");
        EXPECT_EQ(outer.take().size(), 1u);
    }
    EXPECT_EQ(logs.lines().size(), 3u);
    setLogToStderr(true);
}

// The log file keeps every line with its time and tag after a line that
// marks the run's start; past its limit it moves aside as <name>.1 (one
// older file only) and begins again, so two files hold it all.
TEST(LogFileTest, KeepsEveryLineAndStartsAfreshPastItsLimit) {
    namespace fs = std::filesystem;
    const fs::path dir = wwtest::freshTestDir("ww-log");
    const std::string path = (dir / "whiskerwell.log").string();
    setLogToStderr(false);
    std::string error;
    ASSERT_TRUE(openLogFile(path, error, 4000)) << error;
    logTag("main", "whiskerwell_app_init");
    log("Lefgt Layer === %d", 2);
    std::string text = wwtest::readText(path);
    EXPECT_EQ(text.rfind("----- ", 0), 0u) << text;
    EXPECT_NE(text.find(" log opened (process "), std::string::npos) << text;
    EXPECT_NE(text.find(" [main] whiskerwell_app_init\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" [ww] Lefgt Layer === 2\n"), std::string::npos) << text;
    EXPECT_EQ(::access(path.c_str(), R_OK | W_OK), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // a new log is its owner's only

    for (int i = 0; i < 300; ++i) log("line %03d of a long play", i);
    EXPECT_LE(fs::file_size(path), 4000u);
    EXPECT_LE(fs::file_size(path + ".1"), 4000u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    text = wwtest::readText(path);
    EXPECT_NE(text.find(" log continued (process "), std::string::npos) << text;
    EXPECT_NE(text.find("line 299 of a long play\n"), std::string::npos);
    EXPECT_NE(wwtest::readText(path + ".1").find("line "), std::string::npos);

    // Opened again, a full file moves aside before the new run's first line.
    closeLogFile();
    log("written nowhere");
    ASSERT_TRUE(openLogFile(path, error, fs::file_size(path))) << error;
    log("the next run");
    EXPECT_EQ(wwtest::readText(path + ".1"), text);
    EXPECT_EQ(wwtest::readText(path).find("written nowhere"), std::string::npos);
    EXPECT_NE(wwtest::readText(path).find("the next run"), std::string::npos);
    closeLogFile();
    setLogToStderr(true);
    fs::remove_all(dir);
}

// The log is never written through a link or into something that is not a
// plain file of its own; what is there stays as it was.
TEST(LogFileTest, RefusesLinksSecondNamesAndOtherKindsOfFile) {
    namespace fs = std::filesystem;
    const fs::path dir = wwtest::freshTestDir("ww-log");
    wwtest::writeText(dir / "precious.txt", "keep me\n");
    struct Case {
        const char* what;
        void (*make)(const fs::path& log, const fs::path& target);
        const char* reason;
    } cases[] = {
        {"symbolic link", [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); },
         "symbolic link"},
        {"dangling link",
         [](const fs::path& l, const fs::path& t) { fs::create_symlink(t.string() + ".new", l); },
         "symbolic link"},
        {"hard link", [](const fs::path& l, const fs::path& t) { fs::create_hard_link(t, l); },
         "second name"},
        {"folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); },
         "not a plain file"},
        {"pipe", [](const fs::path& l, const fs::path&) { ::mkfifo(l.c_str(), 0600); },
         "not a plain file"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "whiskerwell.log";
        fs::remove_all(file);
        c.make(file, dir / "precious.txt");
        std::string error;
        EXPECT_FALSE(openLogFile(file.string(), error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        LogCapture logs;
        setLogToStderr(false);
        log("a line for nobody's file");
        setLogToStderr(true);
        EXPECT_EQ(logs.count("a line for nobody's file"), 1) << c.what;  // the sink still has it
        EXPECT_EQ(wwtest::readText(dir / "precious.txt"), "keep me\n") << c.what;
        EXPECT_FALSE(fs::exists(dir / "precious.txt.new")) << c.what;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ww
