#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace ww {

namespace {

// The ducking gains are worked out this often and ramped in between.
constexpr int kBlock = 32;

float dbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}

float level01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Mixer::Mixer(int rate, int channels, MixSettings settings)
    : _rate(std::max(1, rate)), _channels(std::max(1, channels)), _settings(settings) {
    _lookahead = std::max(1, int(std::lround(_settings.limiterLookaheadSeconds * _rate)));
    _delay.assign(size_t(_lookahead) * _channels, 0.0f);
    _needed.assign(size_t(_lookahead), 1.0f);
    _smoothed.assign(size_t(_lookahead), 1.0f);
    _smoothedSum = _lookahead;
    // The held gain climbs back by this fraction of what is left, per frame.
    _releaseStep = 1.0f - std::exp(-1.0f / std::max(1.0f, _settings.limiterReleaseSeconds * _rate));
}

Mixer::Voice* Mixer::find(unsigned id) {
    for (auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::find(unsigned id) const {
    for (const auto& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::play(unsigned id, Samples samples, bool loop, float left, float right, SoundRole role) {
    std::lock_guard<std::mutex> hold(_lock);
    Voice v;
    v.id = id;
    v.samples = std::move(samples);
    v.loop = loop;
    v.left = left;
    v.right = right;
    v.role = role;
    v.done = !v.samples || v.samples->empty();
    _voices.push_back(std::move(v));
}

void Mixer::stop(unsigned id) {
    Samples gone;  // released outside the lock
    {
        std::lock_guard<std::mutex> hold(_lock);
        for (size_t i = 0; i < _voices.size(); ++i) {
            if (_voices[i].id != id) continue;
            gone = std::move(_voices[i].samples);
            _voices.erase(_voices.begin() + long(i));
            break;
        }
    }
}

void Mixer::setPaused(unsigned id, bool paused) {
    std::lock_guard<std::mutex> hold(_lock);
    if (Voice* v = find(id)) v->paused = paused;
}

void Mixer::setGains(unsigned id, float left, float right) {
    std::lock_guard<std::mutex> hold(_lock);
    if (Voice* v = find(id)) {
        v->left = left;
        v->right = right;
    }
}

bool Mixer::finished(unsigned id) const {
    std::lock_guard<std::mutex> hold(_lock);
    const Voice* v = find(id);
    return !v || v->done;
}

size_t Mixer::voiceCount() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _voices.size();
}

bool Mixer::plays(const std::vector<int16_t>* samples) const {
    std::lock_guard<std::mutex> hold(_lock);
    for (const auto& v : _voices)
        if (v.samples.get() == samples) return true;
    return false;
}

uint64_t Mixer::framesMixed() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _frames;
}

float Mixer::musicGain() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _musicGain;
}

float Mixer::toolLoopGain() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _toolGain;
}

void Mixer::setLevels(float music, float voices) {
    std::lock_guard<std::mutex> hold(_lock);
    _musicLevel = level01(music);
    _voicesLevel = level01(voices);
}

float Mixer::musicLevel() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _musicLevel;
}

float Mixer::voicesLevel() const {
    std::lock_guard<std::mutex> hold(_lock);
    return _voicesLevel;
}

void Mixer::mix(int16_t* stream, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> hold(_lock);
    const size_t samples = size_t(frames) * _channels;
    _scratch.resize(samples);
    for (size_t i = 0; i < samples; ++i) _scratch[i] = stream[i] / 32768.0f;
    for (int at = 0; at < frames; at += kBlock)
        mixBlock(_scratch.data() + size_t(at) * _channels, std::min(kBlock, frames - at));
    for (int f = 0; f < frames; ++f) {
        float* frame = _scratch.data() + size_t(f) * _channels;
        limit(frame);
        for (int c = 0; c < _channels; ++c) {
            const float s = std::clamp(frame[c], -1.0f, 1.0f) * 32767.0f;
            stream[size_t(f) * _channels + c] = int16_t(std::lround(s));
        }
    }
    _frames += uint64_t(frames);
}

// One block: the music already in `out` is lowered as a voice line needs, and
// every voice is added, tool loops lowered the same way; the levels on top.
void Mixer::mixBlock(float* out, int frames) {
    bool speaking = false;
    for (const auto& v : _voices)
        if (v.role == SoundRole::Voice && !v.done && !v.paused && v.left + v.right > 0 &&
            _voicesLevel > 0)
            speaking = true;
    // A line keeps the others down for a moment after it, so that the next
    // line of a pair does not find the music back up.
    if (speaking)
        _holdLeft = int64_t(_settings.duckHoldSeconds * _rate);
    else
        _holdLeft = std::max<int64_t>(0, _holdLeft - frames);
    const bool down = speaking || _holdLeft > 0;
    const float attack = frames / std::max(1.0f, _settings.duckAttackSeconds * _rate);
    const float release = frames / std::max(1.0f, _settings.duckReleaseSeconds * _rate);
    _duck = down ? std::min(1.0f, _duck + attack) : std::max(0.0f, _duck - release);

    const float music0 = _musicGain, tool0 = _toolGain;
    _musicGain = dbToGain(_duck * _settings.musicUnderVoiceDb);
    _toolGain = dbToGain(_duck * _settings.toolLoopsUnderVoiceDb);
    const float musicStep = (_musicGain - music0) / frames;
    const float toolStep = (_toolGain - tool0) / frames;
    const float musicLevel0 = _musicLevelNow, voicesLevel0 = _voicesLevelNow;
    _musicLevelNow = _musicLevel;
    _voicesLevelNow = _voicesLevel;
    const float musicLevelStep = (_musicLevelNow - musicLevel0) / frames;
    const float voicesLevelStep = (_voicesLevelNow - voicesLevel0) / frames;

    const int ch = _channels;
    if (music0 != 1.0f || _musicGain != 1.0f || musicLevel0 != 1.0f || _musicLevelNow != 1.0f) {
        for (int f = 0; f < frames; ++f) {
            const float g =
                (music0 + musicStep * (f + 1)) * (musicLevel0 + musicLevelStep * (f + 1));
            for (int c = 0; c < ch; ++c) out[f * ch + c] *= g;
        }
    }
    const bool levelled = voicesLevel0 != 1.0f || _voicesLevelNow != 1.0f;
    for (auto& v : _voices) {
        if (v.done || v.paused) continue;
        const auto& s = *v.samples;
        const bool tool = v.role == SoundRole::ToolLoop;
        for (int f = 0; f < frames; ++f) {
            float gain = tool ? tool0 + toolStep * (f + 1) : 1.0f;
            if (levelled) gain *= voicesLevel0 + voicesLevelStep * (f + 1);
            const float x = s[v.position] / 32768.0f * gain;
            if (ch == 1) {
                out[f] += x * 0.5f * (v.left + v.right);
            } else {
                out[f * ch] += x * v.left;
                out[f * ch + 1] += x * v.right;
            }
            if (++v.position >= s.size()) {
                v.position = 0;
                if (!v.loop) {
                    v.done = true;
                    break;
                }
            }
        }
    }
}

// The look-ahead limiter: each frame waits `_lookahead` frames; the gain it
// leaves with is the mean of the held gains over that wait, each of them no
// more than what the frame itself needs, so no frame leaves above the ceiling
// and the gain never jumps.
float Mixer::limit(float* frame) {
    float peak = 0;
    for (int c = 0; c < _channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    const float need = peak > _settings.ceiling ? _settings.ceiling / peak : 1.0f;

    // The lowest need of the last `_lookahead` frames (the ring holds them).
    _needed[size_t(_at)] = need;
    float lowest = need;
    if (need < _held || _held < 1.0f)
        for (float n : _needed) lowest = std::min(lowest, n);
    // Falls at once, climbs back slowly.
    _held = lowest < _held ? lowest : _held + (lowest - _held) * _releaseStep;
    if (1.0f - _held < 1e-6f) _held = 1.0f;

    _smoothedSum += double(_held) - _smoothed[size_t(_at)];
    _smoothed[size_t(_at)] = _held;
    const float gain = float(std::min(1.0, _smoothedSum / _lookahead));

    // Out goes the frame that came in `_lookahead - 1` frames ago.
    float* waiting = _delay.data() + size_t(_at) * _channels;
    for (int c = 0; c < _channels; ++c) waiting[c] = frame[c];
    _at = (_at + 1) % _lookahead;
    const float* oldest = _delay.data() + size_t(_at) * _channels;
    for (int c = 0; c < _channels; ++c) frame[c] = oldest[c] * gain;
    return gain;
}

}  // namespace ww
