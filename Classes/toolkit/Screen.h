#pragma once
// What every screen of the game stands on: the splash, the home screen, the
// map and the activity frame. A screen is a layer alone in its scene, with
// its class name, its report to analytics, one touch at a time delivered in
// the layer's own design points, the back key, the tall-screen squash and
// the box test its touches use.
//
//   class MainScreen : public Screen {
//   public:
//       static ww::Scene* createScene() { return makeLayerScene<MainScreen>(); }
//       static MainScreen* create() { return ww::makeAutoreleased<MainScreen>(); }
//       MainScreen() : Screen("MainScreen") {}
//   };
#include <string>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/key_code.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace ww {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace ww

// A new scene holding one new layer of T (T::create()), or nothing when
// either cannot be made: the one scene maker of every screen.
template <class T>
ww::Scene* makeLayerScene() {
    ww::Scene* scene = ww::Scene::create();
    T* layer = T::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

class Screen : public ww::Layer {
public:
    explicit Screen(std::string className);
    ~Screen() override;
    std::string className() const override { return _className; }

    // "Whiskerwell : <class name>" to analytics; the host's home popup and
    // its more-games button go away.
    void reportScreen();

    // The back-key listener on (made now if there is none yet) or off.
    void EnabledKeyBack();
    void DisabledKeyBack();

    // A node's box in this layer's coordinates, wherever it hangs.
    ww::Rect boxInLayer(const ww::Node* node) const;
    // The point inside a node's box in this layer; an empty box holds nothing
    // (a node squashed to no height is not there yet).
    bool boxContains(const ww::Node* node, ww::Vec2 p) const;
    bool containsTouch(const ww::Node* node) const { return boxContains(node, lastTouchPoint); }

    // The current touch in this layer's design points, updated before every
    // touch hook.
    ww::Vec2 lastTouchPoint;
    // Held, not borrowed: leaving may remove every listener of the game while
    // a pending unlock or the back-key switch still reaches for them.
    ww::RefPtr<ww::EventListenerTouchOneByOne> touchListener;
    ww::RefPtr<ww::EventListenerKeyboard> keyListener;

protected:
    // One touch at a time for this layer, routed to the touch hooks; a
    // touchBegan that answers false refuses the touch (no moves, no end).
    void listenToTouches();
    // The back-key listener, routed to backKey(); on or off from the start.
    void listenToBackKey(bool enabled);
    // Both listeners go; listenToTouches and listenToBackKey make new ones.
    void stopListening();
    // Tall screens: the whole layer squashed to 0.8 in y about its centre.
    void squashForTallScreen();
    // The touch in another node's coordinates, from where it is on the window.
    ww::Vec2 touchIn(const ww::Node* space) const;

    // Every touch event, before the touch point moves on.
    virtual void touchArriving() {}
    virtual bool touchBegan() { return true; }
    virtual void touchMoved() {}
    // Runs before touchEnded (the activity frame shows its pause panel again).
    virtual void touchEnding() {}
    virtual void touchEnded() {}
    virtual void backKey() {}
    // What the box test has just looked at: a box (`carried`: what a tool
    // carries) or a point (the activity frame outlines them with --debug-boxes).
    virtual void boxTested(const ww::Rect&, bool /*carried*/) const {}
    virtual void spotTested(ww::Vec2) const {}

private:
    void follow(ww::Touch* touch);

    std::string _className;
    ww::Vec2 _touchOnWindow;
};
