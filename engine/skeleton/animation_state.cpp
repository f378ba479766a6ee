/*
 * Plays skeleton animations on numbered tracks, each with a queue whose front entry is the current
 * one. setAnimation and addAnimation fill the queues, update() moves time forward and hands over
 * to queued entries, and apply() writes the front entries' values to a skeleton. Tracks are
 * applied in the order of _tracks without blending, so where two key the same value the later one
 * wins. Notices gather in _pending while the tracks move, and update() passes them to the listener
 * afterwards.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

namespace ww::skel {

// Bone values are built from the setup data and not from the bone's present value, so repeated
// calls do not add up. Rotation, position and shear add the key to the setup value, while scale
// multiplies: setup scale 2 with key 0.5 gives 1.
void applyAnimation(const Animation& animation, Skeleton& skeleton, float time, bool loop) {
    // Wraps into the current cycle: time 5 with duration 2 gives 1, and exactly 2 gives 0. A zero
    // duration is left out because fmod by 0 yields NaN.
    if (loop && animation.duration > 0) time = std::fmod(time, animation.duration);
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    float v[8];  // the values of one timeline at `time`
    for (const Timeline& tl : animation.timelines) {
        const CurveFrames& f = tl.curve;
        if (f.frameCount() == 0 || time < f.times[0]) continue;  // before the first key: setup pose
        // valuesAt() fills v, which has room for eight values, so wider curves are skipped.
        if (f.valueCount > 8) continue;
        switch (tl.type) {
            case TimelineType::Rotate: {
                Bone& b = bones[size_t(tl.target)];
                b.rotation = b.data->rotation + f.valueAt(time, 0);
                break;
            }
            case TimelineType::Translate: {
                Bone& b = bones[size_t(tl.target)];
                f.valuesAt(time, v);
                b.x = b.data->x + v[0];
                b.y = b.data->y + v[1];
                break;
            }
            case TimelineType::TranslateX:
                bones[size_t(tl.target)].x = bones[size_t(tl.target)].data->x + f.valueAt(time, 0);
                break;
            case TimelineType::TranslateY:
                bones[size_t(tl.target)].y = bones[size_t(tl.target)].data->y + f.valueAt(time, 0);
                break;
            case TimelineType::Scale: {
                Bone& b = bones[size_t(tl.target)];
                f.valuesAt(time, v);
                b.scaleX = b.data->scaleX * v[0];
                b.scaleY = b.data->scaleY * v[1];
                break;
            }
            case TimelineType::ScaleX:
                bones[size_t(tl.target)].scaleX =
                    bones[size_t(tl.target)].data->scaleX * f.valueAt(time, 0);
                break;
            case TimelineType::ScaleY:
                bones[size_t(tl.target)].scaleY =
                    bones[size_t(tl.target)].data->scaleY * f.valueAt(time, 0);
                break;
            case TimelineType::Shear: {
                Bone& b = bones[size_t(tl.target)];
                f.valuesAt(time, v);
                b.shearX = b.data->shearX + v[0];
                b.shearY = b.data->shearY + v[1];
                break;
            }
            case TimelineType::ShearX:
                bones[size_t(tl.target)].shearX =
                    bones[size_t(tl.target)].data->shearX + f.valueAt(time, 0);
                break;
            case TimelineType::ShearY:
                bones[size_t(tl.target)].shearY =
                    bones[size_t(tl.target)].data->shearY + f.valueAt(time, 0);
                break;
            case TimelineType::Color: {
                Color4F& c = slots[size_t(tl.target)].color;
                f.valuesAt(time, v);
                c.r = v[0];
                c.g = v[1];
                c.b = v[2];
                // A curve of three values keys the colour alone and leaves the slot's alpha as it
                // was.
                if (f.valueCount == 4) c.a = v[3];
                break;
            }
            case TimelineType::Alpha:
                slots[size_t(tl.target)].color.a = f.valueAt(time, 0);
                break;
            case TimelineType::Attachment: {
                // Attachments switch and are never interpolated. upper_bound finds the first key
                // after time, and the key before it holds: with keys at 0, 1 and 2, time 1 gives
                // index 1, so a key counts from its exact time.
                int i =
                    int(std::upper_bound(f.times.begin(), f.times.end(), time) - f.times.begin()) -
                    1;
                slots[size_t(tl.target)].attachment = skeleton.keyedAttachment(tl, std::max(i, 0));
                break;
            }
            case TimelineType::Deform: {
                Slot& s = slots[size_t(tl.target)];
                // Offsets are applied only to the attachment they were keyed for, or to one whose
                // parentMesh it is. The slot's attachment at this moment decides, so an Attachment
                // timeline for the same slot has to come earlier in the list to count.
                if (!s.attachment ||
                    (s.attachment != tl.attachment && s.attachment->parentMesh != tl.attachment))
                    break;
                // The curve yields a position among the keyed shapes, not an offset: 2.25 means a
                // quarter of the way from shape 2 to shape 3. Positions outside the list fall back
                // to the first or last shape.
                float pos = f.valueAt(time, 0);
                int i = std::clamp(int(std::floor(pos)), 0, f.frameCount() - 1);
                float frac = pos - float(i);
                const auto& a = tl.deforms[size_t(i)];
                if (i + 1 >= f.frameCount() || frac <= 0) {
                    s.deform = a;
                } else {
                    const auto& b = tl.deforms[size_t(i + 1)];
                    s.deform.resize(a.size());
                    // The length of the first shape sets the count, so the second must have at
                    // least as many values.
                    for (size_t k = 0; k < a.size(); ++k) s.deform[k] = a[k] + (b[k] - a[k]) * frac;
                }
                break;
            }
            case TimelineType::DrawOrder: {
                int i =
                    int(std::upper_bound(f.times.begin(), f.times.end(), time) - f.times.begin()) -
                    1;
                const auto& order = tl.drawOrders[size_t(std::max(i, 0))];
                // An empty list leaves the draw order as it stands.
                if (!order.empty()) skeleton.drawOrder() = order;
                break;
            }
            case TimelineType::IkConstraint: {
                IkConstraint& c = skeleton.ikConstraints()[size_t(tl.target)];
                f.valuesAt(time, v);
                c.mix = v[0];
                c.softness = v[1];
                // Mix and softness follow the curve, but the bend direction and the two flags can
                // only switch, so they come from the last key reached.
                int i =
                    int(std::upper_bound(f.times.begin(), f.times.end(), time) - f.times.begin()) -
                    1;
                const Timeline::IkSwitches& sw = tl.ikSwitches[size_t(std::max(i, 0))];
                c.bendDirection = sw.bendDirection;
                c.compress = sw.compress;
                c.stretch = sw.stretch;
                break;
            }
            case TimelineType::TransformConstraint: {
                TransformConstraint& c = skeleton.transformConstraints()[size_t(tl.target)];
                // The order here must match the order of values in the curve, since v is copied
                // across by index.
                float* mixes[6] = {&c.mixRotate, &c.mixX,      &c.mixY,
                                   &c.mixScaleX, &c.mixScaleY, &c.mixShearY};
                f.valuesAt(time, v);
                for (int k = 0; k < 6; ++k) *mixes[k] = v[k];
                break;
            }
            case TimelineType::Event:
                break;  // fired by the animation state
        }
    }
}

// _trackTime keeps growing past the end, and this maps it into the animation: with duration 2, a
// track time of 5 gives 1 when looping and 2 when not.
float TrackEntry::animationTime() const {
    float d = _animation->duration;
    if (_loop && d > 0) return std::fmod(_trackTime, d);
    return std::min(_trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

// _next is a plain pointer into the queue, so this has to run after each insertion or removal.
void AnimationState::relink(Queue& q) {
    for (size_t i = 0; i < q.size(); ++i) q[i]->_next = i + 1 < q.size() ? q[i + 1].get() : nullptr;
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = _data->findAnimation(name);
    return a ? setAnimation(track, a, loop) : nullptr;
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop,
                                         float delay) {
    const Animation* a = _data->findAnimation(name);
    return a ? addAnimation(track, a, loop, delay) : nullptr;
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (!animation) return nullptr;
    Queue& q = _tracks[track];
    for (auto& e : q) {
        // An entry still waiting in the queue never announced a Start, so it gets no End either.
        if (e->_started) notify(TrackEvent::End, e.get());
        _disposed.push_back(std::move(e));
    }
    q.clear();
    auto e = std::make_unique<TrackEntry>();
    e->_animation = animation;
    e->_track = track;
    e->_loop = loop;
    e->_started = true;
    q.push_back(std::move(e));
    relink(q);
    notify(TrackEvent::Start, q.back().get());
    return q.back().get();
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop,
                                         float delay) {
    if (!animation) return nullptr;
    Queue& q = _tracks[track];
    auto e = std::make_unique<TrackEntry>();
    e->_animation = animation;
    e->_track = track;
    e->_loop = loop;
    if (q.empty()) {
        // An empty track starts the entry after the delay.
        e->_delay = std::max(delay, 0.0f);
        // On an empty track _delay is a countdown that update() runs down; without one the entry
        // starts here.
        e->_started = e->_delay <= 0;
        q.push_back(std::move(e));
        relink(q);
        if (q.back()->_started) notify(TrackEvent::Start, q.back().get());
        return q.back().get();
    }
    const TrackEntry& last = *q.back();
    if (delay <= 0) {
        // After the previous entry has played through: to the end of its
        // current cycle when it loops.
        float d = last._animation->duration;
        // A looping entry of duration 2 at track time 5 adds 6, the end of its third cycle. A
        // delay of -0.5 then gives 5.5, half a second before that end. A finished entry that does
        // not loop adds its present track time, so the next one can follow at once.
        if (d > 0) {
            if (last._loop)
                delay += d * (1 + std::floor(last._trackTime / d));
            else
                delay += std::max(d, last._trackTime);
        } else {
            delay += last._trackTime;
        }
    }
    // Behind another entry, _delay is a point on that entry's track time and not a countdown.
    e->_delay = delay;
    q.push_back(std::move(e));
    relink(q);
    return q.back().get();
}

void AnimationState::clearTrack(int track) {
    auto it = _tracks.find(track);
    if (it == _tracks.end()) return;
    for (auto& e : it->second) {
        if (e->_started) notify(TrackEvent::End, e.get());
        _disposed.push_back(std::move(e));
    }
    _tracks.erase(it);
}

void AnimationState::clearTracks() {
    // clearTrack() erases from _tracks, which would invalidate the iterator of a loop over the
    // map, so the numbers are copied first.
    std::vector<int> tracks;
    for (auto& [t, q] : _tracks) tracks.push_back(t);
    for (int t : tracks) clearTrack(t);
}

TrackEntry* AnimationState::getCurrent(int track) const {
    auto it = _tracks.find(track);
    // The front entry is returned even while it is still waiting out its delay.
    return it == _tracks.end() || it->second.empty() ? nullptr : it->second.front().get();
}

std::vector<int> AnimationState::activeTracks() const {
    std::vector<int> out;
    for (auto& [t, q] : _tracks)
        if (!q.empty()) out.push_back(t);
    return out;
}

void AnimationState::notify(TrackEvent type, TrackEntry* e, const EventData* ev,
                            const Timeline::FiredEvent* f) {
    // Without a listener nothing is stored, so _pending does not grow unread.
    if (_listener) _pending.push_back({type, e, ev, f});
}

// Events keyed in (from, to] of the entry's track time, and its completions.
void AnimationState::fireEvents(TrackEntry& e, float from, float to) {
    const Animation& a = *e._animation;
    const float d = a.duration;
    if (to <= from) return;
    const Timeline* events = nullptr;
    for (const auto& tl : a.timelines)
        if (tl.type == TimelineType::Event) events = &tl;
    auto fireWindow = [&](float base, float lo, float hi) {
        if (!events) return;
        for (int i = 0; i < events->curve.frameCount(); ++i) {
            float t = base + events->curve.times[size_t(i)];
            // Open below and closed above: an event exactly at the end of one step fires there and
            // not again in the next, which starts from the same time.
            if (t > lo && t <= hi) {
                const auto& fe = events->events[size_t(i)];
                notify(TrackEvent::Event, &e, &_data->events()[size_t(fe.event)], &fe);
            }
        }
    };
    if (e._loop && d > 0) {
        // Events repeat once per cycle, so each cycle the step touches is searched. With duration
        // 2 and a step from 1.5 to 4.5, cycles 0 to 2 are searched and an event keyed at 1 fires
        // once, at 3. Complete is sent once per step, even though two cycle ends, 2 and 4, were
        // passed.
        float c0 = std::floor(std::max(from, 0.0f) / d), c1 = std::floor(to / d);
        // A huge step fires the last few cycles only.
        for (float c = std::max(c0, c1 - 8); c <= c1; ++c) fireWindow(c * d, from, to);
        if (c1 > c0) notify(TrackEvent::Complete, &e);
    } else {
        fireWindow(0, from, std::min(to, d));
        // True only for the step that crosses the end, so an entry that stays on past its duration
        // completes once.
        if (from < d && to >= d) notify(TrackEvent::Complete, &e);
    }
}

void AnimationState::update(float dt) {
    dt *= _timeScale;
    for (auto& [track, q] : _tracks) {
        if (q.empty()) continue;
        TrackEntry* cur = q.front().get();
        float delta = dt * cur->_timeScale;
        if (!cur->_started) {
            cur->_delay -= dt;
            if (cur->_delay > 0) continue;
            // The part of the step beyond the delay is played: a delay of 0.1 and a step of 0.25
            // start the entry 0.15 seconds in, times its own speed.
            delta = -cur->_delay * cur->_timeScale;
            cur->_delay = 0;
            cur->_started = true;
            notify(TrackEvent::Start, cur);
        }
        cur->_trackTime += delta;
        // Hand over to queued entries whose start time has come.
        while (q.size() > 1 && q[1]->_delay <= cur->_trackTime) {
            TrackEntry* next = q[1].get();
            float over = cur->_trackTime - next->_delay;
            // The overshoot is turned back into seconds before the next entry applies its own
            // speed: 0.5 too far at speed 2 is 0.25 seconds, which moves a next entry of speed 1
            // by 0.25.
            float real = cur->_timeScale > 0 ? over / cur->_timeScale : 0;
            // Pulled back to the handover point, so that events keyed beyond it do not fire for
            // the entry that ends.
            cur->_trackTime = std::max(next->_delay, 0.0f);
            fireEvents(*cur, cur->_lastTime, cur->_trackTime);
            notify(TrackEvent::End, cur);
            _disposed.push_back(std::move(q.front()));
            q.erase(q.begin());
            relink(q);
            // next stays valid across the erase because the queue holds pointers to entries. The
            // loop then tests the entry after it, so one long step can run through several short
            // ones.
            cur = next;
            cur->_delay = 0;
            cur->_started = true;
            cur->_trackTime = real * cur->_timeScale;
            notify(TrackEvent::Start, cur);
        }
        fireEvents(*cur, cur->_lastTime, cur->_trackTime);
        cur->_lastTime = cur->_trackTime;
    }
    // Listeners run after the tracks have moved, so they may change them.
    auto pending = std::move(_pending);
    // A moved-from container has no promised content, so it is emptied explicitly before listeners
    // can add to it.
    _pending.clear();
    for (const auto& p : pending) _listener(p.type, p.entry, p.event, p.fired);
    _disposed.clear();
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Has to come before the tracks, because applyAnimation() leaves a target untouched until its
    // first key is reached.
    skeleton.resetForAnimation();
    for (const auto& [track, q] : _tracks) {
        if (q.empty() || !q.front()->_started) continue;
        const TrackEntry& e = *q.front();
        applyAnimation(*e._animation, skeleton, e._trackTime, e._loop);
    }
    // Comes last, so that it works from the local values of all tracks together.
    skeleton.updateWorldTransform();
}

}  // namespace ww::skel
