// The corner's settings in the store: untouched they write nothing and read
// as the game without a corner; each key keeps its value across a restart; a
// value of the wrong kind or out of range is that key's default alone; a
// corrupt store is set aside and every setting starts again at its default.
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_engine.h"
#include "engine/storage/user_default.h"
#include "game_scene_test.h"
#include "shell/ParentSettings.h"

namespace wwtest {
namespace {

using Show = ParentSettings::Show;
using nlohmann::json;

// The audio engine is a shared instance, so a mix level set by one test would still stand in the
// next. TearDown therefore puts both levels back to 1 before the game goes down.
class ParentSettingsTest : public GameSceneTest {
protected:
    void SetUp() override { setUpGame("parents-settings"); }
    void TearDown() override {
        ww::AudioEngine::shared().setMixLevels(1, 1);
        tearDownGame();
    }
    static ww::UserDefault& store() { return *ww::UserDefault::getInstance(); }
    // The store as the next launch finds it.
    static void restart() { store().reload(); }
    // Replaces the whole file with the text, which need not be valid JSON. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before restart()
    // reads it.
    void writeStoreFile(const std::string& text) {
        std::ofstream(dataDir / ww::UserDefault::kFileName) << text;
        restart();
    }
};

// Every setting with a value other than its default, how to set it and how
// to tell it came back.
struct Setting {
    // The wrong-kind test compares this by address, not by text. That works because each list
    // takes its keys from the same ParentSettings constants.
    const char* key;
    std::function<void()> set;
    std::function<bool()> isSet;
    // Not simply the opposite of isSet: a music level of 70 would satisfy neither, since one asks
    // for 40 and the other for 100.
    std::function<bool()> isDefault;
    // A JSON value of another type than the setting stores. The play time's "30" is text that
    // looks like a valid choice and must still be refused.
    json wrongKind;
};

// The lambdas capture nothing and go through the static setters and getters, so a fresh list can
// be built at each call. A new setting needs a row here to be covered by the looping tests. The
// voice level uses 0 to show that a stored zero is not taken for a missing value.
std::vector<Setting> allSettings() {
    return {
        {ParentSettings::kMusicLevelKey, [] { ParentSettings::setMusicLevel(40); },
         [] { return ParentSettings::musicLevel() == 40; },
         [] { return ParentSettings::musicLevel() == 100; }, "loud"},
        {ParentSettings::kVoiceLevelKey, [] { ParentSettings::setVoiceLevel(0); },
         [] { return ParentSettings::voiceLevel() == 0; },
         [] { return ParentSettings::voiceLevel() == 100; }, "quiet"},
        {ParentSettings::kCaptionsKey, [] { ParentSettings::setCaptions(Show::Always); },
         [] { return ParentSettings::captions() == Show::Always; },
         [] { return ParentSettings::captions() == Show::WithVocalSwitch; }, 2},
        {ParentSettings::kHandKey, [] { ParentSettings::setHand(Show::Never); },
         [] { return ParentSettings::hand() == Show::Never; },
         [] { return ParentSettings::hand() == Show::WithVocalSwitch; }, true},
        {ParentSettings::kGentleModeKey, [] { ParentSettings::setGentleMode(true); },
         [] { return ParentSettings::gentleMode(); }, [] { return !ParentSettings::gentleMode(); },
         "yes"},
        {ParentSettings::kPlayTimeKey, [] { ParentSettings::setPlayTimeMinutes(30); },
         [] { return ParentSettings::playTimeMinutes() == 30; },
         [] { return ParentSettings::playTimeMinutes() == 0; }, "30"},
    };
}

TEST_F(ParentSettingsTest, UntouchedTheyWriteNothingAndReadAsTheGameWithoutACorner) {
    for (const Setting& s : allSettings()) EXPECT_TRUE(s.isDefault()) << s.key;
    ParentSettings::applyLevels();
    EXPECT_EQ(ww::AudioEngine::shared().getMusicLevel(), 1.0f);
    EXPECT_EQ(ww::AudioEngine::shared().getVoiceAndEffectsLevel(), 1.0f);
    // Checked after the reads and applyLevels(), so a getter that stored its own default would be
    // caught here or by the missing file below.
    for (const Setting& s : allSettings()) EXPECT_FALSE(store().toJson().contains(s.key)) << s.key;
    EXPECT_FALSE(std::filesystem::exists(dataDir / ww::UserDefault::kFileName));
}

TEST_F(ParentSettingsTest, EachKeepsItsValueAcrossARestart) {
    for (const Setting& s : allSettings()) s.set();
    restart();
    for (const Setting& s : allSettings()) EXPECT_TRUE(s.isSet()) << s.key;
    // Reads the raw file to pin down the stored form: numbers for level and minutes, words for
    // captions and hand, a boolean for gentle mode. Changing a form would make stores already
    // written read as defaults.
    const json file = json::parse(std::ifstream(dataDir / ww::UserDefault::kFileName));
    EXPECT_EQ(file[ParentSettings::kMusicLevelKey], 40);
    EXPECT_EQ(file[ParentSettings::kCaptionsKey], "always");
    EXPECT_EQ(file[ParentSettings::kHandKey], "never");
    EXPECT_EQ(file[ParentSettings::kGentleModeKey], true);
    EXPECT_EQ(file[ParentSettings::kPlayTimeKey], 30);
}

TEST_F(ParentSettingsTest, AWrongKindOfValueIsThatKeysDefaultAndTheOthersStay) {
    // These rounds run inside the framework's own SetUp and TearDown, so both must bear being
    // called repeatedly within one test.
    for (const Setting& wrong : allSettings()) {
        SCOPED_TRACE(wrong.key);
        SetUp();
        for (const Setting& s : allSettings()) s.set();
        // Starts from a store where every key holds a valid value, so exactly one entry is bad in
        // each round.
        json file = store().toJson();
        file[wrong.key] = wrong.wrongKind;
        writeStoreFile(file.dump());
        for (const Setting& s : allSettings())
            EXPECT_TRUE(s.key == wrong.key ? s.isDefault() : s.isSet()) << s.key;
        // The file still parses, and one bad value must not have the whole store set aside.
        EXPECT_FALSE(std::filesystem::exists(dataDir / "UserDefault.json.bad"));
        TearDown();
    }
}

TEST_F(ParentSettingsTest, ValuesOutOfRangeReadAsDefaultsAndSettersKeepToTheChoices) {
    // 101 and -1 lie just outside 0 to 100. The other two have the right type, but "sometimes" is
    // no known rule and 20 is no offered play time.
    writeStoreFile(R"({"ParentsMusicLevel": 101, "ParentsVoiceLevel": -1,
                      "ParentsCaptions": "sometimes", "ParentsPlayTimeMinutes": 20})");
    EXPECT_EQ(ParentSettings::musicLevel(), 100);
    EXPECT_EQ(ParentSettings::voiceLevel(), 100);
    EXPECT_EQ(ParentSettings::captions(), Show::WithVocalSwitch);
    EXPECT_EQ(ParentSettings::playTimeMinutes(), 0);

    // Setters treat bad input differently from reads: levels are clamped, so -20 becomes 0, while
    // -1 found in the store read as 100 above.
    ParentSettings::setMusicLevel(250);
    ParentSettings::setVoiceLevel(-20);
    EXPECT_EQ(ParentSettings::musicLevel(), 100);
    EXPECT_EQ(ParentSettings::voiceLevel(), 0);
    ParentSettings::setPlayTimeMinutes(45);
    ParentSettings::setPlayTimeMinutes(10);  // not a choice: ignored
    EXPECT_EQ(ParentSettings::playTimeMinutes(), 45);
}

TEST_F(ParentSettingsTest, ACorruptStoreIsSetAsideAndEverySettingStartsAtItsDefault) {
    for (const Setting& s : allSettings()) s.set();
    // Cut off in the middle of "true". The music level before the cut is complete, yet it is not
    // rescued: it too reads as its default.
    writeStoreFile("{\"ParentsMusicLevel\": 40, \"ParentsGentleMode\": tr");
    for (const Setting& s : allSettings()) EXPECT_TRUE(s.isDefault()) << s.key;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "UserDefault.json.bad"));
}

TEST_F(ParentSettingsTest, LevelsReachTheMixerOnTopOfTheSwitches) {
    ww::AudioEngine& audio = ww::AudioEngine::shared();
    ParentSettings::setMusicLevel(30);
    ParentSettings::setVoiceLevel(70);
    ASSERT_NE(audio.mixer(), nullptr);
    EXPECT_FLOAT_EQ(audio.mixer()->musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(audio.mixer()->voicesLevel(), 0.7f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f) << "the switches keep their own volumes";
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
}

// Captions and the pointing hand: each rule against the vocal switch.
TEST_F(ParentSettingsTest, CaptionsAndTheHandShowByTheirRuleAndTheVocalSwitch) {
    struct Case {
        Show rule;
        bool vocalOn, shown;
    };
    const Case cases[] = {
        {Show::WithVocalSwitch, true, false}, {Show::WithVocalSwitch, false, true},
        {Show::Always, true, true},           {Show::Always, false, true},
        {Show::Never, true, false},           {Show::Never, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ParentSettings::showText(c.rule) << ", vocal switch "
                                        << (c.vocalOn ? "on" : "off"));
        ParentSettings::setCaptions(c.rule);
        // The hand gets a rule whose result differs from the captions' rule, so reading one
        // setting in place of the other would fail. With captions on Always the hand is on Never;
        // otherwise it is on Always.
        ParentSettings::setHand(c.rule == Show::Always ? Show::Never : Show::Always);
        EXPECT_EQ(ParentSettings::captionsShown(c.vocalOn), c.shown);
        EXPECT_EQ(ParentSettings::handShown(c.vocalOn), c.rule != Show::Always);
        // The overload without an argument takes the switch from this global, where 0 means off.
        // It is set back to 1 after the loop because it outlives the test's own variables.
        effects = c.vocalOn ? 1 : 0;
        EXPECT_EQ(ParentSettings::captionsShown(), c.shown) << "read from the vocal switch";
    }
    effects = 1;
}

}  // namespace
}  // namespace wwtest
