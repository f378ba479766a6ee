// The engine's random source, reference counting, asset-name guard and log.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/storage/file_utils.h"

namespace ww {
namespace {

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
    b->retain();
    AutoreleasePool::current().clear();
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

}  // namespace
}  // namespace ww
