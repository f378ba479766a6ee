#pragma once
// Per-target timers and per-frame updates.
//
// - A timer has a key, an interval (0 = every frame), a repeat count
//   (kRepeatForever, or n for n + 1 calls in all) and a first delay.
// - Scheduling a key that the target already has replaces that timer.
// - Work scheduled during frame N first advances in frame N + 1, so a
//   callback with delay 0 runs on the next frame, never inside the call that
//   scheduled it.
// - Timers and updates of a paused target do not advance.
// - Unscheduling (anything, also the running timer) inside a callback is safe.
// - The scheduler retains each target while it holds work for it.
// Order within a frame: timers (targets in the order they were first
// scheduled, timers in the order scheduled), then per-frame updates by
// priority, then order scheduled.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace ww {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu - 1;

    Scheduler();
    ~Scheduler();

    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Per-frame update; lower priority runs first.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // A number of time passed to every advance; 1 is normal speed.
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Called by the director at the start of each frame, before input.
    void beginFrame() { ++_frame; }
    uint64_t frame() const { return _frame; }
    // Advances all timers and updates by dt seconds.
    void update(float dt);

    size_t timerCount(const Ref* target) const;

private:
    struct Timer {
        std::string key;
        Callback callback;
        double interval = 0, delay = 0, elapsed = 0;
        unsigned repeat = 0, executed = 0;
        bool useDelay = false, dead = false;
        uint64_t frameAdded = 0;
    };
    struct Updater {
        Ref* target;
        int priority;
        Callback callback;
        bool dead = false;
        uint64_t frameAdded = 0;
        uint64_t order = 0;
    };
    struct Entry {
        Ref* target = nullptr;  // retained while it holds work
        std::vector<std::unique_ptr<Timer>> timers;
        bool paused = false;
        bool hasUpdate = false;
    };
    Entry* entryFor(const Ref* target) const;
    Entry& ensureEntry(Ref* target, bool paused);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;  // in order first scheduled
    std::unordered_map<const Ref*, Entry*> _byTarget;
    std::vector<std::unique_ptr<Updater>> _updaters;
    bool _updating = false;
    bool _needsCompact = false;
    uint64_t _frame = 0;
    uint64_t _nextOrder = 1;
    float _timeScale = 1;
};

}  // namespace ww
