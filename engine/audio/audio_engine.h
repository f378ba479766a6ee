#pragma once
// Music and sound effects over SDL_mixer. One music stream; effects on their
// own channels, each play with a fresh id. Every play and stop is logged
// with the game time for the headless dump.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ww {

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
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);  // unknown or finished ids are ignored
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // 0..1, for what plays now and later
    float getEffectsVolume() const;
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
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

    // The dump's "audio" object: music {file, playing, volume}, effectsVolume,
    // effects [{id, file, loop, start, stop}].
    nlohmann::json dumpJson();

    // What the mixer applies to an effect now (0..128), -1 when it is not on a
    // channel; and to the music. For checks of the volumes.
    int mixerVolumeOf(unsigned id);
    int mixerMusicVolume() const;

    // Notes effects that ended by themselves; every call above does it too.
    void update();

    ~AudioEngine();
    struct Impl;

private:
    AudioEngine();
    std::unique_ptr<Impl> _impl;
};

}  // namespace ww
