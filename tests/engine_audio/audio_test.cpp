// The audio engine against the real mixer (SDL_AUDIODRIVER=dummy headless):
// ids, stale ids, volumes, pause and resume, the play/stop log, bad sounds.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

using namespace ww;
namespace fs = std::filesystem;

namespace {

// Headless unless the caller chose a device: mixing with no sound card.
const bool kHeadless = [] { return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0; }();

// A mono 16-bit sine tone as a WAV file.
void writeTone(const fs::path& path, double seconds) {
    // The sample count is cut to a whole number: 0.05 s gives int(1102.5) = 1102 samples and 0.2 s
    // gives 4410.
    const int rate = 22050;
    const int n = int(rate * seconds);
    std::vector<int16_t> samples(n);
    // A peak of 8000 stays well inside the int16_t range, so the cast cannot overflow.
    for (int i = 0; i < n; ++i) samples[i] = int16_t(8000 * std::sin(i * 2 * 3.14159 * 440 / rate));
    // Both helpers write the value's bytes in the machine's own order. WAV fields are
    // little-endian, so the header is right on a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8 of
    // the data chunk's header, then the samples. For 0.2 s that is 36 + 8820 = 8856.
    u32(o, 36 + n * 2);
    o.write("WAVEfmt ", 8);
    // The fmt chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
    // sample frame, bits per sample. With mono 16-bit sound a frame is 2 bytes, hence rate * 2
    // below.
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, n * 2);
    o.write(reinterpret_cast<const char*>(samples.data()), n * 2);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ww-audio-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtils::shared().setResourceRoot(dir.string());
        writeTone(dir / "long.wav", 5.0);
        writeTone(dir / "short.wav", 0.2);
        writeTone(dir / "blip.wav", 0.05);
        fs::copy_file(std::string(WW_AUDIO_FIXTURES) + "/tone.mp3", dir / "tone.mp3");
        std::ofstream(dir / "garbage.mp3") << "this is not a sound at all";
        audio().setClock([this] { return gameTime; });
        ASSERT_TRUE(audio().open()) << "no mixing at all (SDL_AUDIODRIVER=dummy?)";
    }
    void TearDown() override {
        audio().stopAllEffects();
        audio().stopBackgroundMusic();
        audio().setEffectsVolume(1);
        audio().setBackgroundMusicVolume(1);
        audio().clearLog();
        audio().setClock(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static AudioEngine& audio() { return AudioEngine::shared(); }
    // The loudest sample of the effects mixed next (the music left out), taken
    // from the engine's mixer as the device would, past the limiter's wait.
    static int loudest() {
        const size_t channels = size_t(audio().mixer()->channels());
        std::vector<int16_t> buffer(2048 * channels, 0);
        audio().mixer()->mix(buffer.data(), 2048);
        int peak = 0;
        for (size_t i = 1024 * channels; i < buffer.size(); ++i)
            peak = std::max(peak, std::abs(int(buffer[i])));
        return peak;
    }
    const AudioEngine::EffectRecord* record(unsigned id) {
        for (const auto& r : audio().effectLog())
            if (r.id == id) return &r;
        return nullptr;
    }
    fs::path dir;
    double gameTime = 0;
};

TEST_F(AudioTest, IdsAreNonZeroAndNeverReused) {
    std::vector<unsigned> ids;
    for (int round = 0; round < 3; ++round) {
        for (const char* f : {"short.wav", "garbage.mp3", "missing.wav", "long.wav"})
            ids.push_back(audio().playEffect(f));
        audio().stopAllEffects();  // frees the channels: the next round reuses them
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        if (i) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
}

TEST_F(AudioTest, StaleIdNeverTouchesTheNewerSoundOnItsChannel) {
    unsigned old = audio().playEffect("long.wav", true);
    audio().stopEffect(old);
    unsigned fresh = audio().playEffect("long.wav", true);  // lands on the freed channel
    ASSERT_TRUE(audio().isEffectPlaying(fresh));
    for (unsigned stale : {old, 0u, 987654u}) {
        audio().pauseEffect(stale);
        audio().resumeEffect(stale);
        audio().stopEffect(stale);
        EXPECT_EQ(audio().mixerVolumeOf(stale), -1);
    }
    EXPECT_TRUE(audio().isEffectPlaying(fresh));
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(record(old)->stop, std::optional<double>(0.0));
    EXPECT_FALSE(record(fresh)->stop);
}

TEST_F(AudioTest, EffectsVolumeAppliesToPlayingAndLaterEffects) {
    unsigned loud = audio().playEffect("long.wav", true);
    unsigned quiet = audio().playEffect("long.wav", true, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(audio().mixerVolumeOf(loud), 128);
    EXPECT_EQ(audio().mixerVolumeOf(quiet), 64);
    audio().setEffectsVolume(0.5f);
    EXPECT_EQ(audio().mixerVolumeOf(loud), 64);
    EXPECT_EQ(audio().mixerVolumeOf(quiet), 32);
    unsigned later = audio().playEffect("long.wav", true);
    EXPECT_EQ(audio().mixerVolumeOf(later), 64);
    audio().setEffectsVolume(0);  // the sound switch off: effects still play, unheard
    unsigned muted = audio().playEffect("long.wav");
    EXPECT_TRUE(audio().isEffectPlaying(muted));
    EXPECT_EQ(audio().mixerVolumeOf(muted), 0);
    EXPECT_EQ(audio().mixerVolumeOf(loud), 0);
    audio().setEffectsVolume(7);  // out of range is clamped
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
}

TEST_F(AudioTest, MusicVolumeAppliesToPlayingAndLaterMusic) {
    audio().playBackgroundMusic("tone.mp3", true);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    audio().setBackgroundMusicVolume(0.25f);
    // 128 * 0.25 = 32.
    EXPECT_EQ(audio().mixerMusicVolume(), 32);
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The volume was set during the previous piece, so the engine has to apply it again to the new
    // one. This piece is a WAV and the last was an MP3, so both kinds are covered.
    audio().playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().mixerMusicVolume(), 32);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
}

// The parents' levels reach the mixer, leave the switches' volumes as they
// are and outlast the device closing and opening again.
TEST_F(AudioTest, MixLevelsSitOnTopOfTheVolumesAndOutlastTheDevice) {
    audio().setMixLevels(0.3f, 0.7f);
    audio().setEffectsVolume(0);
    ASSERT_NE(audio().mixer(), nullptr);
    EXPECT_FLOAT_EQ(audio().mixer()->musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(audio().mixer()->voicesLevel(), 0.7f);
    const nlohmann::json dump = audio().dumpJson();
    EXPECT_EQ(dump["effectsVolume"], 0.0);
    EXPECT_EQ(dump["music"]["volume"], 1.0);
    EXPECT_NEAR(dump["levels"]["music"].get<double>(), 0.3, 1e-6);
    EXPECT_NEAR(dump["levels"]["voiceAndEffects"].get<double>(), 0.7, 1e-6);
    audio().close();
    ASSERT_TRUE(audio().open());
    EXPECT_FLOAT_EQ(audio().mixer()->musicLevel(), 0.3f);
    EXPECT_FLOAT_EQ(audio().mixer()->voicesLevel(), 0.7f);
    audio().setMixLevels(1, 1);
}

TEST_F(AudioTest, PauseAndResumeAll) {
    audio().playBackgroundMusic("tone.mp3", true);
    unsigned a = audio().playEffect("long.wav", true);
    unsigned b = audio().playEffect("long.wav");
    audio().pauseAllEffects();
    audio().pauseBackgroundMusic();
    EXPECT_EQ(loudest(), 0) << "paused effects are not mixed";
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().isEffectPlaying(a));  // paused, not stopped
    // A paused effect's length does not run out while it waits.
    gameTime = 100;
    EXPECT_TRUE(audio().isEffectPlaying(b));
    audio().resumeAllEffects();
    audio().resumeBackgroundMusic();
    EXPECT_GT(loudest(), 1000);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // One effect alone.
    audio().stopEffect(b);
    audio().pauseEffect(a);
    EXPECT_EQ(loudest(), 0);
    audio().resumeEffect(a);
    EXPECT_GT(loudest(), 1000);
}

TEST_F(AudioTest, LogsEveryPlayAndStopWithGameTime) {
    gameTime = 1.0;
    unsigned shortId = audio().playEffect("short.wav");  // 0.2 s long
    gameTime = 2.0;
    unsigned loopId = audio().playEffect("long.wav", true);
    gameTime = 2.5;
    unsigned pausedId = audio().playEffect("short.wav");
    gameTime = 2.6;
    audio().pauseEffect(pausedId);
    gameTime = 3.0;
    EXPECT_TRUE(audio().isEffectPlaying(loopId));
    audio().stopEffect(loopId);
    audio().resumeEffect(pausedId);  // 0.1 s left
    gameTime = 3.5;
    unsigned badId = audio().playEffect("garbage.mp3");
    audio().playBackgroundMusic("tone.mp3", true);

    nlohmann::json dump = audio().dumpJson();
    EXPECT_EQ(dump["music"],
              (nlohmann::json{{"file", "tone.mp3"}, {"playing", true}, {"volume", 1.0}}));
    EXPECT_EQ(dump["effectsVolume"], 1.0);
    const auto& fx = dump["effects"];
    ASSERT_EQ(fx.size(), 4u);
    EXPECT_EQ(fx[0], (nlohmann::json{{"id", shortId},
                                     {"file", "short.wav"},
                                     {"loop", false},
                                     {"start", 1.0},
                                     {"stop", 1.2}}));
    EXPECT_EQ(
        fx[1],
        (nlohmann::json{
            {"id", loopId}, {"file", "long.wav"}, {"loop", true}, {"start", 2.0}, {"stop", 3.0}}));
    EXPECT_EQ(fx[2]["stop"], 3.1);
    EXPECT_EQ(fx[3]["id"], badId);
    EXPECT_EQ(fx[3]["stop"], 3.5);

    // While it plays, an effect's stop is null.
    unsigned playing = audio().playEffect("long.wav", true);
    EXPECT_TRUE(audio().dumpJson()["effects"].back()["stop"].is_null());
    EXPECT_EQ(audio().dumpJson()["effects"].back()["id"], playing);

    std::vector<std::string> started;
    for (const auto& s : audio().soundStarts()) started.push_back(s.file);
    EXPECT_EQ(started, (std::vector<std::string>{"short.wav", "long.wav", "short.wav",
                                                 "garbage.mp3", "tone.mp3", "long.wav"}));
}

TEST_F(AudioTest, EffectEndingOnTheDeviceGetsItsStopThen) {
    gameTime = 10;  // the game clock stands still (the director paused), the sound goes on
    unsigned id = audio().playEffect("blip.wav");
    for (int i = 0; i < 3000 && audio().isEffectPlaying(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(record(id)->stop, std::optional<double>(10.0));
    // Stopping it now changes nothing.
    gameTime = 12;
    audio().stopEffect(id);
    EXPECT_EQ(record(id)->stop, std::optional<double>(10.0));
}

TEST_F(AudioTest, UndecodableOrMissingSoundPlaysNothingAndLogsOnce) {
    // Names no other test plays: decoded sounds are cached per file.
    std::ofstream(dir / "undecodable.mp3") << "ID3 and then nothing";
    for (const char* file : {"undecodable.mp3", "never-made.wav", "../long.wav"}) {
        // A new capture for each file keeps the counts apart.
        LogCapture capture;
        unsigned first = audio().playEffect(file);
        // The second play asks for the same file with looping on. It gets a new id but adds no
        // second log line.
        unsigned second = audio().playEffect(file, true);
        EXPECT_NE(first, 0u);
        EXPECT_GT(second, first);
        EXPECT_FALSE(audio().isEffectPlaying(first));
        EXPECT_FALSE(audio().isEffectPlaying(second));
        // One line in total, and the next check shows that it names the file. "../long.wav" is
        // refused for its name although it looks like a real sound.
        EXPECT_EQ(capture.lines().size(), 1u) << file;
        EXPECT_EQ(capture.count(file), 1) << file;
    }
    LogCapture capture;
    audio().playBackgroundMusic("garbage.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(capture.count("garbage.mp3"), 1);
}

TEST_F(AudioTest, EachDecodedSoundIsCountedOnceWhateverItsPlays) {
    writeTone(dir / "counted.wav", 1.0);  // a name no other test plays
    const size_t before = audio().decodedBytes();
    audio().playEffect("counted.wav");
    const size_t once = audio().decodedBytes();
    EXPECT_GT(once, before + 10000);  // a second of sound, decoded
    audio().playEffect("counted.wav");
    audio().playEffect("never-made-either.wav");
    EXPECT_EQ(audio().decodedBytes(), once);
}

TEST_F(AudioTest, Mp3DecodesAndManyEffectsPlayTogether) {
    LogCapture capture;
    audio().preloadEffect("tone.mp3");
    EXPECT_TRUE(capture.lines().empty());
    unsigned mp3 = audio().playEffect("tone.mp3", true);
    EXPECT_TRUE(audio().isEffectPlaying(mp3));
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio().playEffect("long.wav", true));
    for (unsigned id : ids) EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_TRUE(audio().isEffectPlaying(mp3));
    EXPECT_GE(audio().mixer()->voiceCount(), 41u);
}

TEST_F(AudioTest, PitchIsNotedOnceAndPanAccepted) {
    LogCapture capture;
    // Both calls ask for a pitch other than 1, yet one log line is expected for the two. The pans
    // are the two extremes, -1 and 1.
    unsigned a = audio().playEffect("long.wav", false, 1.5f, -1.0f, 1.0f);
    unsigned b = audio().playEffect("long.wav", false, 0.5f, 1.0f, 1.0f);
    EXPECT_TRUE(audio().isEffectPlaying(a));
    EXPECT_TRUE(audio().isEffectPlaying(b));
    EXPECT_EQ(capture.count("pitch"), 1);
}

TEST_F(AudioTest, FallsBackToMixingWithoutADevice) {
    audio().close();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    LogCapture capture;
    EXPECT_TRUE(audio().open());
    EXPECT_EQ(capture.count("no sound device"), 1);
    EXPECT_FALSE(audio().isSilent());
    unsigned id = audio().playEffect("long.wav");
    EXPECT_TRUE(audio().isEffectPlaying(id));
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

namespace {

TEST_F(AudioTest, DecodedSoundsStayWithinTheBudgetBarTheScreensLines) {
    // Eleven seconds of sound each (about 0.9 MiB decoded): more than the
    // budget holds in all. Names no other test plays.
    const int kCount = 12;
    for (int i = 0; i < kCount; ++i) writeTone(dir / ("cached" + std::to_string(i) + ".wav"), 11);
    audio().keepSounds({"cached0.wav", "cached1.wav"});
    audio().finishDecoding();
    EXPECT_TRUE(audio().isDecoded("cached0.wav")) << "kept lines are decoded before they are said";
    unsigned playing = audio().playEffect("cached2.wav", true);
    for (int i = 3; i < kCount; ++i)
        audio().stopEffect(audio().playEffect("cached" + std::to_string(i) + ".wav"));
    audio().playEffect("cached11.wav", false, 1, 0, 1, SoundRole::Voice);
    EXPECT_LE(audio().decodedBytes(), AudioEngine::kDecodedBudget);
    for (const char* f : {"cached0.wav", "cached1.wav", "cached2.wav", "cached11.wav"})
        EXPECT_TRUE(audio().isDecoded(f)) << f << ": kept, playing or just said";
    EXPECT_FALSE(audio().isDecoded("cached3.wav")) << "the least recently played goes first";
    // Played again, a dropped sound decodes again and plays.
    EXPECT_TRUE(audio().isEffectPlaying(audio().playEffect("cached3.wav")));
    EXPECT_TRUE(audio().isEffectPlaying(playing));
    // The next screen's lines replace the kept ones; nothing kept was said undecoded.
    audio().keepSounds({});
    for (const auto& said : audio().linesDecodedAsSaid()) EXPECT_NE(said, "cached0.wav");
}

// The running screen's lines decode away from the call that names them: on
// the worker, or a line or so a frame without one. A line said before its
// decode is done waits for it, or decodes then, and what the log says is the
// same whichever way it went.
TEST_F(AudioTest, KeptLinesDecodeAwayFromTheCallAndTheLogIsTheSameEitherWay) {
    const std::vector<std::string> lines = {"line0.wav", "line1.wav", "line2.wav"};
    for (const auto& f : lines) writeTone(dir / f, 2.0);
    struct Way {
        const char* name;
        bool worker;
        bool frames;  // without the worker: frames decode the lines before they are said
    };
    std::vector<std::string> logs;
    for (const Way& way : {Way{"worker", true, false}, Way{"frames", false, true},
                           Way{"said first", false, false}}) {
        SCOPED_TRACE(way.name);
        audio().close();  // nothing decoded from before
        audio().setDecodeWorker(way.worker);
        ASSERT_TRUE(audio().open());
        audio().clearLog();
        gameTime = 0;
        const size_t lateBefore = audio().linesDecodedAsSaid().size();
        audio().keepSounds(lines);
        if (way.worker) {
            audio().finishDecoding();
        } else {
            EXPECT_FALSE(audio().isDecoded("line0.wav")) << "nothing decodes in the call itself";
            if (way.frames) {
                audio().decodeQueued(0);  // one line a call at the least
                EXPECT_TRUE(audio().isDecoded("line0.wav"));
                EXPECT_FALSE(audio().isDecoded("line1.wav"));
                audio().decodeQueued(1000);
            }
        }
        gameTime = 1;
        const unsigned first = audio().playEffect("line0.wav", false, 1, 0, 1, SoundRole::Voice);
        gameTime = 1.5;
        audio().stopEffect(first);
        audio().playEffect("line1.wav", false, 1, 0, 1, SoundRole::Voice);
        gameTime = 4;
        audio().playEffect("line2.wav", true, 1, 0, 1, SoundRole::Voice);
        gameTime = 9;
        const auto& late = audio().linesDecodedAsSaid();
        EXPECT_EQ(late.size() - lateBefore, way.worker || way.frames ? 0u : lines.size());
        nlohmann::json log = audio().dumpJson()["effects"];
        for (auto& effect : log) effect.erase("id");  // ids are never handed out twice
        for (const auto& start : audio().soundStarts())
            log.push_back({start.file, start.time, start.heard});
        logs.push_back(log.dump());
    }
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(logs[2], logs[0]);
    audio().setDecodeWorker(true);
}

// The lines of a screen left before their decode had its turn are not
// decoded at all, and closing waits for a decode under way.
TEST_F(AudioTest, LinesOfAScreenLeftBeforeTheirTurnAreNotDecoded) {
    for (const char* f : {"gone0.wav", "gone1.wav", "next.wav"}) writeTone(dir / f, 3.0);
    audio().setDecodeWorker(false);
    audio().keepSounds({"gone0.wav", "gone1.wav"});
    audio().keepSounds({"next.wav"});
    audio().decodeQueued(1000);
    EXPECT_FALSE(audio().isDecoded("gone0.wav"));
    EXPECT_FALSE(audio().isDecoded("gone1.wav"));
    EXPECT_TRUE(audio().isDecoded("next.wav"));
    // Played after all, a dropped line decodes then and plays.
    EXPECT_TRUE(audio().isEffectPlaying(audio().playEffect("gone0.wav")));

    audio().setDecodeWorker(true);
    audio().keepSounds({"gone1.wav", "next.wav", "long.wav", "tone.mp3"});
    audio().close();
    ASSERT_TRUE(audio().open());
    EXPECT_FALSE(audio().isDecoded("gone1.wav")) << "closing forgets every sound";
}

}  // namespace
