#include "toolkit/SoundAction.h"

#include <new>

#include "engine/audio/audio_engine.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

SoundAction* SoundAction::create(const std::string& file, float duration, int loop,
                                 SoundRole role) {
    auto* action = new (std::nothrow) SoundAction();
    if (action && action->initWithFile(file, duration, loop)) {
        action->_role = role;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

SoundAction::~SoundAction() {
    // Removed before its time was up (its target's actions were stopped, or
    // the target was cleaned up): the sound must not outlive the action.
    stopSound();
}

bool SoundAction::initWithFile(const std::string& file, float duration, int loop) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _fileName = file;
    _loop = loop;
    return true;
}

void SoundAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Restarted (inside a repeat): the previous round's sound ends first.
    stopSound();
    _effectId = playSound(_fileName, _loop != 0, _role);
    _playing = true;
}

void SoundAction::stop() {
    stopSound();
    ActionInterval::stop();
}

void SoundAction::stopSound() {
    if (!_playing) return;
    _playing = false;
    AudioEngine::shared().stopEffect(_effectId);
}

SoundAction* SoundAction::clone() const {
    return create(_fileName, _duration, _loop, _role);
}

SoundAction* SoundAction::reverse() const {
    return create(_fileName, _duration, _loop, _role);
}
