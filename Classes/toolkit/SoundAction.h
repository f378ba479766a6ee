#pragma once
// A timed action that plays a sound for as long as it runs: the sound starts
// when the action starts on its target and is stopped when the action's time
// runs out, or when the action goes away early with its target's actions.
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio_engine.h"

class SoundAction : public ww::ActionInterval {
public:
    // loop != 0 plays the sound looped; the role tells the mix what it is.
    static SoundAction* create(const std::string& file, float duration, int loop,
                               ww::SoundRole role = ww::SoundRole::Effect);

    SoundAction() = default;
    ~SoundAction() override;

    bool initWithFile(const std::string& file, float duration, int loop);

    void startWithTarget(ww::Node* target) override;
    void stop() override;
    void update(float) override {}
    SoundAction* clone() const override;
    SoundAction* reverse() const override;

    const std::string& getFileName() const { return _fileName; }
    // The effect id of the sound this action started (0 until started).
    unsigned getID() const { return _effectId; }
    // The loop flag.
    int getIDD() const { return _loop; }

private:
    void stopSound();

    std::string _fileName;
    unsigned _effectId = 0;
    int _loop = 0;
    ww::SoundRole _role = ww::SoundRole::Effect;
    bool _playing = false;
};
