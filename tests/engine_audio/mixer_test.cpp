// The mixing core on its own: what a voice line does to the music and the
// tool loops, and the limiter on the sum. No device: buffers in, buffers out.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ww;

namespace {

constexpr int kRate = 44100;

Mixer::Samples tone(double seconds, double amplitude, double hz = 440) {
    auto s = std::make_shared<std::vector<int16_t>>(size_t(seconds * kRate));
    for (size_t i = 0; i < s->size(); ++i)
        (*s)[i] = int16_t(std::lround(32767 * amplitude * std::sin(i * 2 * M_PI * hz / kRate)));
    return s;
}

// Mixes `seconds` with a steady "music" of the given level in the stream and
// gives back the stereo output.
std::vector<int16_t> run(Mixer& m, double seconds, int16_t music = 0) {
    std::vector<int16_t> out;
    const int frames = int(seconds * kRate);
    for (int done = 0; done < frames; done += 1024) {
        const int n = std::min(1024, frames - done);
        std::vector<int16_t> buffer(size_t(n) * 2, music);
        m.mix(buffer.data(), n);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

double peakOf(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak / 32768.0;
}

double db(double gain) {
    return 20 * std::log10(gain);
}

TEST(MixerDucking, AVoiceLineLowersTheMusicAndTheToolLoopsOnly) {
    struct Case {
        const char* what;
        SoundRole role;
        bool loop;
        float effectsVolume;  // the sound switch: 0 means no one hears the line
        bool lowered;
    };
    const Case cases[] = {
        {"a voice line", SoundRole::Voice, false, 1, true},
        {"a voice line nobody hears", SoundRole::Voice, false, 0, false},
        {"a plain effect", SoundRole::Effect, false, 1, false},
        {"a tool loop", SoundRole::ToolLoop, true, 1, false},
    };
    for (const auto& c : cases) {
        Mixer m(kRate, 2);
        m.play(1, tone(5, 0.1), true, 1, 1, SoundRole::ToolLoop);
        m.play(2, tone(2, 0.1), c.loop, c.effectsVolume, c.effectsVolume, c.role);
        run(m, 0.5, 1000);
        const MixSettings& s = m.settings();
        EXPECT_NEAR(db(m.musicGain()), c.lowered ? s.musicUnderVoiceDb : 0, 0.1) << c.what;
        EXPECT_NEAR(db(m.toolLoopGain()), c.lowered ? s.toolLoopsUnderVoiceDb : 0, 0.1) << c.what;
    }
}

TEST(MixerDucking, TheMusicComesBackAfterTheLineAndWaitsForAPair) {
    Mixer m(kRate, 2);
    const MixSettings& s = m.settings();
    m.play(1, tone(0.5, 0.2), false, 1, 1, SoundRole::Voice);
    run(m, 0.5, 10000);
    EXPECT_TRUE(m.finished(1));
    // Inside the hold the next line of a pair finds the music still down.
    run(m, s.duckHoldSeconds * 0.8, 10000);
    EXPECT_NEAR(db(m.musicGain()), s.musicUnderVoiceDb, 0.1);
    // Then it climbs back smoothly: no step of more than a fraction of a dB
    // from one mixed frame to the next.
    std::vector<int16_t> out = run(m, s.duckHoldSeconds + s.duckReleaseSeconds + 0.1, 10000);
    EXPECT_NEAR(m.musicGain(), 1.0, 1e-4);
    for (size_t i = 2; i < out.size(); i += 2)
        ASSERT_LE(std::abs(out[i] - out[i - 2]), 10) << "step at frame " << i / 2;
    // Pausing a line lets the music up too.
    m.play(2, tone(3, 0.2), false, 1, 1, SoundRole::Voice);
    run(m, 0.3, 10000);
    m.setPaused(2, true);
    run(m, s.duckHoldSeconds + s.duckReleaseSeconds + 0.1, 10000);
    EXPECT_NEAR(m.musicGain(), 1.0, 1e-4);
}

TEST(MixerLimiter, LoudSumsStayUnderTheCeilingAndQuietOnesPassUntouched) {
    Mixer loud(kRate, 2);
    // Four loud sounds and loud music: +9 dB over full scale if simply added.
    for (unsigned id = 1; id <= 4; ++id)
        loud.play(id, tone(1, 0.6, 200.0 + 37 * id), false, 1, 1, SoundRole::Effect);
    const auto out = run(loud, 1, 20000);
    EXPECT_LE(peakOf(out), loud.settings().ceiling + 1e-3);
    EXPECT_GT(peakOf(out), loud.settings().ceiling - 0.05) << "limited, not squashed";
    // A quiet one comes out as it went in, a few milliseconds later.
    Mixer quiet(kRate, 1);
    auto s = tone(0.2, 0.3);
    quiet.play(1, s, false, 1, 1, SoundRole::Effect);
    std::vector<int16_t> mono(size_t(kRate / 4), 0);
    quiet.mix(mono.data(), int(mono.size()));
    const int delay = int(std::lround(quiet.settings().limiterLookaheadSeconds * kRate)) - 1;
    for (size_t i = 0; i < s->size(); ++i) ASSERT_NEAR(mono[i + delay], (*s)[i], 1) << i;
}

// The parents' two levels: the music and the voices apart, on top of the
// switches' gains; at 1 not one sample differs from a mixer without them.
TEST(MixerLevels, ScaleTheMusicAndTheVoicesApart) {
    struct Case {
        float music, voices;
    };
    for (const Case c : {Case{1, 1}, Case{0.5f, 1}, Case{1, 0.25f}, Case{0, 0.6f}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", voices " << c.voices);
        const auto effect = tone(0.3, 0.3);
        Mixer plain(kRate, 2), levelled(kRate, 2);
        levelled.setLevels(c.music, c.voices);
        for (Mixer* m : {&plain, &levelled}) {
            m->play(1, effect, false, 1, 1, SoundRole::Effect);
            m->play(2, effect, false, 0.5f, 0.5f, SoundRole::ToolLoop);  // a switch's gain
        }
        const auto heard = run(plain, 0.3), levelledHeard = run(levelled, 0.3);
        if (c.voices == 1) {
            EXPECT_EQ(levelledHeard, heard);
        } else {
            const size_t settled = 2 * 400;  // past the limiter's wait and the glide
            EXPECT_NEAR(peakOf(levelledHeard, settled) / peakOf(heard, settled), c.voices, 0.01);
        }
        Mixer musicOnly(kRate, 2);
        musicOnly.setLevels(c.music, c.voices);
        EXPECT_NEAR(run(musicOnly, 0.05, 8000).back(), 8000 * c.music, 1);
    }
}

TEST(MixerLevels, GlideWithoutAClickAndALineNoOneHearsLowersNothing) {
    Mixer m(kRate, 2);
    run(m, 0.05, 10000);
    m.setLevels(0.2f, 0);
    const auto out = run(m, 0.05, 10000);
    for (size_t i = 2; i < out.size(); i += 2)
        ASSERT_LE(std::abs(out[i] - out[i - 2]), 300) << "step at frame " << i / 2;
    EXPECT_NEAR(out.back(), 2000, 1);
    EXPECT_FLOAT_EQ(m.musicLevel(), 0.2f);
    EXPECT_FLOAT_EQ(m.voicesLevel(), 0.0f);
    m.play(1, tone(1, 0.2), false, 1, 1, SoundRole::Voice);
    run(m, 0.5, 10000);
    EXPECT_NEAR(m.musicGain(), 1.0, 1e-4) << "the line is at level 0";
}

TEST(MixerVoices, EndPauseAndStop) {
    Mixer m(kRate, 2);
    m.play(1, tone(0.1, 0.2), false, 1, 1, SoundRole::Effect);
    m.play(2, tone(0.1, 0.2), true, 1, 1, SoundRole::Effect);
    m.play(3, tone(0.1, 0.2), false, 1, 1, SoundRole::Effect);
    m.play(4, nullptr, false, 1, 1, SoundRole::Effect);  // nothing to play: over at once
    EXPECT_TRUE(m.finished(4));
    m.setPaused(3, true);
    run(m, 0.3);
    EXPECT_TRUE(m.finished(1));
    EXPECT_FALSE(m.finished(2)) << "a loop plays until stopped";
    EXPECT_FALSE(m.finished(3)) << "paused, it waits";
    m.stop(2);
    EXPECT_TRUE(m.finished(2));
    EXPECT_TRUE(m.finished(99));
    EXPECT_EQ(m.voiceCount(), 3u);
    EXPECT_EQ(m.framesMixed(), uint64_t(0.3 * kRate));
}

}  // namespace
