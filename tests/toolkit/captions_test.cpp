// Captions on the real director: when they show (the parents' setting and
// the vocal switch), for how long (their line's), on which screen, lines
// that overlap, the card inside its band, and the sentences.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/user_default.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/GameHelpers.h"
#include "toolkit_fixture.h"

namespace wwtest {
namespace {

using Show = ParentSettings::Show;

// A screen's main layer, named as the game's screens are.
class NamedLayer : public ww::Layer {
public:
    // The name is handed in so that one class can play any screen. It comes back from className(),
    // and the caption log is expected to give it as the screen's name.
    explicit NamedLayer(std::string name = "TestScreen") : _name(std::move(name)) {}
    std::string className() const override { return _name; }

private:
    std::string _name;
};

// Builds a scene without running it; the caller passes it to replaceScene. The layer is made with
// new because it takes a name, and autorelease gives up that reference so the scene is left
// holding the layer.
ww::Scene* screenNamed(const std::string& name) {
    ww::Scene* scene = ww::Scene::create();
    auto* layer = new NamedLayer(name);
    layer->init();
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

// The caption card on a scene, if it is there.
const ww::Node* cardOn(const ww::Node* scene) {
    // Looks only at direct children and compares type names. The tests read a null result as no
    // caption on that screen.
    for (const ww::Node* child : scene->getChildren())
        if (std::string(child->typeName()) == "CaptionCard") return child;
    return nullptr;
}

// Each test starts with an empty settings folder, captions tied to the vocal switch, the switch
// off and an empty caption log. A test that wants something else changes it after SetUp.
class CaptionsTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder. Anything left there by an earlier run is removed first.
        dataDir = std::filesystem::temp_directory_path() /
                  ("ww-captions-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ww::FileUtils::shared().setWritablePath(dataDir.string());
        // Has to follow the change of path, so that the stored values are read from the new empty
        // folder.
        ww::UserDefault::getInstance()->reload();
        ParentSettings::setCaptions(Show::WithVocalSwitch);
        effects = 0;  // the vocal switch off: captions show
        ww::AudioEngine::shared().setEffectsVolume(0.0f);
        CaptionBar::clearLog();
    }
    void TearDown() override {
        CaptionBar::clearLog();
        effects = 1;
        ToolkitTest::TearDown();
        std::filesystem::remove_all(dataDir);
    }
    // Frames until the effect ends (at most ten seconds).
    static void untilEnded(unsigned id) {
        // The limit of 600 frames keeps a sound that does not end from hanging the test. Running
        // into it is not reported here; the caller's own checks have to notice.
        for (int k = 0; k < 600 && ww::AudioEngine::shared().isEffectPlaying(id); ++k) step();
    }
    static const ww::AudioEngine::EffectRecord& recordOf(unsigned id) {
        for (const auto& r : ww::AudioEngine::shared().effectLog())
            if (r.id == id) return r;
        // A reference has to be returned even for an unknown id, so a static blank record stands
        // by. It has no stop time, and a check of stop fails on it.
        static const ww::AudioEngine::EffectRecord none;
        return none;
    }

    std::filesystem::path dataDir;
};

// Runs all six pairs of setting and switch. WithVocalSwitch shows the caption only with the vocal
// off, while Always and Never ignore the switch.
TEST_F(CaptionsTest, ShowForTheWholeLineByTheSettingAndTheVocalSwitch) {
    struct Case {
        Show setting;
        bool vocalOn, shown;
    } cases[] = {{Show::WithVocalSwitch, false, true}, {Show::WithVocalSwitch, true, false},
                 {Show::Always, true, true},           {Show::Always, false, true},
                 {Show::Never, false, false},          {Show::Never, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ParentSettings::showText(c.setting)) +
                     (c.vocalOn ? ", vocal on" : ", vocal off"));
        // Emptied for each case, so that the log size below counts this case's caption alone.
        CaptionBar::clearLog();
        ParentSettings::setCaptions(c.setting);
        effects = c.vocalOn ? 1 : 0;
        ww::AudioEngine::shared().setEffectsVolume(c.vocalOn ? 1.0f : 0.0f);
        const unsigned id = playVoiceLine("use the dropper.mp3");
        step();
        ASSERT_TRUE(ww::AudioEngine::shared().isEffectPlaying(id)) << "muted, it still plays";
        EXPECT_EQ(CaptionBar::text(), c.shown ? "Use the dropper." : "");
        EXPECT_EQ(cardOn(scene) != nullptr, c.shown);
        advance(1.0);  // the line runs 1.5 s
        EXPECT_EQ(CaptionBar::text().empty(), !c.shown);
        untilEnded(id);
        // The caption is taken down by a frame that finds the line ended, so one more step is
        // needed before it can be expected gone.
        step();
        EXPECT_EQ(CaptionBar::text(), "");
        EXPECT_EQ(cardOn(scene), nullptr);
        ASSERT_EQ(CaptionBar::log().size(), c.shown ? 1u : 0u);
        // A case without a caption has nothing in the log, and reading entry 0 would go past its
        // end.
        if (!c.shown) continue;
        const CaptionBar::Shown& s = CaptionBar::log()[0];
        const auto& r = recordOf(id);
        ASSERT_TRUE(r.stop && s.until);
        EXPECT_GT(*r.stop - r.start, 1.0) << "a line of its own length";
        // The caption must begin at the very time the line did, but it may end up to one frame
        // late, with a millisecond to spare for rounding.
        EXPECT_DOUBLE_EQ(s.from, r.start);
        EXPECT_GE(*s.until, *r.stop);
        EXPECT_LE(*s.until, *r.stop + kFrame + 0.001);
        EXPECT_EQ(s.gone, CaptionBar::Gone::LineEnded);
    }
}

// Both lines start together and are listed in the order they were started, one to a row. The first
// is the shorter and ends by itself; the second is cut off, which must remove its caption just the
// same.
TEST_F(CaptionsTest, AStoppedLineTakesItsCaptionAlongAndOverlappingLinesShowTogether) {
    const unsigned first = playVoiceLine("great.mp3");
    const unsigned second = playVoiceLine("use the dropper.mp3");
    step();
    EXPECT_EQ(CaptionBar::text(), "Great!\nUse the dropper.");
    untilEnded(first);
    step();
    EXPECT_EQ(CaptionBar::text(), "Use the dropper.");
    ww::AudioEngine::shared().stopEffect(second);
    step();
    EXPECT_EQ(CaptionBar::text(), "");
    ASSERT_EQ(CaptionBar::log().size(), 2u);
    // Stopped between frames here; it goes with the next one.
    EXPECT_NEAR(*CaptionBar::log()[1].until, *recordOf(second).stop + kFrame, 0.001);
}

// Covers both sides of a screen change. A caption already showing goes with its screen although
// its line plays on, while a line started just before the change belongs to the screen that comes
// next.
TEST_F(CaptionsTest, GoesWithItsScreenButFollowsALineSaidAsTheNextScreenIsSetUp) {
    const unsigned line = playVoiceLine("use the dropper.mp3");
    step();
    director()->replaceScene(screenNamed("Phase_5"));
    step();
    EXPECT_TRUE(ww::AudioEngine::shared().isEffectPlaying(line));
    EXPECT_EQ(CaptionBar::text(), "") << "its screen went";
    ASSERT_EQ(CaptionBar::log().size(), 1u);
    EXPECT_EQ(CaptionBar::log()[0].gone, CaptionBar::Gone::ScreenLeft);
    step(3);

    // Said while the next screen is being made, before it runs (the
    // trampoline's opening line): it shows on that screen.
    ww::Scene* next = screenNamed("Phase6");
    // The order matters: the line starts while Phase_5 is still running and before replaceScene is
    // called, yet its caption has to appear on the new scene.
    playVoiceLine("great.mp3");
    director()->replaceScene(next);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_NE(cardOn(next), nullptr);
    EXPECT_EQ(CaptionBar::text(), "Great!");
    EXPECT_EQ(CaptionBar::log().back().screen, "Phase6");
}

TEST_F(CaptionsTest, TheCardStaysInsideEachScreensBandEvenForTheLongestLines) {
    const std::string screens[] = {"MainScreen", "Phase1_CatCleanView", "Phase_3",      "Phase_5",
                                   "Phase6",     "Phase7_DressUp",      "ParentsCorner"};
    for (const std::string& name : screens) {
        SCOPED_TRACE(name);
        ww::Scene* s = screenNamed(name);
        director()->replaceScene(s);
        step();
        // Two long sentences at once ask for the tallest card, which is the hardest case for the
        // band. Both are stopped at the end of the round so they do not reach into the next
        // screen.
        const unsigned a =
            playVoiceLine("lets measure the height adjust the slider  by pressing stop.mp3");
        const unsigned b = playVoiceLine("oh what a mess use all the tools to cleaning him up.mp3");
        step();
        const ww::Node* card = cardOn(s);
        ASSERT_NE(card, nullptr);
        // Where both do not fit, the older makes room for the newer.
        EXPECT_NE(CaptionBar::text().find("Oh, what a mess!"), std::string::npos);
        const ww::Rect box = card->getBoundingBox();
        // Looked up by the same name the layer reports, so the card is measured against the band
        // of its own screen. Top and bottom may be off by half a unit; left and right may not.
        const CaptionBar::Band band = CaptionBar::bandFor(name);
        EXPECT_GE(box.getMinX(), band.left);
        EXPECT_LE(box.getMaxX(), band.right);
        EXPECT_GE(box.getMinY(), band.bottom - 0.5f);
        EXPECT_LE(box.getMaxY(), band.top + 0.5f);
        ww::AudioEngine::shared().stopEffect(a);
        ww::AudioEngine::shared().stopEffect(b);
        step();
    }
}

TEST_F(CaptionsTest, StaysOutOfAPictureOfTheScreen) {
    playVoiceLine("great.mp3");
    step();
    ASSERT_NE(cardOn(scene), nullptr);
    {
        // Hides the card for as long as this object lives, and its destructor shows it again,
        // hence the inner block. The card stays on the scene meanwhile, so cardOn still finds it.
        CaptionBar::OutOfThePicture photo;
        EXPECT_FALSE(cardOn(scene)->isVisible());
    }
    EXPECT_TRUE(cardOn(scene)->isVisible());
}

TEST(CaptionSentences, EveryVoiceLineReadsAsItIsSpoken) {
    std::ifstream in(std::filesystem::path(WW_RESOURCES_DIR) / ".." / "assets" / "sound" /
                     "voice_lines.tsv");
    ASSERT_TRUE(in);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The columns are file, sentence and whatever follows. Without a second tab b is npos, the
        // count becomes huge and substr stops at the end of the line: for great.mp3, a tab and
        // Great!, a is 9 and the sentence is read from 10 on.
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        const std::string file = line.substr(0, a), said = line.substr(a + 1, b - a - 1);
        EXPECT_EQ(captionSentence(file), said) << file;
        ++lines;
    }
    // The loop checks only what the file lists. Comparing the counts reveals an extra sentence in
    // the table that the file does not have.
    EXPECT_EQ(size_t(lines), captionedLines().size()) << "a line the voice does not say";
    EXPECT_EQ(captionSentence("a new line.mp3"), "a new line") << "not in the table: its name";
}

}  // namespace
}  // namespace wwtest
