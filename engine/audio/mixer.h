#pragma once
// The mixing core under the audio engine: it adds the effects to the music
// (which arrives already in the buffer), lowers the music and the tool loops
// while a voice line speaks, and limits the sum so that it never clips.
// Pure computation on sample buffers: no device, no decoder. Time is counted
// in the frames it has mixed, so the same calls always give the same output.
// Safe to call from the game thread while the device's thread mixes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ww {

// What a sound is to the mix; the caller says so when it plays it.
enum class SoundRole {
    Effect,    // taps, bursts, the kitten's sounds: played as they are
    Voice,     // a spoken line: the music and the tool loops make room for it
    ToolLoop,  // the looped noise of a working tool: lowered under a voice line
};

struct MixSettings {
    // How far the music and the tool loops go down while a voice line speaks.
    float musicUnderVoiceDb = -14.0f;
    float toolLoopsUnderVoiceDb = -18.0f;
    float duckAttackSeconds = 0.06f;  // from full level to the lowered one
    float duckHoldSeconds = 0.25f;    // after a line: the next one often follows
    float duckReleaseSeconds = 0.6f;  // back to full level
    // The limiter on the sum: nothing leaves above the ceiling.
    float ceiling = 0.891f;  // -1 dBFS
    float limiterLookaheadSeconds = 0.003f;
    float limiterReleaseSeconds = 0.15f;
};

class Mixer {
public:
    // Mono 16-bit samples at the mixer's rate, shared by every play of a sound.
    using Samples = std::shared_ptr<const std::vector<int16_t>>;

    Mixer(int rate, int channels, MixSettings settings = {});

    int rate() const { return _rate; }
    int channels() const { return _channels; }
    const MixSettings& settings() const { return _settings; }

    // A new voice under the caller's id (non-zero, unique while it plays).
    void play(unsigned id, Samples samples, bool loop, float left, float right, SoundRole role);
    void stop(unsigned id);  // forgets it at once
    void setPaused(unsigned id, bool paused);
    void setGains(unsigned id, float left, float right);
    // True once a sound that does not loop has played to its end (and while the
    // id is unknown). Finished voices stay until stop() forgets them.
    bool finished(unsigned id) const;
    size_t voiceCount() const;
    bool plays(const std::vector<int16_t>* samples) const;

    // Mixes `frames` frames into `stream` (interleaved, `channels()` per frame),
    // which already holds the music at its own volume.
    void mix(int16_t* stream, int frames);
    uint64_t framesMixed() const;

    // The current gain of the music and of the tool loops (1: untouched).
    float musicGain() const;
    float toolLoopGain() const;

    // Levels on top of everything else, 0..1 (1: untouched): one for the
    // music in the stream, one for every voice of the mixer (lines, tool
    // loops, effects). A change glides in over one block of frames. A line
    // played at level 0 is heard by no one, so it lowers nothing.
    void setLevels(float music, float voices);
    float musicLevel() const;
    float voicesLevel() const;

private:
    struct Voice {
        unsigned id = 0;
        Samples samples;
        size_t position = 0;
        bool loop = false;
        bool paused = false;
        bool done = false;
        float left = 1, right = 1;
        SoundRole role = SoundRole::Effect;
    };
    Voice* find(unsigned id);
    const Voice* find(unsigned id) const;
    void mixBlock(float* out, int frames);
    float limit(float* frame);

    const int _rate;
    const int _channels;
    const MixSettings _settings;
    mutable std::mutex _lock;
    std::vector<Voice> _voices;
    uint64_t _frames = 0;

    // Ducking: the depth now in dB (0 .. the settings' depth, as a fraction 0..1),
    // and how many frames are left before it rises again.
    float _duck = 0;
    int64_t _holdLeft = 0;
    float _musicGain = 1, _toolGain = 1;
    // The levels asked for, and those the last block ended at.
    float _musicLevel = 1, _voicesLevel = 1;
    float _musicLevelNow = 1, _voicesLevelNow = 1;

    // Limiter: the signal waits in a delay line while the gain ahead is found.
    int _lookahead = 1;
    std::vector<float> _delay;     // lookahead frames x channels
    std::vector<float> _needed;    // gain each waiting frame needs
    std::vector<float> _smoothed;  // the held gain, released slowly, box-filtered below
    double _smoothedSum = 0;
    int _at = 0;
    float _held = 1;
    float _releaseStep = 0;
    std::vector<float> _scratch;
};

}  // namespace ww
