/*
 * Calls timers and per-frame updates for retained targets. Each target has one entry holding its
 * timers and pause state, while the updaters sit in one list sorted by priority; update() runs the
 * timers first, then the updaters. Unscheduling only marks things dead, and compact() removes them
 * later, dropping entries with nothing left to run. This lets call-backs schedule and unschedule
 * freely while update() walks the lists.
 */
#include "engine/sched/scheduler.h"

#include <algorithm>
#include <unordered_set>

namespace ww {

namespace {
// Frame times are sums of 1/60 in float; this absorbs their rounding.
constexpr double kEps = 1e-5;
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Targets are released directly: the pool may be gone at exit.
    for (auto& e : _entries)
        if (e->target) e->target->release();
}

Scheduler::Entry* Scheduler::entryFor(const Ref* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::ensureEntry(Ref* target, bool paused) {
    // An existing entry keeps its pause state; the paused argument counts only when the entry is
    // new.
    if (Entry* e = entryFor(target)) return *e;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->paused = paused;
    // One reference per entry, however many timers the target has; compact() or the destructor
    // gives it back.
    target->retain();
    // The entry lives on the heap, so this pointer stays valid when _entries grows or is
    // compacted.
    Entry* raw = e.get();
    _entries.push_back(std::move(e));
    _byTarget[target] = raw;
    return *raw;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!target || !callback) return;
    Entry& e = ensureEntry(target, paused);
    // A key is unique among a target's live timers, so scheduling it again replaces the old timer.
    // The old one is only marked, as its call-back may be the one running now.
    for (auto& t : e.timers)
        if (!t->dead && t->key == key) {
            t->dead = true;
            _needsCompact = true;
        }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->callback = std::move(callback);
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    // With a delay, the first call waits for the delay instead of the interval. Delay 2 and
    // interval 0.5 give calls at about 2, 2.5 and 3 seconds.
    t->useDelay = delay > 0;
    t->repeat = repeat;
    // update() skips the timer until _frame has moved past this value.
    t->frameAdded = _frame;
    e.timers.push_back(std::move(t));
    compact();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (auto& t : e->timers)
        if (!t->dead && t->key == key) {
            t->dead = true;
            _needsCompact = true;
        }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    Entry* e = entryFor(target);
    if (!e) return false;
    for (auto& t : e->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

size_t Scheduler::timerCount(const Ref* target) const {
    Entry* e = entryFor(target);
    if (!e) return 0;
    return size_t(
        std::count_if(e->timers.begin(), e->timers.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    if (!target || !callback) return;
    Entry& e = ensureEntry(target, paused);
    for (auto& u : _updaters)
        if (u->target == target && !u->dead) u->dead = true;
    auto u = std::make_unique<Updater>();
    u->target = target;
    u->priority = priority;
    u->callback = std::move(callback);
    u->frameAdded = _frame;
    // Breaks ties in update(): with equal priority, the one scheduled earlier runs first.
    u->order = _nextOrder++;
    _updaters.push_back(std::move(u));
    e.hasUpdate = true;
    _needsCompact = true;
    compact();
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& u : _updaters)
        if (u->target == target && !u->dead) {
            u->dead = true;
            _needsCompact = true;
        }
    compact();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (auto& t : e->timers) t->dead = true;
    for (auto& u : _updaters)
        if (u->target == target) u->dead = true;
    _needsCompact = true;
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : _entries)
        for (auto& t : e->timers) t->dead = true;
    for (auto& u : _updaters) u->dead = true;
    _needsCompact = true;
    compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (Entry* e = entryFor(target)) e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Entry* e = entryFor(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    Entry* e = entryFor(target);
    return e && e->paused;
}

void Scheduler::update(float frameDt) {
    const double dt = double(frameDt) * _timeScale;
    _updating = true;
    // Timers. Entries and timers added during the loop were added in this
    // frame and are skipped by the frame check.
    for (size_t i = 0; i < _entries.size(); ++i) {
        // Indexes are used instead of iterators because a call-back may schedule something and
        // make the vectors reallocate. The entries and timers themselves do not move.
        Entry* e = _entries[i].get();
        for (size_t j = 0; j < e->timers.size(); ++j) {
            // Checked before each timer, so a call-back that pauses its own target also holds back
            // that target's remaining timers.
            if (e->paused) break;
            Timer* t = e->timers[j].get();
            if (t->dead || t->frameAdded >= _frame) continue;
            t->elapsed += dt;
            double due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed + kEps < due) continue;
            // The call-back receives the time gathered since the last call, including any carried
            // remainder, not the nominal interval.
            float passed = float(t->elapsed);
            if (t->useDelay) {
                t->elapsed -= t->delay;
                t->useDelay = false;
            } else if (t->interval <= 0) {
                t->elapsed = 0;
            } else {
                // The remainder is carried over to keep the average rate. With interval 0.1, a
                // frame of 0.15 fires once and keeps 0.05; a frame of 0.25 also fires once, and
                // its remainder of 0.15 is dropped.
                t->elapsed -= t->interval;
                // Catch up at most one call per frame.
                if (t->elapsed >= t->interval) t->elapsed = 0;
            }
            // A timer let through early by kEps leaves a tiny negative remainder.
            if (t->elapsed < 0) t->elapsed = 0;
            ++t->executed;
            // repeat counts the calls after the first: 0 means one call, and 2 means three.
            bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
            // Marked before the call, so isScheduled() already says false inside the last
            // call-back, which may schedule the same key anew.
            if (last) t->dead = true;
            _needsCompact = _needsCompact || last;
            // The timer object stays alive (dead timers are only removed
            // after the loop), so its call-back may unschedule or replace it.
            t->callback(passed);
        }
    }
    // Per-frame updates.
    std::stable_sort(_updaters.begin(), _updaters.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order < b->order;
    });
    // Updaters added by these call-backs land behind the sorted ones and are skipped by the frame
    // check; the next update() sorts them in.
    for (size_t i = 0; i < _updaters.size(); ++i) {
        Updater* u = _updaters[i].get();
        if (u->dead || u->frameAdded >= _frame) continue;
        Entry* e = entryFor(u->target);
        if (!e || e->paused) continue;
        u->callback(float(dt));
    }
    _updating = false;
    _needsCompact = true;
    compact();
}

void Scheduler::compact() {
    // Nothing is erased while update() runs, which would shift its indexes or destroy a call-back
    // in progress. The request stays noted and update() compacts at its end.
    if (_updating || !_needsCompact) return;
    _needsCompact = false;
    std::erase_if(_updaters, [](const auto& u) { return u->dead; });
    std::unordered_set<const Ref*> withUpdate;
    // Built from the surviving updaters, so the unscheduling methods need not keep hasUpdate right
    // themselves.
    for (const auto& u : _updaters) withUpdate.insert(u->target);
    std::vector<Ref*> released;
    for (auto& e : _entries) {
        std::erase_if(e->timers, [](const auto& t) { return t->dead; });
        e->hasUpdate = withUpdate.count(e->target) > 0;
        if (e->timers.empty() && !e->hasUpdate) {
            // The map entry has to go while the target is still known; the null target then marks
            // the entry for removal after the loop.
            _byTarget.erase(e->target);
            released.push_back(e->target);
            e->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& e) { return e->target == nullptr; });
    // Deferred to the end of the frame, so that a node unscheduling its own
    // last timer is not deleted under its feet.
    for (Ref* r : released) r->autorelease();
}

}  // namespace ww
