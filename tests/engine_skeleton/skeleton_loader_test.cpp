// Reading skeleton JSON (older and newer layouts), atlases, the data cache,
// and refusing broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "fixture.h"

using namespace ww;
using namespace ww::skel;

namespace {

// Keeps the list's order, so a comparison checks stored order as well as content.
std::vector<std::string> names(const std::vector<Animation>& v) {
    std::vector<std::string> out;
    for (const auto& a : v) out.push_back(a.name);
    return out;
}

TEST(SkeletonLoader, OlderLayoutBonesSlotsSkinsEventsAndAnimations) {
    auto d = fixture::skeleton("kit_old.json");
    // ASSERT stops the test on a null result; the lines below dereference it and would crash with
    // EXPECT.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->version(), "3.8.99");
    ASSERT_EQ(d->bones().size(), 8u);
    // Parents are held as indices into this same list, so bone 2 hangs from bone 1.
    EXPECT_EQ(d->bones()[2].parent, 1);
    EXPECT_FLOAT_EQ(d->bones()[1].length, 50);
    EXPECT_EQ(d->bones()[d->findBone("fixed")].inherit, Inherit::OnlyTranslation);
    EXPECT_EQ(d->bones()[d->findBone("norot")].inherit, Inherit::NoRotationOrReflection);
    EXPECT_EQ(d->bones()[d->findBone("noscale")].inherit, Inherit::NoScale);
    EXPECT_FLOAT_EQ(d->bones()[d->findBone("sheared")].shearY, 30);

    const SlotData& head = d->slots()[d->findSlot("head")];
    EXPECT_FLOAT_EQ(head.color.r, 1);
    EXPECT_FLOAT_EQ(head.color.g, 0);
    // Alpha is a byte divided by 255, so 128 becomes about 0.502 rather than exactly one half.
    EXPECT_NEAR(head.color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(d->slots()[d->findSlot("hat")].blend, SlotBlend::Additive);
    // A slot may start with no attachment; it is stored as an empty string.
    EXPECT_EQ(d->slots()[d->findSlot("Leaf_1")].attachment, "");

    ASSERT_TRUE(d->defaultSkin());
    ASSERT_TRUE(d->findSkin("blue"));
    const Attachment* tail = d->defaultSkin()->find(d->findSlot("tail"), "tail");
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->type, AttachmentType::Mesh);
    EXPECT_FALSE(tail->weighted);
    EXPECT_EQ(tail->triangles.size(), 3u);
    // The attachment's own name and the region it draws can differ: "hat" is the key in the skin,
    // "hat_region" the name looked up in the atlas.
    EXPECT_EQ(d->defaultSkin()->find(d->findSlot("hat"), "hat")->path, "hat_region");

    // Stored order, with the duration of the last key of any timeline.
    EXPECT_EQ(names(d->animations()), (std::vector<std::string>{"Idle", "Tap", "Wrap", "Wag"}));
    EXPECT_FLOAT_EQ(d->findAnimation("Idle")->duration, 2);
    EXPECT_FLOAT_EQ(d->findAnimation("Tap")->duration, 1);
    EXPECT_FLOAT_EQ(d->findAnimation("Wag")->duration, 2);
    // An unknown name gives null, so a caller must check before reading the duration as the lines
    // above do.
    EXPECT_EQ(d->findAnimation("Nope"), nullptr);
    ASSERT_EQ(d->events().size(), 1u);
    EXPECT_EQ(d->events()[0].stringValue, "left");
}

TEST(SkeletonLoader, NewerLayoutArraySkinsWeightedAndLinkedMeshes) {
    auto d = fixture::skeleton("kit_new.json");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bones()[d->findBone("b")].inherit, Inherit::NoScale);
    ASSERT_EQ(d->skins().size(), 2u);
    EXPECT_EQ(d->skins()[1]->name, "spare");
    const Skin* skin = d->defaultSkin();
    ASSERT_TRUE(skin);
    const Attachment* weighted = skin->find(d->findSlot("weighted"), "skin");
    ASSERT_TRUE(weighted);
    EXPECT_TRUE(weighted->weighted);
    EXPECT_EQ(weighted->vertexCount, 3);
    // Each vertex is a bone count followed by that many bone indices. Read in turn: count 1, bone
    // 1; count 2, bones 1 and 2; count 1, bone 2. That is three vertices and 1 + 2 + 1 = 4 bone
    // entries.
    EXPECT_EQ(weighted->bones, (std::vector<int>{1, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(weighted->deformLength(), 8);  // four bone entries, x and y each
    const Attachment* quad = skin->find(d->findSlot("plain"), "quad");
    const Attachment* copy = skin->find(d->findSlot("plain"), "copy");
    ASSERT_TRUE(quad && copy);
    // The linked mesh points at the very attachment stored in the skin, not at a copy of it, while
    // keeping a path of its own.
    EXPECT_EQ(copy->parentMesh, quad);
    EXPECT_EQ(copy->path, "hat_region");
    EXPECT_FLOAT_EQ(d->findAnimation("Move")->duration, 1);
}

TEST(SkeletonLoader, LoadScaleScalesLengthsPositionsAndSizesOnly) {
    // The last argument is the load scale. The first test reads the same file at the default scale
    // and finds a length of 50 for this bone; here it is 100.
    auto d = fixture::skeleton("kit_old.json", "", 2);
    ASSERT_TRUE(d);
    const BoneData& body = d->bones()[1];
    EXPECT_FLOAT_EQ(body.x, 20);
    EXPECT_FLOAT_EQ(body.y, 40);
    EXPECT_FLOAT_EQ(body.length, 100);
    // Angles must not be scaled: doubling this one would turn the bone to 180 degrees.
    EXPECT_FLOAT_EQ(body.rotation, 90);
    EXPECT_FLOAT_EQ(d->defaultSkin()->find(0, "body")->width, 40);
    // Unweighted vertices are stored as x, y pairs, so index 2 is the x of the second vertex.
    // These are positions and scale too.
    EXPECT_EQ(d->defaultSkin()->find(d->findSlot("tail"), "tail")->vertices[2], 8);
}

TEST(Atlas, OlderAndNewerLayoutsReadTheSame) {
    auto oldA = fixture::atlas("kit_old.atlas");
    auto newA = fixture::atlas("kit_new.atlas");
    ASSERT_TRUE(oldA && newA);
    // One set of expectations runs over both atlases, so a difference in how either layout is read
    // fails here.
    for (const Atlas* a : {oldA.get(), newA.get()}) {
        ASSERT_EQ(a->pages().size(), 2u);
        EXPECT_EQ(a->pages()[1].name, "kit_2.png");
        EXPECT_EQ(a->pages()[0].width, 128);
        ASSERT_EQ(a->regions().size(), 6u);
        const AtlasRegion* head = a->findRegion("head");
        ASSERT_TRUE(head);
        EXPECT_EQ(head->page, 0);
        EXPECT_EQ(head->degrees, 90);
        EXPECT_EQ(head->x, 32);
        // Width and height are those of the upright picture. With the 90 degree turn it covers 16
        // x 10 pixels on the page.
        EXPECT_EQ(head->width, 10);
        EXPECT_EQ(head->height, 16);
        EXPECT_EQ(head->originalWidth, 12);
        EXPECT_EQ(head->originalHeight, 20);
        EXPECT_EQ(head->offsetX, 1);
        EXPECT_EQ(head->offsetY, 2);
        const AtlasRegion* hat = a->findRegion("hat_region");
        EXPECT_EQ(hat->page, 1);
        EXPECT_EQ(hat->originalWidth, 16);  // orig defaults to the packed size
        EXPECT_EQ(hat->y, 8);
    }
    // Checked outside the loop because the two fixtures differ here: the flag is set on the newer
    // one's page and unset on the older one's.
    EXPECT_TRUE(newA->pages()[0].premultipliedAlpha);
    EXPECT_FALSE(oldA->pages()[0].premultipliedAlpha);
}

TEST(Atlas, RotatedAndStrippedRegionMapsToItsPixels) {
    auto a = fixture::atlas("kit_old.atlas");
    const AtlasRegion* head = a->findRegion("head");
    // The packed 10 x 16 part lies 90 degrees turned at (32, 0), 16 wide and
    // 10 tall on the page; it starts 1 px in from the left and 2 px down
    // from the top of the 12 x 20 original.
    struct Case {
        float u, v, px, py;
    } cases[] = {
        {1 / 12.f, 2 / 20.f, 32, 10},   // packed top-left
        {11 / 12.f, 2 / 20.f, 32, 0},   // packed top-right
        {11 / 12.f, 18 / 20.f, 48, 0},  // packed bottom-right
        {1 / 12.f, 18 / 20.f, 48, 10},  // packed bottom-left
    };
    // u and v are fractions of the 12 x 20 original; the result is a fraction of the 128 x 64
    // page, multiplied back to pixels for comparison. Because of the turn, page x = 32 + (20v - 2)
    // and page y = 10 - (12u - 1). For the bottom-right corner, 20v = 18 and 12u = 11, giving (48,
    // 0).
    for (const Case& c : cases) {
        Vec2 uv = head->mapToPage(c.u, c.v, 128, 64);
        EXPECT_NEAR(uv.x * 128, c.px, 1e-3) << c.u << "," << c.v;
        EXPECT_NEAR(uv.y * 64, c.py, 1e-3) << c.u << "," << c.v;
    }
    // The far corner of a plainly placed region, as a contrast to the turned one: it lands at (20,
    // 10) on the page.
    Vec2 body = a->findRegion("body")->mapToPage(1, 1, 128, 64);
    EXPECT_NEAR(body.x, 20 / 128.f, 1e-6);
    EXPECT_NEAR(body.y, 10 / 64.f, 1e-6);
}

TEST(SkeletonLoader, AttachmentsFindTheirRegionsAndAMissingOneIsLoggedOnce) {
    auto d = fixture::skeleton("kit_old.json", "kit_old.atlas");
    ASSERT_TRUE(d);
    const Attachment* hat = d->defaultSkin()->find(d->findSlot("hat"), "hat");
    ASSERT_TRUE(hat->region);
    EXPECT_EQ(hat->region->name, "hat_region");

    // Starts after the first load, so the count below covers the second parse alone.
    LogCapture logs;
    // kit_new names "body" and "hat_region" only; kit_old's leaf, tail and
    // head_closed regions are missing from this atlas.
    std::string text = fixture::read("kit_old.json");
    // This atlas holds the single region "body". The result of parse is dereferenced unchecked, so
    // the text here must stay valid: a refused atlas comes back as null.
    auto small = std::make_shared<Atlas>(
        *Atlas::parse("p.png\nsize: 8,8\nbody\nbounds: 0,0,8,8\n", "small"));
    auto d2 = SkeletonData::parse(text, small, 1, "kit_old.json");
    ASSERT_TRUE(d2);
    // Several attachments lack a region, yet the whole parse may add one line only.
    EXPECT_EQ(logs.lines().size(), 1u);
    // A missing region does not refuse the skeleton. The attachment stays in the skin with a null
    // region, which code that draws or measures it has to allow for.
    EXPECT_EQ(d2->defaultSkin()->find(d2->findSlot("hat"), "hat")->region, nullptr);
}

// A small valid skeleton with one mesh; each bad case replaces one part.
std::string skeletonWith(const std::string& bones, const std::string& mesh,
                         const std::string& animations) {
    // The parts are pasted in verbatim, so each must be a complete JSON value. The slot sits on
    // "root", and "e" is the one declared event, which is what makes "boom" unknown in the table
    // below.
    return R"({"bones": )" + bones +
           R"(, "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
              "skins": {"default": {"s": {"m": )" +
           mesh + R"(}}}, "events": {"e": {}}, "animations": )" + animations + "}";
}
// Two bones, so valid indices are 0 and 1; the weighted case that names bone 7 relies on this.
const std::string kBones = R"([{"name": "root"}, {"name": "arm", "parent": "root"}])";
const std::string kMesh =
    R"({"type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2], "vertices": [0,0, 1,0, 0,1]})";
// Uses the bone "arm". Cases whose bone list has no "arm" pass "{}" instead, so that an unknown
// bone in a timeline is not a second reason to refuse them.
const std::string kAnims = R"({"a": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 1}]}}}})";

TEST(SkeletonLoader, BrokenFilesAreRefusedWithOneLogLine) {
    // The control case: the unchanged parts load, even with no atlas, so a refusal below comes
    // from the part that was replaced.
    ASSERT_TRUE(SkeletonData::parse(skeletonWith(kBones, kMesh, kAnims), nullptr, 1, "good"));
    // Left open after "vertices" for a case to finish. Each vertex is a bone count, then index, x,
    // y and weight per bone. Three vertices with one bone each take 15 numbers, so the case with
    // 16 has one left over.
    const std::string weighted =
        R"({"type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,2], "vertices": )";
    // Each text breaks one rule by a small margin where it can. The deform case writes 3 numbers
    // from offset 4, reaching 7 where the three-vertex mesh has 6; the draw order case moves the
    // only slot, at place 0, by 3.
    struct Case {
        // Printed when an expectation fails, since the loop runs every case through the same two
        // checks.
        const char* what;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"bones\": [{\"name\": \"root\"}"},
        {"empty", ""},
        {"top level array", "[1, 2]"},
        {"bones not an array", skeletonWith("{}", kMesh, kAnims)},
        {"bone parent cycle",
         skeletonWith(R"([{"name": "root", "parent": "arm"}, {"name": "arm", "parent": "root"}])",
                      kMesh, kAnims)},
        {"bone is its own parent",
         skeletonWith(R"([{"name": "root", "parent": "root"}])", kMesh, "{}")},
        {"duplicate bone", skeletonWith(R"([{"name": "root"}, {"name": "root"}])", kMesh, "{}")},
        {"number given as text", skeletonWith(R"([{"name": "root", "x": "10"}])", kMesh, "{}")},
        {"number out of range", skeletonWith(R"([{"name": "root", "x": 1e300}])", kMesh, "{}")},
        {"triangle past the vertices",
         skeletonWith(
             kBones,
             R"({"type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,3], "vertices": [0,0, 1,0, 0,1]})",
             kAnims)},
        {"negative triangle index",
         skeletonWith(
             kBones,
             R"({"type": "mesh", "uvs": [0,0, 1,0, 0,1], "triangles": [0,1,-1], "vertices": [0,0, 1,0, 0,1]})",
             kAnims)},
        {"odd uv count",
         skeletonWith(
             kBones,
             R"({"type": "mesh", "uvs": [0,0, 1], "triangles": [], "vertices": [0,0, 1,0]})",
             kAnims)},
        {"huge bone count", skeletonWith(kBones, weighted + "[1000000000, 0, 0, 0, 1]}", kAnims)},
        {"weighted bone index past the bones",
         skeletonWith(kBones, weighted + "[1, 7, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1]}", kAnims)},
        {"weighted vertices left over",
         skeletonWith(kBones, weighted + "[1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 5]}",
                      kAnims)},
        {"unknown attachment type", skeletonWith(kBones, R"({"type": "sparkle"})", kAnims)},
        {"timeline of an unknown bone",
         skeletonWith(kBones, kMesh, R"({"a": {"bones": {"leg": {"rotate": [{"time": 0}]}}}})")},
        {"keys out of time order",
         skeletonWith(kBones, kMesh,
                      R"({"a": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})")},
        {"negative key time",
         skeletonWith(kBones, kMesh, R"({"a": {"bones": {"arm": {"rotate": [{"time": -1}]}}}})")},
        {"curve with three numbers",
         skeletonWith(
             kBones, kMesh,
             R"({"a": {"bones": {"arm": {"rotate": [{"time": 0, "curve": [0, 0, 1]}, {"time": 1}]}}}})")},
        {"timeline that is not a list",
         skeletonWith(kBones, kMesh, R"({"a": {"bones": {"arm": {"rotate": 5}}}})")},
        {"deform past the mesh",
         skeletonWith(
             kBones, kMesh,
             R"({"a": {"deform": {"default": {"s": {"m": [{"time": 0, "offset": 4, "vertices": [1, 2, 3]}]}}}}})")},
        {"deform of an unknown mesh",
         skeletonWith(kBones, kMesh,
                      R"({"a": {"deform": {"default": {"s": {"zz": [{"time": 0}]}}}}})")},
        {"draw order moving a slot off the list",
         skeletonWith(
             kBones, kMesh,
             R"({"a": {"drawOrder": [{"time": 0, "offsets": [{"slot": "s", "offset": 3}]}]}})")},
        {"unknown event",
         skeletonWith(kBones, kMesh, R"({"a": {"events": [{"time": 0, "name": "boom"}]}})")},
        {"bad colour",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "zz0000ff"}]})"},
        {"slot of an unknown bone",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "leg"}]})"},
        {"skins neither object nor array", R"({"bones": [{"name": "root"}], "skins": 3})"},
        {"linked mesh without its parent",
         skeletonWith(kBones, R"({"type": "linkedmesh", "parent": "gone"})", kAnims)},
    };
    for (const Case& c : cases) {
        // A new capture for every case, so lines from the previous one are not counted.
        LogCapture logs;
        // The refusals are expected, so their lines are kept off the console while the capture
        // still receives them. The checks in between must stay EXPECT: an ASSERT would leave the
        // loop before the output is switched back on.
        setLogToStderr(false);
        EXPECT_EQ(SkeletonData::parse(c.text, nullptr, 1, "bad.json"), nullptr) << c.what;
        // Exactly one line: silence would hide the reason, and more would mean that reading went
        // on reporting after the first error.
        EXPECT_EQ(logs.lines().size(), 1u) << c.what;
        setLogToStderr(true);
    }
}

TEST(Atlas, BrokenAtlasesAreRefusedWithOneLogLine) {
    // A well-formed text is a page name, the page's keys, a region name ("r") and the region's
    // keys. The overflow case uses 99999999999, which is beyond the 2147483647 a 32-bit int can
    // hold.
    const char* cases[] = {
        "",
        "\n\n",
        "  size: 64,64\n",                              // a key before any page
        "p.png\nsize: -1,64\n",                         // negative page size
        "p.png\nsize: 64\n",                            // one number where two belong
        "p.png\nsize: 64,64\nr\nxy: a, b\n",            // not numbers
        "p.png\nsize: 64,64\nr\nrotate: 45\n",          // not a right angle
        "p.png\nsize: 64,64\nr\nbounds: 0,0,8\n",       // three bounds
        "p.png\nsize: 64,64\nr\nxy: 0, 99999999999\n",  // overflow
        "p.png\nsize: 64,64\nr\nsize: 1,2,3,4,5\n",     // too many fields
    };
    for (const char* c : cases) {
        std::string text = c;
        LogCapture logs;
        setLogToStderr(false);
        EXPECT_EQ(Atlas::parse(text, "bad.atlas"), nullptr) << text;
        EXPECT_EQ(logs.lines().size(), 1u) << text;
        setLogToStderr(true);
    }
    // An embedded NUL byte.
    std::string nul("p.png\nsize: 64,64\nr\0x\n", 22);
    // The length 22 (6 + 12 + 4 characters) is passed to the string explicitly. Built from the
    // literal alone it would end at the NUL, after 19 characters, and the byte under test would
    // never reach the parser.
    EXPECT_EQ(Atlas::parse(nul, "nul.atlas"), nullptr);
}

TEST(SkeletonCache, ParsesEachFileOnceAndRefusesMissingOnes) {
    // The root is shared by the whole process, so each test that loads by relative name sets its
    // own first.
    FileUtils::shared().setResourceRoot(WW_SKELETON_FIXTURES);
    SkeletonCache& cache = SkeletonCache::shared();
    // The cache outlives a single test; without this, entries left by others would upset the size
    // checked below.
    cache.clear();
    auto a = cache.get("kit_old.json", "kit_old.atlas", 1);
    auto b = cache.get("kit_old.json", "kit_old.atlas", 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    // One entry for the pair: the atlas is cached as well but not counted here.
    EXPECT_EQ(cache.size(), 1u);
    // The skeleton uses the cache's own atlas object, so skeletons that share an atlas do not each
    // parse it.
    EXPECT_EQ(a->atlas(), cache.atlas("kit_old.atlas").get());
    // The scale is part of the key because lengths and positions are already multiplied when the
    // file is parsed.
    EXPECT_NE(cache.get("kit_old.json", "kit_old.atlas", 2).get(), a.get());  // another load scale

    LogCapture logs;
    setLogToStderr(false);
    EXPECT_EQ(cache.get("missing.json", "kit_old.atlas", 1), nullptr);
    EXPECT_EQ(cache.get("kit_old.json", "missing.atlas", 1), nullptr);
    EXPECT_EQ(cache.get("../kit_old.json", "", 1), nullptr);  // leaves the resource folder
    EXPECT_EQ(cache.get("kit_old.json", "/etc/kit_old.atlas", 1), nullptr);
    EXPECT_EQ(logs.lines().size(), 4u);  // one line each
    setLogToStderr(true);
    cache.clear();
}

// A skeleton read ahead on a worker is the data the screen gets later, and
// what its parse has to say is logged once, on the game's thread, when the
// screen asks for it: never from the worker, never twice.
TEST(SkeletonCache, ReadAheadGivesTheSameDataAndItsLinesOnceWhenAskedFor) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("ww-read-ahead-" + std::to_string(::getpid()));
    fs::create_directories(root);
    for (const char* f : {"kit_old.json", "kit_old.atlas"})
        fs::copy_file(fs::path(WW_SKELETON_FIXTURES) / f, root / f,
                      fs::copy_options::overwrite_existing);
    // The stream is a temporary, closed at the end of this statement, so the cut-off JSON is fully
    // written before the worker reads it.
    std::ofstream(root / "broken.json") << "{\"bones\": [";
    FileUtils::shared().setResourceRoot(root.string());
    SkeletonCache& cache = SkeletonCache::shared();
    cache.clear();
    setLogToStderr(false);
    // In place before the first prefetch, so that a line logged by the worker would be caught.
    LogCapture logs;

    cache.prefetch("kit_old.json", "kit_old.atlas", 1);
    cache.prefetch("kit_old.json", "kit_old.atlas", 1);  // already under way
    cache.prefetch("broken.json", "kit_old.atlas", 1);
    cache.prefetch("missing.json", "kit_old.atlas", 1);  // left for the screen to log
    // Four calls leave two: the repeat joins the first and the missing file is not queued. The
    // broken one counts, as its error shows only on parsing.
    EXPECT_EQ(cache.pending(), 2u);
    // Gives the worker time to get through broken.json, so a line logged from there would already
    // be in the capture.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The message is evaluated only on failure, when there is at least one line, so front() never
    // runs on an empty list.
    EXPECT_TRUE(logs.lines().empty()) << "logged before asked: " << logs.lines().front();

    auto kit = cache.get("kit_old.json", "kit_old.atlas", 1);
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->bones().size(), 8u);
    EXPECT_EQ(cache.get("kit_old.json", "kit_old.atlas", 1).get(), kit.get());
    EXPECT_EQ(cache.get("broken.json", "kit_old.atlas", 1), nullptr);
    EXPECT_EQ(cache.get("missing.json", "kit_old.atlas", 1), nullptr);
    EXPECT_EQ(logs.count("skeleton broken.json: not valid JSON"), 1);
    EXPECT_EQ(logs.count("skeleton missing.json: cannot read the file"), 1);
    // The total matters as well as the two counts above: it shows that the good skeleton, asked
    // for twice, added nothing.
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(cache.pending(), 0u);

    // Cleared while a parse is under way: it is waited for and dropped.
    cache.prefetch("kit_old.json", "kit_old.atlas", 2);
    // Scale 2 has not been loaded in this test, so the prefetch just above starts a real parse
    // instead of finding a cached entry.
    cache.clear();
    EXPECT_EQ(cache.pending() + cache.size(), 0u);
    setLogToStderr(true);
    // Comes after clear(), which has waited for the worker, so nothing is still reading here. The
    // resource root keeps naming this removed folder until the next test sets its own.
    fs::remove_all(root);
}

// Every skeleton the game ships loads with its atlas.
TEST(SkeletonLoader, EveryShippedSkeletonLoads) {
    namespace fs = std::filesystem;
    FileUtils::shared().setResourceRoot(WW_RESOURCES);
    int loaded = 0;
    // Looks at the top level of the folder only, not at subfolders.
    for (const auto& entry : fs::directory_iterator(WW_RESOURCES)) {
        if (entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        std::string atlas = stem + ".atlas";
        if (!fs::exists(fs::path(WW_RESOURCES) / atlas)) {
            // Skeletons that share another's atlas ("Cat_UI" uses the kitten's pictures).
            atlas = fs::exists(fs::path(WW_RESOURCES) / "Cat.atlas") ? "Cat.atlas" : "";
        }
        std::string text;
        {
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
        }
        // A plain text search for the quoted key, done before parsing so that other data files are
        // passed over rather than reported as broken skeletons.
        if (text.find("\"bones\"") == std::string::npos) continue;  // other JSON data
        LogCapture logs;
        // Goes through the cache by file name, relative to the root set above.
        auto d = SkeletonCache::shared().get(entry.path().filename().string(), atlas, 1);
        EXPECT_TRUE(d) << entry.path();
        if (d) {
            EXPECT_FALSE(d->animations().empty()) << entry.path();
            // A skeleton may load and still log, for instance about a missing region; for shipped
            // files any such line is a failure.
            for (const auto& line : logs.lines()) ADD_FAILURE() << entry.path() << ": " << line;
        }
        // Counts skeletons tried, including those that failed, so the skip below applies only when
        // none were found.
        ++loaded;
    }
    SkeletonCache::shared().clear();
    if (loaded == 0) GTEST_SKIP() << "no skeletons in Resources yet";
}

}  // namespace
