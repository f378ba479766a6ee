#include "engine/audio/audio_engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr double kForever = std::numeric_limits<double>::infinity();

// Bumped by the mixer (on its own thread, or inside a halt call) each time a
// channel finishes; the main thread compares with what it saw at play time.
// Plain atomics, no locks: the mixer calls back while holding its own lock.
std::array<std::atomic<uint32_t>, kMaxChannels> gChannelDone{};
std::atomic<bool> gMusicDone{false};

void onChannelDone(int channel) {
    if (channel >= 0 && channel < kMaxChannels) gChannelDone[channel].fetch_add(1);
}
void onMusicDone() {
    gMusicDone.store(true);
}

int mixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
double roundMs(double t) {
    return std::round(t * 1000.0) / 1000.0;
}

}  // namespace

struct AudioEngine::Impl {
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null: did not decode (logged once)
        double seconds = 0;
    };
    // An effect on a channel.
    struct Channel {
        unsigned id = 0;  // 0: free
        uint32_t seenDone = 0;
        size_t record = 0;
        float gain = 1;
        bool loop = false;
        bool paused = false;
        bool logged = false;      // its stop is in the log already (its length passed)
        double runningSince = 0;  // game time of the last start or resume
        double remaining = 0;     // game seconds of sound left at runningSince
    };

    bool opened = false;
    bool silent = false;
    std::function<double()> clock;
    std::chrono::steady_clock::time_point born = std::chrono::steady_clock::now();

    std::unordered_map<std::string, Sound> sounds;
    std::vector<Channel> channels;
    std::vector<EffectRecord> records;
    std::vector<SoundStart> starts;
    unsigned nextId = 1;
    float effectsVolume = 1;
    bool pitchNoted = false;

    // Music.
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicBytes;  // the stream reads from here while it plays
    std::string musicFile;
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1;

    double now() const {
        if (clock) return clock();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - born).count();
    }

    bool tryOpen() {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    void open() {
        if (opened) return;
        opened = true;
        int codecs = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (!(codecs & MIX_INIT_MP3))
            logTag("audio", "MP3 decoding unavailable: %s", Mix_GetError());
        if (!tryOpen()) {
            logTag("audio", "no sound device (%s); mixing without one", SDL_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            if (!tryOpen()) {
                logTag("audio", "sound cannot be mixed (%s); the game runs silently",
                       SDL_GetError());
                silent = true;
                return;
            }
        }
        silent = false;
        Mix_AllocateChannels(kFirstChannels);
        channels.assign(kFirstChannels, Channel{});
        Mix_ChannelFinished(onChannelDone);
        Mix_HookMusicFinished(onMusicDone);
        Mix_VolumeMusic(mixVolume(musicVolume));
    }

    void close() {
        if (!opened) return;
        update();
        if (!silent) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            update();
            if (music) Mix_FreeMusic(music);
            for (auto& [file, s] : sounds)
                if (s.chunk) Mix_FreeChunk(s.chunk);
            Mix_ChannelFinished(nullptr);
            Mix_HookMusicFinished(nullptr);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        music = nullptr;
        musicBytes.clear();
        musicPlaying = musicPaused = false;
        sounds.clear();
        channels.clear();
        opened = false;
        silent = false;
    }

    Sound& sound(const std::string& file) {
        auto it = sounds.find(file);
        if (it != sounds.end()) return it->second;
        Sound s;
        if (!silent) {
            auto bytes = FileUtils::shared().readResource(file);
            if (!bytes) {
                if (FileUtils::shared().isSafeAssetName(file))  // refusals are logged already
                    logTag("audio", "sound %s not found", file.c_str());
            } else {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
                s.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
                if (!s.chunk) {
                    logTag("audio", "cannot decode sound %s: %s", file.c_str(), Mix_GetError());
                } else {
                    int freq = 0, chans = 0;
                    Uint16 format = 0;
                    Mix_QuerySpec(&freq, &format, &chans);
                    double bytesPerSecond = double(freq) * chans * (SDL_AUDIO_BITSIZE(format) / 8);
                    s.seconds = bytesPerSecond > 0 ? s.chunk->alen / bytesPerSecond : 0;
                }
            }
        }
        return sounds.emplace(file, s).first->second;
    }

    void closeRecord(size_t index, double at) {
        auto& r = records[index];
        if (!r.stop) r.stop = roundMs(std::max(at, r.start));
    }

    // An effect ends by itself when its channel finishes, or when its
    // length has passed in game time (the headless clock runs faster than
    // the sound device, and its log must not depend on that).
    void update() {
        if (!opened) return;
        double t = now();
        for (size_t ch = 0; ch < channels.size(); ++ch) {
            Channel& c = channels[ch];
            if (!c.id) continue;
            double expectedEnd = (c.loop || c.paused) ? kForever : c.runningSince + c.remaining;
            if (gChannelDone[ch].load() != c.seenDone) {
                if (!c.logged) closeRecord(c.record, std::min(t, expectedEnd));
                c.id = 0;
            } else if (t >= expectedEnd && !c.logged) {
                closeRecord(c.record, expectedEnd);
                c.logged = true;
            }
        }
        if (musicPlaying && gMusicDone.load()) musicPlaying = musicPaused = false;
    }

    int channelOf(unsigned id) {
        if (!id) return -1;
        for (size_t ch = 0; ch < channels.size(); ++ch)
            if (channels[ch].id == id) return int(ch);
        return -1;
    }

    int freeChannel() {
        for (size_t ch = 0; ch < channels.size(); ++ch)
            if (!channels[ch].id) return int(ch);
        if (channels.size() < size_t(kMaxChannels)) {
            size_t grown = std::min(channels.size() * 2, size_t(kMaxChannels));
            int first = int(channels.size());
            Mix_AllocateChannels(int(grown));
            channels.resize(grown);
            return first;
        }
        // Every channel busy: the oldest effect makes room.
        size_t oldest = 0;
        for (size_t ch = 1; ch < channels.size(); ++ch)
            if (channels[ch].id < channels[oldest].id) oldest = ch;
        haltChannel(int(oldest));
        return int(oldest);
    }

    void haltChannel(int ch) {
        Channel& c = channels[ch];
        if (!c.id) return;
        Mix_HaltChannel(ch);
        if (!c.logged) closeRecord(c.record, now());
        c.id = 0;
    }

    void applyVolume(int ch) { Mix_Volume(ch, mixVolume(effectsVolume * channels[ch].gain)); }

    void pause(int ch) {
        Channel& c = channels[ch];
        if (!c.id || c.paused) return;
        Mix_Pause(ch);
        double t = now();
        c.remaining = std::max(0.0, c.remaining - (t - c.runningSince));
        c.paused = true;
    }

    void resume(int ch) {
        Channel& c = channels[ch];
        if (!c.id || !c.paused) return;
        Mix_Resume(ch);
        c.runningSince = now();
        c.paused = false;
    }
};

AudioEngine::AudioEngine() : _impl(std::make_unique<Impl>()) {}
AudioEngine::~AudioEngine() {
    _impl->close();
}

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::open() {
    _impl->open();
    return !_impl->silent;
}

bool AudioEngine::isSilent() const {
    return _impl->opened && _impl->silent;
}
void AudioEngine::close() {
    _impl->close();
}
void AudioEngine::setClock(std::function<double()> clock) {
    _impl->clock = std::move(clock);
}

void AudioEngine::update() {
    _impl->update();
}

// ---- music ----

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    auto& m = *_impl;
    m.open();
    m.update();
    m.starts.push_back({file, roundMs(m.now()), true});
    if (m.silent) {
        m.musicFile = file;
        m.musicPlaying = true;
        m.musicPaused = false;
        return;
    }
    Mix_HaltMusic();
    m.musicPlaying = m.musicPaused = false;
    if (file != m.musicFile || !m.music) {
        if (m.music) Mix_FreeMusic(m.music);
        m.music = nullptr;
        m.musicBytes.clear();
        m.musicFile = file;
        if (auto bytes = FileUtils::shared().readResource(file)) {
            m.musicBytes = std::move(*bytes);
            SDL_RWops* rw = SDL_RWFromConstMem(m.musicBytes.data(), int(m.musicBytes.size()));
            m.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
            if (!m.music)
                logTag("audio", "cannot decode music %s: %s", file.c_str(), Mix_GetError());
        } else if (FileUtils::shared().isSafeAssetName(file)) {
            logTag("audio", "music %s not found", file.c_str());
        }
    }
    if (!m.music) return;
    gMusicDone.store(false);
    Mix_VolumeMusic(mixVolume(m.musicVolume));
    if (Mix_PlayMusic(m.music, loop ? -1 : 1) != 0) {
        logTag("audio", "cannot play music %s: %s", file.c_str(), Mix_GetError());
        return;
    }
    m.musicPlaying = true;
    m.starts.back().heard = true;
}

void AudioEngine::stopBackgroundMusic() {
    auto& m = *_impl;
    if (!m.opened) return;
    if (!m.silent) Mix_HaltMusic();
    m.musicPlaying = m.musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    auto& m = *_impl;
    m.update();
    if (!m.musicPlaying) return;
    if (!m.silent) Mix_PauseMusic();
    m.musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    auto& m = *_impl;
    m.update();
    if (!m.musicPlaying || !m.musicPaused) return;
    if (!m.silent) Mix_ResumeMusic();
    m.musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    _impl->update();
    return _impl->musicPlaying && !_impl->musicPaused;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    auto& m = *_impl;
    m.musicVolume = clamp01(volume);
    if (m.opened && !m.silent) Mix_VolumeMusic(mixVolume(m.musicVolume));
}

float AudioEngine::getBackgroundMusicVolume() const {
    return _impl->musicVolume;
}

int AudioEngine::mixerMusicVolume() const {
    return _impl->opened && !_impl->silent ? Mix_VolumeMusic(-1) : -1;
}

// ---- effects ----

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    auto& m = *_impl;
    m.open();
    m.update();
    if (pitch != 1.0f && !m.pitchNoted) {
        logTag("audio", "pitch %.2f ignored: effects play at their own pitch", double(pitch));
        m.pitchNoted = true;
    }
    const unsigned id = m.nextId++;
    const double t = m.now();
    m.records.push_back({id, file, loop, roundMs(t), std::nullopt});
    m.starts.push_back({file, roundMs(t), false});
    const size_t record = m.records.size() - 1;

    Impl::Sound& s = m.sound(file);
    if (!s.chunk) {  // silent, missing or undecodable: over as soon as it starts
        if (!(m.silent && loop)) m.closeRecord(record, t);
        return id;
    }
    int ch = m.freeChannel();
    Impl::Channel& c = m.channels[ch];
    c = Impl::Channel{};
    c.seenDone = gChannelDone[ch].load();  // the channel is free: nothing can finish on it now
    c.gain = std::isnan(gain) ? 1.0f : std::max(0.0f, gain);
    m.applyVolume(ch);
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(ch, Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                   Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan))));
    if (Mix_PlayChannel(ch, s.chunk, loop ? -1 : 0) != ch) {
        logTag("audio", "cannot play %s: %s", file.c_str(), Mix_GetError());
        m.closeRecord(record, t);
        return id;
    }
    m.starts.back().heard = true;
    c.id = id;
    c.record = record;
    c.loop = loop;
    c.runningSince = t;
    c.remaining = s.seconds;
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto& m = *_impl;
    m.update();
    int ch = m.channelOf(id);
    if (ch >= 0) {
        m.haltChannel(ch);
        return;
    }
    // Silent looping effects have a record but no channel.
    for (size_t i = m.records.size(); i-- > 0;) {
        if (m.records[i].id == id) {
            m.closeRecord(i, m.now());
            break;
        }
    }
}

void AudioEngine::pauseEffect(unsigned id) {
    _impl->update();
    int ch = _impl->channelOf(id);
    if (ch >= 0) _impl->pause(ch);
}

void AudioEngine::resumeEffect(unsigned id) {
    _impl->update();
    int ch = _impl->channelOf(id);
    if (ch >= 0) _impl->resume(ch);
}

void AudioEngine::stopAllEffects() {
    auto& m = *_impl;
    m.update();
    for (size_t ch = 0; ch < m.channels.size(); ++ch) m.haltChannel(int(ch));
    for (size_t i = 0; i < m.records.size(); ++i)
        if (!m.records[i].stop) m.closeRecord(i, m.now());
}

void AudioEngine::pauseAllEffects() {
    _impl->update();
    for (size_t ch = 0; ch < _impl->channels.size(); ++ch) _impl->pause(int(ch));
}

void AudioEngine::resumeAllEffects() {
    _impl->update();
    for (size_t ch = 0; ch < _impl->channels.size(); ++ch) _impl->resume(int(ch));
}

void AudioEngine::setEffectsVolume(float volume) {
    auto& m = *_impl;
    m.effectsVolume = clamp01(volume);
    for (size_t ch = 0; ch < m.channels.size(); ++ch)
        if (m.channels[ch].id) m.applyVolume(int(ch));
}

float AudioEngine::getEffectsVolume() const {
    return _impl->effectsVolume;
}

void AudioEngine::preloadEffect(const std::string& file) {
    _impl->open();
    _impl->sound(file);
}

void AudioEngine::unloadEffect(const std::string& file) {
    auto& m = *_impl;
    auto it = m.sounds.find(file);
    if (it == m.sounds.end()) return;
    if (it->second.chunk) {
        // Mix_FreeChunk halts the channels that play it.
        Mix_FreeChunk(it->second.chunk);
        m.update();
    }
    m.sounds.erase(it);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    auto& m = *_impl;
    m.update();
    int ch = m.channelOf(id);
    if (ch >= 0) return !m.channels[ch].logged;
    if (!m.silent) return false;
    for (size_t i = m.records.size(); i-- > 0;)  // silent looping effects
        if (m.records[i].id == id) return !m.records[i].stop;
    return false;
}

int AudioEngine::mixerVolumeOf(unsigned id) {
    _impl->update();
    int ch = _impl->channelOf(id);
    return ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

// ---- log ----

const std::vector<AudioEngine::EffectRecord>& AudioEngine::effectLog() {
    _impl->update();
    return _impl->records;
}

const std::vector<AudioEngine::SoundStart>& AudioEngine::soundStarts() const {
    return _impl->starts;
}

void AudioEngine::clearLog() {
    auto& m = *_impl;
    m.update();
    // Effects still playing keep their line, so their stop can be written.
    std::vector<EffectRecord> kept;
    std::vector<size_t> newIndex(m.records.size(), 0);
    for (size_t i = 0; i < m.records.size(); ++i) {
        if (m.records[i].stop) continue;
        newIndex[i] = kept.size();
        kept.push_back(m.records[i]);
    }
    for (auto& c : m.channels)
        if (c.id && !c.logged) c.record = newIndex[c.record];
    m.records = std::move(kept);
    m.starts.clear();
}

size_t AudioEngine::decodedBytes() const {
    size_t n = 0;
    for (const auto& [file, sound] : _impl->sounds)
        if (sound.chunk) n += sound.chunk->alen;
    return n;
}

nlohmann::json AudioEngine::dumpJson() {
    auto& m = *_impl;
    m.update();
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& r : m.records) {
        effects.push_back({{"id", r.id},
                           {"file", r.file},
                           {"loop", r.loop},
                           {"start", r.start},
                           {"stop", r.stop ? nlohmann::json(*r.stop) : nlohmann::json()}});
    }
    return {{"music",
             {{"file", m.musicFile},
              {"playing", m.musicPlaying && !m.musicPaused},
              {"volume", m.musicVolume}}},
            {"effectsVolume", m.effectsVolume},
            {"effects", std::move(effects)}};
}

}  // namespace ww
