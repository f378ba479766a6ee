#pragma once
// What a parent sets in the parents' corner, and the plain readers the rest
// of the game asks. Each setting lives in the settings store under a key of
// its own, written (and flushed) only when a parent changes it. A key that is
// absent, holds another kind of value or a value out of range reads as its
// default, and the defaults leave the game exactly as it is without the
// corner: full levels, captions and the pointing hand only with the vocal
// switch off, the usual timing windows, no play-time reminder.
//
//   key                        kind  values                          default
//   "ParentsMusicLevel"        int   0 .. 100 (per cent)             100
//   "ParentsVoiceLevel"        int   0 .. 100 (per cent)             100
//   "ParentsCaptions"          text  "vocal switch" "always" "never" "vocal switch"
//   "ParentsHand"              text  the same                        "vocal switch"
//   "ParentsGentleMode"        bool  true, false                     false
//   "ParentsPlayTimeMinutes"   int   0 (off), 15, 30, 45             0
//
// The sound switches of the home screen stay what they are (on at every
// launch, the audio engine's volumes 0 or 1); the two levels are mixer levels
// on top of them.
#include <string>

class ParentSettings {
public:
    static constexpr const char* kMusicLevelKey = "ParentsMusicLevel";
    static constexpr const char* kVoiceLevelKey = "ParentsVoiceLevel";
    static constexpr const char* kCaptionsKey = "ParentsCaptions";
    static constexpr const char* kHandKey = "ParentsHand";
    static constexpr const char* kGentleModeKey = "ParentsGentleMode";
    static constexpr const char* kPlayTimeKey = "ParentsPlayTimeMinutes";

    // ---- sound --------------------------------------------------------------------------
    // Per cent of full level, 0 to 100. The voice level is that of the voice
    // lines and every sound effect together.
    static int musicLevel();
    static int voiceLevel();
    static void setMusicLevel(int percent);  // clamped to 0 .. 100
    static void setVoiceLevel(int percent);
    // Puts both levels on the audio engine's mixer: at launch, and after a change.
    static void applyLevels();
    static constexpr int kDefaultLevel = 100;

    // ---- captions and the pointing hand -------------------------------------------------
    // When they show: exactly while the vocal switch is off (the default),
    // always, or never.
    enum class Show { WithVocalSwitch, Always, Never };
    static Show captions();
    static Show hand();
    static void setCaptions(Show when);
    static void setHand(Show when);
    // Whether to show them now, given the vocal switch (the global `effects`
    // is 1 while it is on).
    static bool captionsShown(bool vocalSwitchOn);
    static bool handShown(bool vocalSwitchOn);
    // The same for the vocal switch as it stands.
    static bool captionsShown();
    static bool handShown();

    // ---- gentle mode --------------------------------------------------------------------
    // Wider timing windows for the youngest: the height stop, the treadmill's
    // speed window and the trampoline's good zone. Read where each activity
    // decides a tap or a frame; each keeps its own wider window beside the
    // usual one.
    static bool gentleMode();
    static void setGentleMode(bool on);

    // ---- play time ----------------------------------------------------------------------
    // Minutes of play before the kitten falls asleep and waits for a parent;
    // 0 is off. Only the choices below are kept; anything else reads as off.
    static int playTimeMinutes();
    static void setPlayTimeMinutes(int minutes);
    static constexpr int kPlayTimeChoices[4] = {0, 15, 30, 45};

    // The text the store keeps for each Show value, and back; any other
    // text is the default.
    static const char* showText(Show when);
    static Show showFromText(const std::string& text);
};
