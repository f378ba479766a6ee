#pragma once
// The grown-ups' gate: a small padlock button that opens only for a finger
// held on it for a few seconds, while a fill rises inside it to show how long
// is left. A tap, a short hold, a hold that slides off it or one lifted early
// does nothing but let the fill drain away. Used on the home screen (to the
// parents' corner) and on the sleeping kitten of the play-time reminder.
//
// It takes the touches that begin on it and no others, so it can sit beside
// a screen's own controls. Its pictures are drawn for the screens' squash of
// 0.8 in y: the caller squashes it, or puts it in a squashed layer, and
// places it by its centre.
#include <functional>

#include "engine/scene/node.h"

namespace ww {
class EventListenerTouchOneByOne;
class ProgressBar;
class Sprite;
class Touch;
}  // namespace ww

class ParentGate : public ww::Node {
public:
    static constexpr float kHoldSeconds = 3.0f;
    // How far a finger may wander past the button before the hold is lost.
    static constexpr float kSlack = 12.0f;
    static constexpr const char* kPicture = "Parents_Gate.png";
    static constexpr const char* kFillPicture = "Parents_GateFill.png";
    static constexpr const char* kLockPicture = "Parents_GateLock.png";

    // A gate that calls `opened` (once per full hold).
    static ParentGate* create(std::function<void()> opened);
    using ww::Node::init;
    bool init(std::function<void()> opened);
    std::string className() const override { return "ParentGate"; }

    // 0 to 1: how much of the hold is done.
    float fill() const { return _held / kHoldSeconds; }
    bool isHeld() const { return _holding; }
    ww::ProgressBar* fillBar() const { return _fill; }

private:
    bool began(ww::Touch* touch);
    void moved(ww::Touch* touch);
    void ended();
    bool contains(ww::Touch* touch, float slack) const;
    void letGo();

    std::function<void()> _opened;
    ww::Sprite* _disc = nullptr;
    ww::ProgressBar* _fill = nullptr;
    ww::EventListenerTouchOneByOne* _listener = nullptr;
    bool _holding = false;
    float _held = 0;
};
