/*
 * Plays one piece of music through SDL_mixer and the effects through the engine's own Mixer, which
 * adds them to the stream in a post-mix step. The device opens on first use; playEffect() then
 * fetches decoded samples from a cache, hands them to the mixer and writes a line in the log. That
 * log runs on game time, so update() compares clock and mixer to find effects that are over.
 * Without a usable device the calls still work and keep their records, but nothing is mixed.
 * Except for the two mixer call-backs and the decode jobs, the state belongs to the calling
 * thread.
 */
#include "engine/audio/audio_engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/work_queue.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {

constexpr size_t kMaxPlaying = 256;
// The expected end of looping and paused effects: no time reaches it, and the smaller of it and
// the present time is the present.
constexpr double kForever = std::numeric_limits<double>::infinity();

// Set by the mixer (on its own thread) when the music ends; the main thread
// reads it.
std::atomic<bool> gMusicDone{false};

// Sets a flag and nothing more, because SDL_mixer functions must not be called from its
// call-backs. update() picks the flag up later.
void onMusicDone() {
    gMusicDone.store(true);
}

// The device's last step: the music is in the stream already; the engine's
// mixer adds the effects and limits the sum.
void postMix(void* mixer, Uint8* stream, int len) {
    auto* m = static_cast<Mixer*>(mixer);
    // len is in bytes and mix() wants frames: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) =
    // 1024 frames.
    m->mix(reinterpret_cast<int16_t*>(stream), len / int(sizeof(int16_t) * m->channels()));
}

// Turns 0..1 into SDL_mixer's whole steps up to MIX_MAX_VOLUME, which is 128: 0.5 gives 64.
int mixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
// NaN needs its own case, as std::clamp would hand it through.
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
// Times in the log are whole milliseconds: 1.23456 becomes 1.235.
double roundMs(double t) {
    return std::round(t * 1000.0) / 1000.0;
}

// A kept sound decoding away from the frame: its file's bytes in, its
// samples (or why it does not decode) out.
class SoundDecode : public WorkQueue::Job {
public:
    // The job owns its bytes, so the caller's buffer need not outlive the wait in the queue.
    explicit SoundDecode(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    // Once finished.
    Mixer::Samples samples;
    std::string error;

protected:
    void run() override {
        samples = decodeSound(_bytes, &error);
        _bytes = {};
    }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace

// Needs an open device, because SDL_mixer converts to the device's rate, format and channels while
// loading. Returns null on failure, with the reason in error when the caller passed one.
Mixer::Samples decodeSound(const std::vector<uint8_t>& bytes, std::string* error) {
    int freq = 0, chans = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &chans) || chans < 1) {
        if (error) *error = "no sound device is open";
        return nullptr;
    }
    // Reads the bytes in place without a copy; the 1 in the next call makes the loader close the
    // reader, also when loading fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        if (error) *error = Mix_GetError();
        return nullptr;
    }
    // The device format is 16-bit (Mix_OpenAudio keeps the format it is given);
    // every sound of the game is mono, so the channels are folded into one.
    auto mono = std::make_shared<std::vector<int16_t>>();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / (sizeof(int16_t) * size_t(chans));
    mono->resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        // Summed as int, since two loud channels do not fit 16 bits: 30000 + 30000 = 60000, and
        // halved it is 30000 again.
        int sum = 0;
        for (int c = 0; c < chans; ++c) sum += samples[f * chans + c];
        (*mono)[f] = int16_t(sum / chans);
    }
    Mix_FreeChunk(chunk);
    return mono;
}

// All state behind AudioEngine. sounds caches decoded files, playing holds the mixer's current
// effects from oldest to newest, and records is the log that playing points into by index.
struct AudioEngine::Impl {
    struct Sound {
        Mixer::Samples samples;                 // null: did not decode (logged once)
        std::shared_ptr<SoundDecode> decoding;  // until its samples are taken
        double seconds = 0;
        uint64_t lastUse = 0;
        bool kept = false;  // one of the running screen's sounds
        size_t bytes() const { return samples ? samples->size() * sizeof(int16_t) : 0; }
    };
    // An effect on the mixer.
    struct Playing {
        unsigned id = 0;
        size_t record = 0;
        float gain = 1;
        float pan = 0;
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

    std::unique_ptr<Mixer> mixer;
    std::unordered_map<std::string, Sound> sounds;
    // One worker is enough: the mixer's decoder holds the device's lock
    // while it decodes, so two decodes never run at once anyway.
    WorkQueue decoder;
    bool decodeOnWorker = WorkQueue::threadsAvailable();
    uint64_t uses = 0;
    std::vector<std::string> saidUndecoded;
    std::vector<Playing> playing;
    std::vector<EffectRecord> records;
    std::vector<SoundStart> starts;
    // Starts at 1, which leaves 0 free to mean "no effect" in indexOf().
    unsigned nextId = 1;
    float effectsVolume = 1;
    float musicLevel = 1, voiceAndEffectsLevel = 1;
    bool pitchNoted = false;

    // Music.
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicBytes;  // the stream reads from here while it plays
    std::string musicFile;
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1;

    // Game time when a clock was set, otherwise seconds since this object was made.
    double now() const {
        if (clock) return clock();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - born).count();
    }

    bool tryOpen() {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // Shutting the subsystem down lets the second attempt in open() start it again with
            // the "dummy" driver; the hint is read only at initialisation.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    }

    void open() {
        if (opened) return;
        // Set before anything can fail, so a machine without sound is tried once and not at every
        // play call. close() clears it, which allows a new attempt.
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
        int freq = 0, chans = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &chans);
        // Built from what the device reports, which may differ from what was asked for. Levels set
        // before opening were only stored and are applied now.
        mixer = std::make_unique<Mixer>(freq, chans);
        mixer->setLevels(musicLevel, voiceAndEffectsLevel);
        if (decodeOnWorker) decoder.startWorkers(1);
        // Hooked last, because from here on the audio thread calls into the mixer.
        Mix_SetPostMix(postMix, mixer.get());
        Mix_HookMusicFinished(onMusicDone);
        Mix_VolumeMusic(mixVolume(musicVolume));
    }

    // The order matters. The first update() logs effects that ended earlier with their own times;
    // the worker stops while the device still exists; the post-mix hook goes before the mixer it
    // points to; and the music is freed before the bytes it streams from.
    void close() {
        if (!opened) return;
        update();
        decoder.stopWorkers();  // a decode under way needs the device
        if (!silent) {
            Mix_HaltMusic();
            for (size_t i = playing.size(); i-- > 0;) halt(i);
            Mix_SetPostMix(nullptr, nullptr);
            if (music) Mix_FreeMusic(music);
            Mix_HookMusicFinished(nullptr);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        mixer.reset();
        music = nullptr;
        musicBytes.clear();
        musicPlaying = musicPaused = false;
        sounds.clear();
        playing.clear();
        opened = false;
        silent = false;
    }

    // The file's bytes, or null with a log line when it cannot be read.
    std::optional<std::vector<uint8_t>> readSound(const std::string& file) {
        auto bytes = FileUtils::shared().readResource(file);
        if (!bytes && FileUtils::shared().isSafeAssetName(file))  // refusals are logged already
            logTag("audio", "sound %s not found", file.c_str());
        return bytes;
    }

    void settle(const std::string& file, Sound& s, Mixer::Samples samples,
                const std::string& error) {
        s.samples = std::move(samples);
        if (!s.samples)
            logTag("audio", "cannot decode sound %s: %s", file.c_str(), error.c_str());
        else
            s.seconds = double(s.samples->size()) / mixer->rate();
    }

    // Takes a decode's samples, waiting for it (or decoding here when it
    // has not started).
    void take(const std::string& file, Sound& s) {
        if (!s.decoding) return;
        // Moved out first, so the sound counts as settled afterwards whatever the result; a failed
        // decode is not tried again from here.
        std::shared_ptr<SoundDecode> d = std::move(s.decoding);
        d->finish();
        settle(file, s, std::move(d->samples), d->error);
    }

    // Takes the decodes that are done, so the budget sees them.
    void collect() {
        for (auto& [file, s] : sounds)
            if (s.decoding && s.decoding->done()) take(file, s);
    }

    // Returns the cached entry, decoding on the spot when there is none. Failures are cached too,
    // so a missing file is read and logged once and not at each play. The reference stays good
    // while other sounds are added, but not once trim() or unloadEffect() erases the entry.
    Sound& sound(const std::string& file) {
        auto it = sounds.find(file);
        if (it != sounds.end()) {
            take(file, it->second);
            return it->second;
        }
        Sound s;
        if (!silent) {
            if (auto bytes = readSound(file)) {
                std::string error;
                Mixer::Samples samples = decodeSound(*bytes, &error);
                settle(file, s, std::move(samples), error);
            }
        }
        s.lastUse = ++uses;
        return sounds.emplace(file, std::move(s)).first->second;
    }

    size_t decodedBytes() const {
        size_t n = 0;
        for (const auto& [file, s] : sounds) n += s.bytes();
        return n;
    }

    // Over the budget, the least recently played sounds go, except the running
    // screen's and those playing now (the mixer holds them too).
    void trim() {
        size_t total = decodedBytes();
        while (total > kDecodedBudget) {
            auto victim = sounds.end();
            for (auto it = sounds.begin(); it != sounds.end(); ++it) {
                const Sound& s = it->second;
                // Sounds still decoding have no samples and would free nothing. A use count above
                // 1 means that the mixer holds the samples, so erasing the entry would not give
                // the memory back.
                if (!s.samples || s.kept || s.samples.use_count() > 1) continue;
                if (victim == sounds.end() || s.lastUse < victim->second.lastUse) victim = it;
            }
            // Only protected sounds are left, so the cache stays over the budget for now.
            if (victim == sounds.end()) return;
            total -= victim->second.bytes();
            sounds.erase(victim);
        }
    }

    void closeRecord(size_t index, double at) {
        auto& r = records[index];
        // The first stop wins, so closing a record twice does no harm. The start was rounded and
        // can lie just after the raw time: at 1.2346 it reads 1.235, and without the maximum the
        // stop would come before it.
        if (!r.stop) r.stop = roundMs(std::max(at, r.start));
    }

    // An effect ends by itself when the mixer has played it out, or when its
    // length has passed in game time (the headless clock runs faster than
    // the sound device, and its log must not depend on that).
    void update() {
        if (!opened) return;
        double t = now();
        // Runs backwards because entries are erased on the way.
        for (size_t i = playing.size(); i-- > 0;) {
            Playing& p = playing[i];
            // An effect started at 10 s with 2.5 s left is due at 12.5 s. If the mixer reports it
            // finished when the clock says 12.6, the log still gets 12.5.
            double expectedEnd = (p.loop || p.paused) ? kForever : p.runningSince + p.remaining;
            if (mixer->finished(p.id)) {
                if (!p.logged) closeRecord(p.record, std::min(t, expectedEnd));
                mixer->stop(p.id);
                playing.erase(playing.begin() + long(i));
            } else if (t >= expectedEnd && !p.logged) {
                closeRecord(p.record, expectedEnd);
                // The mixer may still be sounding it, so the entry stays in the list; the flag
                // stops a second entry in the log.
                p.logged = true;
            }
        }
        if (musicPlaying && gMusicDone.load()) musicPlaying = musicPaused = false;
    }

    // Position in playing, or -1 for id 0 and for effects that are over. The result holds only
    // until the next erase.
    int indexOf(unsigned id) const {
        if (!id) return -1;
        for (size_t i = 0; i < playing.size(); ++i)
            if (playing[i].id == id) return int(i);
        return -1;
    }

    // Erases entry i, which moves later ones down; loops over several entries therefore go from
    // the back.
    void halt(size_t i) {
        Playing& p = playing[i];
        mixer->stop(p.id);
        if (!p.logged) closeRecord(p.record, now());
        playing.erase(playing.begin() + long(i));
    }

    // The product is limited, not the gain itself: a gain of 1.5 at an effects volume of 0.5 gives
    // 0.75, at full volume 1.
    float volumeOf(const Playing& p) const { return clamp01(effectsVolume * p.gain); }
    void applyVolume(const Playing& p) {
        const float v = volumeOf(p);
        // Panning lowers one side and never raises the other: a pan of 0.5 gives factors 0.5 and
        // 1, the centre gives 1 and 1.
        mixer->setGains(p.id, v * std::min(1.0f, 1.0f - p.pan), v * std::min(1.0f, 1.0f + p.pan));
    }

    void pause(size_t i) {
        Playing& p = playing[i];
        if (p.paused) return;
        mixer->setPaused(p.id, true);
        double t = now();
        // A 2.5 s effect paused after 1 s keeps 1.5 s; resumed at 20 s it is due at 21.5 s. For
        // loops the value may run down to 0 without effect, as their end is kForever.
        p.remaining = std::max(0.0, p.remaining - (t - p.runningSince));
        p.paused = true;
    }

    void resume(size_t i) {
        Playing& p = playing[i];
        if (!p.paused) return;
        mixer->setPaused(p.id, false);
        p.runningSince = now();
        p.paused = false;
    }
};

AudioEngine::AudioEngine() : _impl(std::make_unique<Impl>()) {}
AudioEngine::~AudioEngine() {
    _impl->close();
}

AudioEngine& AudioEngine::shared() {
    // Built at the first call and destroyed at program exit, where the destructor closes the
    // device.
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::open() {
    _impl->open();
    // True also with the "dummy" driver: it says that sound is mixed, not that it can be heard.
    return !_impl->silent;
}

bool AudioEngine::isSilent() const {
    return _impl->opened && _impl->silent;
}
void AudioEngine::close() {
    _impl->close();
}
void AudioEngine::setClock(std::function<double()> clock) {
    // Times already stored are not converted, so the clock has to be set before anything plays.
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
    // Written before anything can fail; heard is set on this same entry at the very end, once the
    // music really plays.
    m.starts.push_back({file, roundMs(m.now()), true});
    if (m.silent) {
        m.musicFile = file;
        // Without a mixer the state is still kept, so isBackgroundMusicPlaying() answers as if the
        // music ran, until it is stopped.
        m.musicPlaying = true;
        m.musicPaused = false;
        return;
    }
    Mix_HaltMusic();
    m.musicPlaying = m.musicPaused = false;
    // The same file is started again from the stream already loaded. A failed load leaves music
    // null, so the next call tries anew.
    if (file != m.musicFile || !m.music) {
        // The old stream reads from musicBytes, so it has to go before the bytes do.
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
    // Mix_HaltMusic() above can set the flag through the call-back. Cleared any earlier, the new
    // music would be taken for finished at the next update().
    gMusicDone.store(false);
    Mix_VolumeMusic(mixVolume(m.musicVolume));
    // -1 loops without end, 1 plays the music once.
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
    // Music that has just ended is noticed first, so it cannot be marked as paused.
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
    // Passing -1 asks SDL_mixer for the volume without changing it; a result of -1 means that
    // there is no mixer to ask.
    return _impl->opened && !_impl->silent ? Mix_VolumeMusic(-1) : -1;
}

// ---- effects ----

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain, SoundRole role) {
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

    // Has to come before sound(), which finishes the decode and so hides that the line was not
    // ready in time.
    if (role == SoundRole::Voice && !m.silent) {
        auto known = m.sounds.find(file);
        if (known == m.sounds.end() || (known->second.decoding && !known->second.decoding->done()))
            m.saidUndecoded.push_back(file);
    }
    Impl::Sound& s = m.sound(file);
    s.lastUse = ++m.uses;
    if (role == SoundRole::Voice) s.kept = true;  // the screen may say it again
    if (!s.samples) {  // silent, missing or undecodable: over as soon as it starts
        // A silent loop has no end of its own, so its record stays open until stopEffect() or
        // stopAllEffects() closes it.
        if (!(m.silent && loop)) m.closeRecord(record, t);
        return id;
    }
    // Every slot busy: the oldest effect makes room.
    if (m.playing.size() >= kMaxPlaying) m.halt(0);
    Impl::Playing p;
    p.id = id;
    p.record = record;
    // NaN counts as full gain here, unlike in clamp01(). There is no upper limit, since volumeOf()
    // limits the product.
    p.gain = std::isnan(gain) ? 1.0f : std::max(0.0f, gain);
    p.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    p.loop = loop;
    p.runningSince = t;
    p.remaining = s.seconds;
    const float v = m.volumeOf(p);
    m.mixer->play(id, s.samples, loop, v * std::min(1.0f, 1.0f - p.pan),
                  v * std::min(1.0f, 1.0f + p.pan), role);
    m.playing.push_back(p);
    // Only after the mixer has taken its share of the samples, which protects this sound from
    // being dropped at once.
    m.trim();
    m.starts.back().heard = true;
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto& m = *_impl;
    m.update();
    int i = m.indexOf(id);
    if (i >= 0) {
        m.halt(size_t(i));
        return;
    }
    // Silent looping effects have a record but no voice.
    for (size_t r = m.records.size(); r-- > 0;) {
        if (m.records[r].id == id) {
            // Changes nothing when the effect had already ended, because closeRecord() keeps the
            // first stop.
            m.closeRecord(r, m.now());
            break;
        }
    }
}

void AudioEngine::pauseEffect(unsigned id) {
    _impl->update();
    int i = _impl->indexOf(id);
    if (i >= 0) _impl->pause(size_t(i));
}

void AudioEngine::resumeEffect(unsigned id) {
    _impl->update();
    int i = _impl->indexOf(id);
    if (i >= 0) _impl->resume(size_t(i));
}

void AudioEngine::stopAllEffects() {
    auto& m = *_impl;
    m.update();
    while (!m.playing.empty()) m.halt(m.playing.size() - 1);
    // What is still open now has no entry in playing: the silent loops.
    for (size_t i = 0; i < m.records.size(); ++i)
        if (!m.records[i].stop) m.closeRecord(i, m.now());
}

void AudioEngine::pauseAllEffects() {
    _impl->update();
    for (size_t i = 0; i < _impl->playing.size(); ++i) _impl->pause(i);
}

void AudioEngine::resumeAllEffects() {
    _impl->update();
    for (size_t i = 0; i < _impl->playing.size(); ++i) _impl->resume(i);
}

void AudioEngine::setEffectsVolume(float volume) {
    auto& m = *_impl;
    m.effectsVolume = clamp01(volume);
    for (const auto& p : m.playing) m.applyVolume(p);
}

float AudioEngine::getEffectsVolume() const {
    return _impl->effectsVolume;
}

void AudioEngine::setMixLevels(float music, float voiceAndEffects) {
    auto& m = *_impl;
    m.musicLevel = clamp01(music);
    m.voiceAndEffectsLevel = clamp01(voiceAndEffects);
    // Before the device opens there is no mixer; open() passes on the stored levels.
    if (m.mixer) m.mixer->setLevels(m.musicLevel, m.voiceAndEffectsLevel);
}

float AudioEngine::getMusicLevel() const {
    return _impl->musicLevel;
}

float AudioEngine::getVoiceAndEffectsLevel() const {
    return _impl->voiceAndEffectsLevel;
}

void AudioEngine::preloadEffect(const std::string& file) {
    _impl->open();
    // Decodes on the calling thread, or waits when the file is already being decoded.
    _impl->sound(file).lastUse = ++_impl->uses;
    _impl->trim();
}

void AudioEngine::unloadEffect(const std::string& file) {
    auto& m = *_impl;
    auto it = m.sounds.find(file);
    if (it == m.sounds.end()) return;
    // What plays it stops with it.
    m.update();
    for (size_t i = m.playing.size(); i-- > 0;)
        if (m.records[m.playing[i].record].file == file) m.halt(i);
    m.sounds.erase(it);
}

// Replaces the set of kept sounds: old marks are cleared, cached files are only marked again, and
// the others are read here and queued for decoding. A name listed twice finds its own entry the
// second time.
void AudioEngine::keepSounds(const std::vector<std::string>& files) {
    auto& m = *_impl;
    m.open();
    for (auto& [file, s] : m.sounds) s.kept = false;
    for (const auto& file : files) {
        auto it = m.sounds.find(file);
        if (it != m.sounds.end()) {
            it->second.kept = true;
            continue;
        }
        Impl::Sound s;
        s.kept = true;
        s.lastUse = ++m.uses;
        if (!m.silent) {
            if (auto bytes = m.readSound(file)) {
                s.decoding = std::make_shared<SoundDecode>(std::move(*bytes));
                m.decoder.submit(s.decoding);
            }
        }
        m.sounds.emplace(file, std::move(s));
    }
    // The last screen's lines that never got their turn are not decoded
    // at all (until something plays them).
    for (auto it = m.sounds.begin(); it != m.sounds.end();) {
        const Impl::Sound& s = it->second;
        // Decodes already started are left to finish; collect() or a later play takes their
        // samples.
        if (!s.kept && s.decoding && !s.decoding->started())
            it = m.sounds.erase(it);
        else
            ++it;
    }
    m.collect();
    m.trim();
}

void AudioEngine::decodeQueued(double budgetMs) {
    _impl->decoder.runQueued(budgetMs);
}

void AudioEngine::finishDecoding() {
    // Waits for each decode under way and runs the unstarted ones here. It adds and erases no
    // entries, so the loop is not disturbed.
    for (auto& [file, s] : _impl->sounds) _impl->take(file, s);
}

void AudioEngine::setDecodeWorker(bool on) {
    auto& m = *_impl;
    // Where threads are not available the wish is ignored. Before the device opens only the flag
    // is stored, and open() starts the worker.
    m.decodeOnWorker = on && WorkQueue::threadsAvailable();
    if (!m.decodeOnWorker)
        m.decoder.stopWorkers();
    else if (m.opened && !m.silent)
        m.decoder.startWorkers(1);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    auto& m = *_impl;
    m.update();
    int i = m.indexOf(id);
    // Game time decides: an effect whose length has passed counts as over even while the mixer is
    // still finishing it.
    if (i >= 0) return !m.playing[size_t(i)].logged;
    if (!m.silent) return false;
    for (size_t r = m.records.size(); r-- > 0;)  // silent looping effects
        if (m.records[r].id == id) return !m.records[r].stop;
    return false;
}

int AudioEngine::mixerVolumeOf(unsigned id) {
    _impl->update();
    int i = _impl->indexOf(id);
    return i >= 0 ? mixVolume(_impl->volumeOf(_impl->playing[size_t(i)])) : -1;
}

Mixer* AudioEngine::mixer() {
    return _impl->mixer.get();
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
    // Maps old positions to new ones. With records 0 and 2 closed and 1 and 3 open, 1 becomes 0
    // and 3 becomes 1.
    std::vector<size_t> newIndex(m.records.size(), 0);
    for (size_t i = 0; i < m.records.size(); ++i) {
        if (m.records[i].stop) continue;
        newIndex[i] = kept.size();
        kept.push_back(m.records[i]);
    }
    for (auto& p : m.playing)
        if (!p.logged) p.record = newIndex[p.record];
    m.records = std::move(kept);
    m.starts.clear();
}

size_t AudioEngine::decodedBytes() const {
    // Can run in a const method because constness stops at the _impl pointer; the cache behind it
    // does change.
    _impl->collect();
    return _impl->decodedBytes();
}

bool AudioEngine::isDecoded(const std::string& file) const {
    auto it = _impl->sounds.find(file);
    if (it == _impl->sounds.end()) return false;
    Impl::Sound& s = it->second;
    // Takes a finished decode but never waits, so the answer is false while the work is still
    // under way.
    if (s.decoding && s.decoding->done()) _impl->take(file, s);
    return s.samples != nullptr;
}

const std::vector<std::string>& AudioEngine::linesDecodedAsSaid() const {
    return _impl->saidUndecoded;
}

nlohmann::json AudioEngine::dumpJson() {
    auto& m = *_impl;
    // Effects that are over get their stop first; a null stop in the output then means the record
    // is still open.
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
            {"levels", {{"music", m.musicLevel}, {"voiceAndEffects", m.voiceAndEffectsLevel}}},
            {"effects", std::move(effects)}};
}

}  // namespace ww
