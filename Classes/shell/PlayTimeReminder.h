#pragma once
// The play-time reminder a parent sets in the parents' corner (15, 30 or 45
// minutes, or off). It counts game time from launch; the background does not
// count. When the time is up the kitten yawns and curls up asleep over
// whatever screen is running, and the game waits for a parent:
//
// - the running screen stops where it is: its timers, actions, animations and
//   countdowns wait (an activity carries on from the same moment afterwards);
// - its music and sounds pause and the mix goes silent, coming back where
//   they were;
// - touches and the back key reach nothing but the nap, whose one control is
//   the grown-ups' gate: holding it lets play go on and the count restarts.
//
// The kitten falls asleep only at a moment the screen can be stopped
// safely: no finger on the screen, no scene change under way, touches not
// switched off by the screen itself, and no parent in the corner. Changing
// the limit restarts the count.
#include "engine/scene/layer.h"

class ParentGate;

namespace ww {
class Sprite;
}

class PlayTimeReminder {
public:
    // Starts counting (the launch does; again after the director was reset).
    static void start();
    static void stop();
    static bool isCounting();
    // Seconds of play counted towards the limit so far.
    static double playedSeconds();

    static bool isAsleep();
    // The nap at once, as the parents' corner shows it to a parent.
    static void fallAsleepNow();
    // What the gate of the nap does.
    static void wake();

    // A parent is in the corner: the nap waits until they leave it.
    static void setParentPresent(bool present);
};

// What the child sees while the kitten sleeps.
class PlayTimeNap : public ww::Layer {
public:
    static PlayTimeNap* create();
    bool init() override;
    std::string className() const override { return "PlayTimeNap"; }

    ww::Sprite* yawningKitten() const { return _yawning; }
    ww::Sprite* sleepingKitten() const { return _sleeping; }
    ParentGate* gate() const { return _gate; }

private:
    void breatheAsleep();
    void floatOneZ();

    ww::Sprite* _yawning = nullptr;
    ww::Sprite* _sleeping = nullptr;
    ParentGate* _gate = nullptr;
};
