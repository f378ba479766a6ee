/*
 * Reads and writes the parents' choices straight through the settings store and keeps no copy, so
 * a change counts from the next read. The level setters also pass the result on to the audio
 * mixer. Captions and hand are kept as text and share one rule that weighs the choice against the
 * vocal switch.
 */
#include "shell/ParentSettings.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/storage/user_default.h"
#include "shell/Globals.h"

using namespace ww;

namespace {

UserDefault& store() {
    return *UserDefault::getInstance();
}

// A level as kept: a whole per cent from 0 to 100, else the default.
int readLevel(const char* key) {
    const int v = store().getIntegerForKey(key, ParentSettings::kDefaultLevel);
    // A bad value is replaced, not clamped: a stored -1 reads as 100, whereas setMusicLevel(-1)
    // stores 0.
    return v >= 0 && v <= 100 ? v : ParentSettings::kDefaultLevel;
}

void writeInt(const char* key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

bool shownWith(ParentSettings::Show when, bool vocalSwitchOn) {
    switch (when) {
        case ParentSettings::Show::Always:
            return true;
        case ParentSettings::Show::Never:
            return false;
        default:
            return !vocalSwitchOn;
    }
}

}  // namespace

int ParentSettings::musicLevel() {
    return readLevel(kMusicLevelKey);
}

int ParentSettings::voiceLevel() {
    return readLevel(kVoiceLevelKey);
}

void ParentSettings::setMusicLevel(int percent) {
    writeInt(kMusicLevelKey, std::clamp(percent, 0, 100));
    // Must follow the write, because applyLevels() reads the level back from the store.
    applyLevels();
}

void ParentSettings::setVoiceLevel(int percent) {
    writeInt(kVoiceLevelKey, std::clamp(percent, 0, 100));
    applyLevels();
}

// Sends both levels whichever one changed; the mixer takes fractions, so 40 per cent goes out as
// 0.4.
void ParentSettings::applyLevels() {
    AudioEngine::shared().setMixLevels(float(musicLevel()) / 100.0f, float(voiceLevel()) / 100.0f);
}

// These words are what the store holds, so they must match showFromText(): a word changed here
// alone would read back as WithVocalSwitch.
const char* ParentSettings::showText(Show when) {
    switch (when) {
        case Show::Always:
            return "always";
        case Show::Never:
            return "never";
        default:
            return "vocal switch";
    }
}

ParentSettings::Show ParentSettings::showFromText(const std::string& text) {
    if (text == "always") return Show::Always;
    if (text == "never") return Show::Never;
    return Show::WithVocalSwitch;
}

ParentSettings::Show ParentSettings::captions() {
    return showFromText(store().getStringForKey(kCaptionsKey));
}

ParentSettings::Show ParentSettings::hand() {
    return showFromText(store().getStringForKey(kHandKey));
}

void ParentSettings::setCaptions(Show when) {
    store().setStringForKey(kCaptionsKey, showText(when));
    store().flush();
}

void ParentSettings::setHand(Show when) {
    store().setStringForKey(kHandKey, showText(when));
    store().flush();
}

bool ParentSettings::captionsShown(bool vocalSwitchOn) {
    return shownWith(captions(), vocalSwitchOn);
}

bool ParentSettings::handShown(bool vocalSwitchOn) {
    return shownWith(hand(), vocalSwitchOn);
}

bool ParentSettings::captionsShown() {
    return captionsShown(effects != 0);
}

bool ParentSettings::handShown() {
    return handShown(effects != 0);
}

bool ParentSettings::gentleMode() {
    return store().getBoolForKey(kGentleModeKey, false);
}

void ParentSettings::setGentleMode(bool on) {
    store().setBoolForKey(kGentleModeKey, on);
    store().flush();
}

int ParentSettings::playTimeMinutes() {
    const int v = store().getIntegerForKey(kPlayTimeKey, 0);
    // No rounding to the nearest choice: a stored 20 reads as 0, which is off.
    for (int choice : kPlayTimeChoices)
        if (v == choice) return v;
    return 0;
}

void ParentSettings::setPlayTimeMinutes(int minutes) {
    // Other values are ignored and the kept one stands: with 30 stored, a call with 20 leaves 30,
    // while 0 is a choice and turns the reminder off.
    for (int choice : kPlayTimeChoices)
        if (minutes == choice) writeInt(kPlayTimeKey, minutes);
}
