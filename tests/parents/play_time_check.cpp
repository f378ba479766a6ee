// Reads the dumps of play_time.txt: the reminder kept in the store, the nap
// over a treadmill run that waits under it, and the run going on after the
// parent's gate.
#include <string>

#include "state_dump.h"

using statedump::Checks;
using statedump::Dump;
using statedump::json;

namespace {

// The empty default lets nodes without a class entry pass by as no match.
bool napShown(const Dump& d) {
    for (const json* n : d.nodes)
        if (n->value("class", "") == "PlayTimeNap") return true;
    return false;
}

// The treadmill's seconds: the one label of its font that is a number.
std::string seconds(const Dump& d) {
    // Other labels may share the font, so only a non-empty text made of digits alone counts: "12"
    // is taken, "12 s" is not. An empty result means no such label was found.
    for (const json* n : d.withFile("ahronbd_0.ttf")) {
        const std::string t = n->value("text", "");
        if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) return t;
    }
    return "";
}

// The speed pointer: the one visible arrow on the top bar.
double pointerX(const Dump& d) {
    for (const json* n : d.withFile("Ph5_Erow.png"))
        if (n->value("visible", false)) return (*n)["pos"][0].get<double>();
    return -1;
}

// Effects started after time t.
int startedAfter(const Dump& d, double t) {
    int n = 0;
    // Each comparison adds 0 or 1. The small margin keeps an effect that started at the very
    // moment of the dump from counting as later.
    for (const auto& e : d.data["audio"]["effects"]) n += e["start"].get<double>() > t + 1e-6;
    return n;
}

// The looped noise of the treadmill: still held (not stopped).
bool loopHeld(const Dump& d, const std::string& file) {
    // A paused loop has no stop time yet, so it still counts as held; only a real stop fills that
    // field.
    for (const auto& e : d.data["audio"]["effects"])
        if (e["file"] == file && e["stop"].is_null()) return true;
    return false;
}

double level(const Dump& d, const char* which) {
    return d.data["audio"]["levels"][which].get<double>();
}

}  // namespace

// The dumps are compared with one another, so one that fails to load ends the program with 1
// before any check runs.
int main() {
    Checks check;
    Dump set, running, asleep, held, awake;
    if (!statedump::load("0-set.json", set, "MainScreen") ||
        !statedump::load("1-running.json", running, "Phase_5") ||
        !statedump::load("2-asleep.json", asleep, "Phase_5") ||
        !statedump::load("3-held.json", held, "Phase_5") ||
        !statedump::load("4-awake.json", awake, "Phase_5"))
        return 1;

    check(set.data["settings"].value("ParentsPlayTimeMinutes", 0) == 15, set,
          "the corner keeps the 15 minutes");
    check(!napShown(running), running, "awake before the quarter of an hour");
    // The limit counts from the moment it was set, not from the program's start. 15 minutes are
    // 900 seconds: the running dump must fall before that mark and the sleeping one at or after
    // it.
    const double setAt = set.data["time"].get<double>();
    check(running.data["time"].get<double>() - setAt < 900, running,
          "the run starts before 15 minutes from the setting");
    check(asleep.data["time"].get<double>() - setAt >= 900, asleep, "and she sleeps after them");

    check(napShown(asleep), asleep, "asleep once 15 minutes of play are up");
    check(level(asleep, "music") == 0 && level(asleep, "voiceAndEffects") == 0, asleep,
          "the mix is silent while she sleeps");
    // The default is true so that a dump without this entry fails the check. In the same way the
    // minutes default to 0, which is not 15.
    check(!asleep.data["audio"]["music"].value("playing", true), asleep, "the music waits");
    check(loopHeld(asleep, "Treadmill Machine Run.mp3"), asleep,
          "the treadmill's noise waits, it is not stopped");

    check(napShown(held), held, "still asleep half a minute later");
    // Without the test for an empty text, two dumps that both lack the label would compare equal
    // and pass.
    check(seconds(held) == seconds(asleep) && !seconds(held).empty(), held,
          "the run's countdown waits (" + seconds(asleep) + " then " + seconds(held) + ")");
    check(pointerX(held) == pointerX(asleep), held, "the speed pointer waits");
    // Measured from the sleeping dump's own time, so sounds from the run before the nap do not
    // count.
    check(startedAfter(held, asleep.data["time"].get<double>()) == 0, held,
          "no tap, press or back key did anything: no sound started");
    check(held.data["settings"].value("ParentsPlayTimeMinutes", 0) == 15, held,
          "the reminder stays set");

    check(!napShown(awake), awake, "the parent's hold lets play go on");
    check(level(awake, "music") == 1 && level(awake, "voiceAndEffects") == 1, awake,
          "the mix is back at the parent's levels");
    check(loopHeld(awake, "Treadmill Machine Run.mp3"), awake, "the treadmill runs on");
    check(seconds(awake) != seconds(held), awake,
          "the countdown goes on from where it waited (" + seconds(held) + " then " +
              seconds(awake) + ")");
    return check.result(
        "play time: asleep at 15 minutes over the treadmill, held, woken by the gate");
}
