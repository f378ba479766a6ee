#pragma once
// Animation tracks of one skeleton. Each track plays one entry at a time and
// keeps a queue of entries to follow:
// - set replaces what plays on the track and empties its queue;
// - add queues an entry: with delay <= 0 it starts once the entry before it
//   has played through (one cycle of a looping entry), plus the delay; with
//   a positive delay it starts that long after the entry before it started;
// - a finished entry that does not loop stays current on its last pose until
//   something replaces it;
// - tracks are independent; higher tracks are applied over lower ones.
// Each frame the skeleton starts from its setup pose and every track's
// current entry is applied at its time (no cross-fading).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton.h"

namespace ww::skel {

// Applies `animation` at `time` (seconds; wrapped when looping) over the pose.
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time, bool loop);

class TrackEntry {
public:
    const Animation* animation() const { return _animation; }
    const std::string& animationName() const { return _animation->name; }
    int trackIndex() const { return _track; }
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // The queued successor, or null.
    TrackEntry* next() const { return _next; }
    // Seconds played on this entry (0 until it starts).
    float trackTime() const { return _trackTime; }
    void setTrackTime(float t) { _trackTime = t; }
    float timeScale() const { return _timeScale; }
    void setTimeScale(float s) { _timeScale = s; }
    // For a queued entry: the previous entry's track time at which it starts.
    // For a current entry: the time still to wait before it starts.
    float delay() const { return _delay; }
    // Played through at least once.
    bool isComplete() const { return _trackTime >= _animation->duration; }
    // Time within the animation (wrapped when looping, held at the end when not).
    float animationTime() const;

private:
    friend class AnimationState;
    const Animation* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    float _delay = 0;
    float _trackTime = 0;
    float _lastTime = -1;  // track time of the previous frame, for events
    float _timeScale = 1;
    bool _started = false;
    TrackEntry* _next = nullptr;
};

enum class TrackEvent { Start, Event, Complete, End };

class AnimationState {
public:
    // `event` is set for TrackEvent::Event only.
    using Listener = std::function<void(TrackEvent type, TrackEntry* entry, const EventData* event,
                                        const Timeline::FiredEvent* fired)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Null when the skeleton has no such animation.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    // Track indices that have a current entry, ascending.
    std::vector<int> activeTracks() const;

    void setTimeScale(float s) { _timeScale = s; }
    float timeScale() const { return _timeScale; }
    void setListener(Listener l) { _listener = std::move(l); }

    // Advances every track by dt seconds (times the time scales).
    void update(float dt);
    // Poses the skeleton: setup pose, then each track's current entry.
    void apply(Skeleton& skeleton) const;

private:
    using Queue = std::vector<std::unique_ptr<TrackEntry>>;  // [0] is current
    void relink(Queue& q);
    void fireEvents(TrackEntry& e, float from, float to);
    void notify(TrackEvent type, TrackEntry* e, const EventData* ev = nullptr,
                const Timeline::FiredEvent* f = nullptr);

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, Queue> _tracks;
    float _timeScale = 1;
    Listener _listener;
    struct Pending {
        TrackEvent type;
        TrackEntry* entry;
        const EventData* event;
        const Timeline::FiredEvent* fired;
    };
    std::vector<Pending> _pending;  // delivered at the end of update
    Queue _disposed;                // entries kept alive until then
};

}  // namespace ww::skel
