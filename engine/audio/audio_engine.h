#pragma once
// Music and sound effects over SDL_mixer. One music stream; effects mixed
// by the engine's own mixer (engine/audio/mixer.h), each play with a fresh id
// and a role that tells the mix what it is. Every play and stop is logged
// with the game time for the headless dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace ww {

// Decodes a sound file's bytes as the game hears it: SDL_mixer's decoder,
// converted to the open device's rate, folded to mono. Needs an open device
// (AudioEngine::open, or Mix_OpenAudio). Null, with the reason, if it fails.
Mixer::Samples decodeSound(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

class AudioEngine {
public:
    static AudioEngine& shared();

    // Opens the sound device on first use. With no device it falls back to
    // SDL's dummy driver (sounds still decode and mix); if even that fails it
    // runs silently and says so once. Returns whether sound is mixed.
    bool open();
    bool isSilent() const;
    // Stops everything and closes the device; the log and ids are kept.
    void close();

    // The game time used in the log (the director's time); SDL's clock until set.
    void setClock(std::function<double()> clock);

    // Music: one stream.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    void setBackgroundMusicVolume(float volume);  // 0..1
    float getBackgroundMusicVolume() const;

    // Effects. The id is non-zero and never handed out twice; a sound that
    // does not decode plays nothing, still gets an id and is logged once.
    // The mixer has no pitch: values other than 1 are noted once and ignored.
    // Pan runs from -1 (left) to 1 (right); gain multiplies the effects volume.
    // The role says what the sound is to the mix: a voice line lowers the
    // music and the tool loops while it speaks.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f, SoundRole role = SoundRole::Effect);
    void stopEffect(unsigned id);  // unknown or finished ids are ignored
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // 0..1, for what plays now and later
    float getEffectsVolume() const;
    // The levels a parent sets (0..1 each), on top of the two volumes, which
    // stay the sound switches' own: one for the music, one for the voice
    // lines and effects together. Applied in the mixer; kept while the
    // device closes and opens again.
    void setMixLevels(float music, float voiceAndEffects);
    float getMusicLevel() const;
    float getVoiceAndEffectsLevel() const;
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The sounds the running screen is about to play (its voice lines):
    // their files are read now and decoded away from the frame (on a worker
    // thread; without threads a few a frame, see decodeQueued), and kept
    // until the next call names others, so none is decoded at the moment it
    // is said. One played before its decode is done waits for that decode,
    // or decodes at once if it has not started. A voice line played is kept
    // so too. Everything else stays decoded only within kDecodedBudget, the
    // least recently played going first (a sound playing now always stays).
    void keepSounds(const std::vector<std::string>& files);
    static constexpr size_t kDecodedBudget = 6u << 20;
    // Without a worker thread: decodes the kept sounds still waiting, here,
    // until `budgetMs` has passed (at least one). With one it does nothing.
    // The director calls it every frame.
    void decodeQueued(double budgetMs);
    // Waits until every kept sound asked for so far is decoded.
    void finishDecoding();
    // Decode on a worker thread (the default where threads exist) or on
    // the calling thread only (as the browser build does).
    void setDecodeWorker(bool on);
    bool isEffectPlaying(unsigned id);

    // One line of the log: an effect's play, and its stop (empty while it plays).
    struct EffectRecord {
        unsigned id = 0;
        std::string file;
        bool loop = false;
        double start = 0;
        std::optional<double> stop;
    };
    const std::vector<EffectRecord>& effectLog();
    // Every start of a sound, music included, in order: (file, game time).
    // `heard`: its file was read and decoded, so it really plays (a missing
    // or broken file still starts, silently).
    struct SoundStart {
        std::string file;
        double time = 0;
        bool music = false;
        bool heard = false;
    };
    const std::vector<SoundStart>& soundStarts() const;
    void clearLog();

    // Bytes of the decoded sounds kept for playing again (each file once).
    size_t decodedBytes() const;
    bool isDecoded(const std::string& file) const;
    // Voice lines that were not decoded yet when they were played (their
    // decode not done, or not even asked for).
    const std::vector<std::string>& linesDecodedAsSaid() const;

    // The dump's "audio" object: music {file, playing, volume}, effectsVolume,
    // levels {music, voiceAndEffects}, effects [{id, file, loop, start, stop}].
    nlohmann::json dumpJson();

    // The volume an effect plays at now (0..128; the effects volume times its
    // gain), -1 when it is not playing; and the music's. For checks of the
    // volumes (a voice line's lowering of the others is not in these).
    int mixerVolumeOf(unsigned id);
    int mixerMusicVolume() const;
    // The mixer the device pulls from; null while no sound is mixed.
    Mixer* mixer();

    // Notes effects that ended by themselves; every call above does it too.
    void update();

    ~AudioEngine();
    struct Impl;

private:
    AudioEngine();
    std::unique_ptr<Impl> _impl;
};

}  // namespace ww
