// Every file the game names is in Resources/ and decodes, for each area that
// has delivered its files (assets/delivered-areas.txt).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "asset_checks.h"

using assetcheck::Entry;

namespace assetcheck {
// Readable case parameters in failure messages.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.name << " (" << e.kind << ", " << e.area << ")";
}
}  // namespace assetcheck

namespace {

// The folders come from macros set by the build, so the tests do not depend on the working
// directory.
const std::string kResources = WW_RESOURCES_DIR;
const std::string kAssets = WW_ASSETS_DIR;
const std::string kHere = WW_ASSET_TESTS_DIR;

class Libraries : public ::testing::Environment {
public:
    void SetUp() override {
        std::string err = assetcheck::openLibraries();
        ASSERT_EQ(err, "");
    }
    void TearDown() override { assetcheck::closeLibraries(); }
};
// Initialising this pointer is what registers the environment before main. gtest owns the object
// and deletes it, so it must not be deleted here.
const auto* const kLibraries = ::testing::AddGlobalTestEnvironment(new Libraries);

std::vector<Entry> manifest() {
    std::string err;
    auto m = assetcheck::readManifest(kAssets + "/manifest.txt", &err);
    if (!err.empty()) ADD_FAILURE() << err;
    return m;
}

std::set<std::string> deliveredAreas() {
    std::string err;
    auto s = assetcheck::readWordList(kAssets + "/delivered-areas.txt", &err);
    if (!err.empty()) ADD_FAILURE() << err;
    return s;
}

std::vector<Entry> deliveredEntries() {
    std::vector<Entry> out;
    auto areas = deliveredAreas();
    for (const auto& e : manifest())
        if (areas.count(e.area)) out.push_back(e);
    return out;
}

bool delivered(const std::string& name) {
    for (const auto& e : deliveredEntries())
        if (e.name == name) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The manifest itself.

TEST(AssetManifest, NamesAreUniqueAndKindsAreas) {
    const std::set<std::string> kinds = {"image",    "voice", "effect",   "music",
                                         "skeleton", "atlas", "particle", "font"};
    const std::set<std::string> areas = {
        "toolkit", "splash",    "home",       "map",     "pause", "bath",     "health",   "feeding",
        "nose",    "treadmill", "trampoline", "dressup", "sound", "skeleton", "particle", "font"};
    const std::map<std::string, std::vector<std::string>> extensions = {
        {"image", {".png"}},      {"voice", {".mp3"}},       {"effect", {".mp3"}},
        {"music", {".mp3"}},      {"skeleton", {".json"}},   {"atlas", {".atlas"}},
        {"particle", {".plist"}}, {"font", {".ttf", ".TTF"}}};
    auto m = manifest();
    ASSERT_FALSE(m.empty());
    std::set<std::string> seen;
    for (const auto& e : m) {
        EXPECT_TRUE(seen.insert(e.name).second) << "listed twice: " << e.name;
        ASSERT_TRUE(kinds.count(e.kind)) << e.name << ": kind " << e.kind;
        EXPECT_TRUE(areas.count(e.area)) << e.name << ": area " << e.area;
        const auto& exts = extensions.at(e.kind);
        bool ok = std::any_of(exts.begin(), exts.end(), [&](const std::string& x) {
            return e.name.size() > x.size() &&
                   e.name.compare(e.name.size() - x.size(), x.size(), x) == 0;
        });
        EXPECT_TRUE(ok) << e.name << " does not look like a " << e.kind;
    }
    // Every skeleton comes with its atlas of the same name.
    for (const auto& e : m) {
        if (e.kind == "skeleton") {
            EXPECT_TRUE(seen.count(e.name.substr(0, e.name.size() - 5) + ".atlas")) << e.name;
        }
    }
    for (const auto& a : deliveredAreas()) EXPECT_TRUE(areas.count(a)) << "unknown area " << a;
}

// ---------------------------------------------------------------------------
// One case per delivered file: present and decodes.

class DeliveredAsset : public ::testing::TestWithParam<Entry> {};

TEST_P(DeliveredAsset, IsPresentAndDecodes) {
    const Entry& e = GetParam();
    EXPECT_EQ(assetcheck::checkEntry(kResources, e), "") << e.kind << " from " << e.area;
}

std::string caseName(const ::testing::TestParamInfo<Entry>& info) {
    std::string s = std::to_string(info.index) + "_";
    for (char c : info.param.name)
        s.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return s;
}

INSTANTIATE_TEST_SUITE_P(Resources, DeliveredAsset, ::testing::ValuesIn(deliveredEntries()),
                         caseName);

// ---------------------------------------------------------------------------
// Sounds the game stops (or repeats) after a fixed time must fit in it.

TEST(SoundTiming, FixedTimeSoundsFitTheirTime) {
    const struct {
        const char* name;
        double seconds;
    } kFixed[] = {
        {"time for nose check up.mp3", 1.64},
        {"use the spray to clean the nose.mp3", 2.19},
        {"use the laser to get rid of them.mp3", 2.08},
        {"use the dropper.mp3", 1.59},
        {"use the cotton bud to clean the nose.mp3", 2.4},
        {"trim those unwanted hair.mp3", 1.85},
        {"use the twizzer to get rid of bugs.mp3", 2.97},
        // said 1 s into the treadmill; its next line comes 2.2 s later
        {"watchout for the top bar to mainain the speed.mp3", 2.2},
        {"ear bud clean.mp3", 0.6},
        {"Thorn pick.mp3", 0.26},
        {"pop up Window open.mp3", 0.39},  // looped for 0.39 s
        {"liquid drop.mp3", 0.21},         // looped for 0.21 s
    };
    if (!deliveredAreas().count("sound")) GTEST_SKIP() << "sounds not delivered yet";
    for (const auto& f : kFixed) {
        double secs = 0;
        std::string err = assetcheck::checkSound(kResources + "/" + f.name, &secs);
        EXPECT_EQ(err, "");
        RecordProperty(f.name, std::to_string(secs));
        EXPECT_LE(secs, f.seconds) << f.name << " is cut off by the game";
        EXPECT_GT(secs, f.seconds * 0.25) << f.name << " is much shorter than its slot";
    }
}

// ---------------------------------------------------------------------------
// Sounds the game loops run on into their own start: no hole in the level at
// the wrap and no silent gap from the decoder's padding.

double levelDb(const std::vector<int16_t>& s, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n && i < s.size(); ++i) sum += double(s[i]) * s[i];
    return 10.0 * std::log10(sum / double(n) / (32768.0 * 32768.0) + 1e-12);
}

// The wrap as the ear meets it, every time the loop comes round: the step in
// level between its last and its first 50 ms, and the high frequencies (a
// second difference) in the 5 ms that straddle the wrap against the median
// 5 ms of the whole sound. A click is a burst there.
struct Seam {
    double step = 0, burst = 0;
};

Seam seamOf(const std::vector<int16_t>& s, int rate) {
    const size_t n = s.size(), w = size_t(rate / 200), edge = size_t(rate / 20);
    auto at = [&](size_t i) { return double(s[i % n]); };
    auto hf = [&](size_t from) {  // from may run past the end: the loop wraps
        double e = 0;
        for (size_t i = from; i < from + w; ++i) {
            const double d = at(i + 2) - 2 * at(i + 1) + at(i);
            e += d * d;
        }
        return e + 1e-3;
    };
    std::vector<double> windows;
    for (size_t from = 0; from + w + 2 < n; from += w) windows.push_back(hf(from));
    std::nth_element(windows.begin(), windows.begin() + long(windows.size() / 2), windows.end());
    Seam seam;
    seam.burst = 10 * std::log10(hf(n - w / 2 - 1) / windows[windows.size() / 2]);
    seam.step = std::fabs(levelDb(s, n - edge, edge) - levelDb(s, 0, edge));
    return seam;
}

TEST(SoundLoops, LoopedSoundsHaveNoHoleAtTheWrap) {
    const char* kLooped[] = {
        "main screen.mp3", "level  screen.mp3", "soap rub.mp3",     "Shower.mp3",
        "blower.mp3",      "laser.mp3",         "hair trimmer.mp3", "Treadmill Machine Run.mp3"};
    // ("Front Cat_Walk.mp3" loops too, but it is paw steps with rests between them:
    // what runs on across its wrap is their even beat, one step every 0.25 s.)
    if (!deliveredAreas().count("sound")) GTEST_SKIP() << "sounds not delivered yet";
    for (const char* name : kLooped) {
        std::vector<int16_t> s;
        int rate = 0;
        ASSERT_EQ(assetcheck::decodeSound(kResources + "/" + name, &s, &rate), "");
        const size_t edge = rate / 200, window = rate / 50;  // 5 ms, 20 ms
        ASSERT_GT(s.size(), 4 * window) << name;
        // the loop's usual level: the median of its 20 ms windows
        std::vector<double> levels;
        for (size_t at = 0; at + window <= s.size(); at += window)
            levels.push_back(levelDb(s, at, window));
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        double usual = levels[levels.size() / 2];
        double head = levelDb(s, 0, window), tail = levelDb(s, s.size() - window, window);
        RecordProperty(name, std::to_string(head) + " / " + std::to_string(usual) + " / " +
                                 std::to_string(tail));
        EXPECT_GT(levelDb(s, 0, edge), usual - 20.0) << name << ": silent start (decoder padding?)";
        EXPECT_GT(levelDb(s, s.size() - edge, edge), usual - 20.0)
            << name << ": silent end (decoder padding?)";
        EXPECT_GT(head, usual - 10.0)
            << name << ": starts at " << head << " dBFS, usually " << usual;
        EXPECT_GT(tail, usual - 10.0) << name << ": ends at " << tail << " dBFS, usually " << usual;
    }
}

// Every sound the game loops, and those it repeats back to back, runs on
// across its wrap without a step or a click (what the mixer plays, sample for
// sample, every time it comes round).
TEST(SoundLoops, LoopsRunOnWithoutAStepOrAClick) {
    const struct {
        const char* name;
        bool steady;  // an even sound; the others are taps repeated, with rests between
    } kWrapped[] = {
        {"main screen.mp3", true},     {"level  screen.mp3", true},
        {"soap rub.mp3", true},        {"Shower.mp3", true},
        {"blower.mp3", true},          {"laser.mp3", true},
        {"hair trimmer.mp3", true},    {"Treadmill Machine Run.mp3", true},
        {"Front Cat_Walk.mp3", false}, {"pop up Window open.mp3", false},
        {"liquid drop.mp3", false},
    };
    if (!deliveredAreas().count("sound")) GTEST_SKIP() << "sounds not delivered yet";
    for (const auto& w : kWrapped) {
        std::vector<int16_t> s;
        int rate = 0;
        ASSERT_EQ(assetcheck::decodeSound(kResources + "/" + w.name, &s, &rate), "");
        const Seam seam = seamOf(s, rate);
        RecordProperty(w.name, std::to_string(seam.step) + " dB step, " +
                                   std::to_string(seam.burst) + " dB burst");
        if (w.steady) {
            EXPECT_LE(seam.step, 3.0) << w.name << ": the level steps at the wrap";
        }
        EXPECT_LE(seam.burst, 3.0) << w.name << ": clicks at the wrap";
    }
}

// ---------------------------------------------------------------------------
// Effects carry on a phone's or a tablet's small speaker, which gives out
// under about 150 Hz: most of a sound's energy must lie above that, and no
// sound may sit off the middle line (a DC offset is only a click there).

struct Carry {
    double dc = 0;        // the largest mean of a 20 ms window, of full scale
    double lowShare = 0;  // the share of the energy under 150 Hz
};

Carry carryOf(const std::vector<int16_t>& s, int rate) {
    Carry c;
    const size_t w = size_t(rate / 50);
    for (size_t at = 0; at + w <= s.size(); at += w) {
        double sum = 0;
        for (size_t i = at; i < at + w; ++i) sum += s[i];
        c.dc = std::max(c.dc, std::fabs(sum / double(w)) / 32768.0);
    }
    // Two one-pole low-passes at 150 Hz: what a small speaker cannot play.
    const double a = 1.0 - std::exp(-2.0 * M_PI * 150.0 / rate);
    double l1 = 0, l2 = 0, low = 0, all = 0;
    for (int16_t x : s) {
        l1 += a * (x - l1);
        l2 += a * (l1 - l2);
        low += l2 * l2;
        all += double(x) * x;
    }
    c.lowShare = all > 0 ? low / all : 0;
    return c;
}

TEST(SoundCarry, EffectsCarryOnASmallSpeaker) {
    if (!deliveredAreas().count("sound")) GTEST_SKIP() << "sounds not delivered yet";
    for (const auto& e : manifest()) {
        if (e.kind != "effect") continue;
        std::vector<int16_t> s;
        int rate = 0;
        ASSERT_EQ(assetcheck::decodeSound(kResources + "/" + e.name, &s, &rate), "");
        const Carry c = carryOf(s, rate);
        RecordProperty(
            e.name, std::to_string(c.dc) + " DC, " + std::to_string(c.lowShare) + " under 150 Hz");
        EXPECT_LE(c.dc, 0.05) << e.name << ": off the middle line";
        EXPECT_LE(c.lowShare, 0.5) << e.name << ": mostly under 150 Hz";
    }
}

// ---------------------------------------------------------------------------
// Fonts carry the characters the game writes with them.

TEST(FontGlyphs, FontsHaveTheCharactersTheGameDraws) {
    const struct {
        const char* name;
        const char* glyphs;
    } kFonts[] = {
        {"ARLRDBD_0.TTF", "68lb13.7'"},    // health-check card labels
        {"ahronbd_0.ttf", "0123456789s"},  // treadmill seconds
        {"Arial Black.ttf", "Tap It"},     // trampoline prompt
    };
    if (!deliveredAreas().count("font")) GTEST_SKIP() << "fonts not delivered yet";
    for (const auto& f : kFonts)
        EXPECT_EQ(assetcheck::checkFont(kResources + "/" + f.name, f.glyphs), "");
}

// ---------------------------------------------------------------------------
// Skeletons carry every animation and slot the scenes ask for by name.

TEST(SkeletonContents, AnimationsAndSlotsTheScenesName) {
    std::ifstream in(kHere + "/skeleton_contents.txt");
    ASSERT_TRUE(in) << "skeleton_contents.txt";
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> wanted;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        ASSERT_NE(t2, std::string::npos) << line;
        wanted[line.substr(0, t1)].push_back(
            {line.substr(t1 + 1, t2 - t1 - 1), line.substr(t2 + 1)});
    }
    for (const auto& [file, items] : wanted) {
        if (!delivered(file)) continue;
        SCOPED_TRACE(file);
        std::ifstream js(kResources + "/" + file);
        if (!js) {
            ADD_FAILURE() << file << " is missing";
            continue;
        }
        auto j = nlohmann::json::parse(js, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ADD_FAILURE() << file << " does not parse";
            continue;
        }
        std::set<std::string> slots, animations;
        if (j.contains("slots") && j["slots"].is_array())
            for (const auto& s : j["slots"])
                if (s.is_object() && s.contains("name") && s["name"].is_string())
                    slots.insert(s["name"]);
        if (j.contains("animations") && j["animations"].is_object())
            for (const auto& [name, _] : j["animations"].items()) animations.insert(name);
        for (const auto& [kind, name] : items) {
            if (kind == "slot")
                EXPECT_TRUE(slots.count(name)) << "slot \"" << name << "\"";
            else
                EXPECT_TRUE(animations.count(name)) << "animation \"" << name << "\"";
        }
    }
}

// ---------------------------------------------------------------------------
// The checks themselves catch broken files (small fixtures in a scratch folder).

class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ww-asset-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        for (const auto& f : files_) std::remove(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string write(const std::string& name, const std::string& body) {
        std::string p = dir_ + "/" + name;
        std::ofstream(p, std::ios::binary) << body;
        files_.push_back(p);
        return p;
    }
    std::string copy(const std::string& from, const std::string& name) {
        std::ifstream in(from, std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return write(name, body);
    }
    std::string dir_;
    std::vector<std::string> files_;
};

std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>\n";
}

TEST_F(Scratch, MissingFilesOfEveryKindFail) {
    for (const char* kind :
         {"image", "voice", "effect", "music", "skeleton", "atlas", "particle", "font"}) {
        Entry e{std::string("absent.") + kind, kind, "test"};
        EXPECT_NE(assetcheck::checkEntry(dir_, e).find("missing"), std::string::npos) << kind;
    }
}

TEST_F(Scratch, BrokenFilesFail) {
    const struct {
        const char* name;
        const char* kind;
        std::string body;
        const char* expect;
    } kCases[] = {
        {"cut.png", "image", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "decode"},
        {"noise.mp3", "effect", std::string(4000, '\x55'), "decode"},
        {"font.ttf", "font", "not a font", "open"},
        {"noxml.plist", "particle", "<plist><dict>", "not XML"},
        {"nomax.plist", "particle",
         plist(
             "<key>duration</key><real>-1</real><key>textureFileName</key><string>t.png</string>"),
         "maxParticles"},
        {"notex.plist", "particle",
         plist("<key>maxParticles</key><integer>10</integer><key>duration</key><real>-1</real>"
               "<key>textureFileName</key><string>gone.png</string>"),
         "missing"},
        {"baddata.plist", "particle",
         plist("<key>maxParticles</key><integer>10</integer><key>duration</key><real>-1</real>"
               "<key>textureImageData</key><string>SGVsbG8gd29ybGQ=</string>"),
         "gzip"},
        {"noanim.json", "skeleton", R"({"bones":[{"name":"root"}],"slots":[]})", "animations"},
        {"nobones.json", "skeleton", R"({"slots":[],"animations":{"Idle":{}}})", "bones"},
        {"trunc.json", "skeleton", R"({"bones":[)", "JSON"},
        {"nopage.atlas", "atlas", "gone.png\nsize: 64,64\nformat: RGBA8888\n\nregion\n  xy: 0, 0\n",
         "missing"},
        {"headless.atlas", "atlas", "size: 64,64\nformat: RGBA8888\n", "page"},
    };
    for (const auto& c : kCases) {
        write(c.name, c.body);
        std::string err = assetcheck::checkEntry(dir_, Entry{c.name, c.kind, "test"});
        EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": got \"" << err << "\"";
    }
}

TEST_F(Scratch, GoodFilesPass) {
    copy(kResources + "/particle_star.png", "page.png");
    write("two.atlas",
          "page.png\nsize: 64,64\nfilter: Linear,Linear\nstar\n  rotate: false\n  xy: 0, 0\n"
          "\npage.png\nsize: 64,64\nheart\n  xy: 0, 0\n");
    EXPECT_EQ(assetcheck::checkAtlas(dir_ + "/two.atlas"), "");
    std::string err;
    EXPECT_EQ(assetcheck::atlasPages(dir_ + "/two.atlas", &err),
              (std::vector<std::string>{"page.png", "page.png"}));
    write("ok.json",
          R"({"skeleton":{},"bones":[{"name":"root"}],"slots":[{"name":"Leaf_1","bone":"root"}],)"
          R"("animations":{"Idle":{}}})");
    EXPECT_EQ(assetcheck::checkSkeleton(dir_ + "/ok.json"), "");
    // The texture travels inside the description.
    EXPECT_EQ(assetcheck::checkParticle(kHere + "/fixtures/embedded_hearts.plist"), "");
}

}  // namespace
