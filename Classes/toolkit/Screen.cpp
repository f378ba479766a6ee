/*
 * Turns the engine's touch and key events into the hooks a screen overrides, and tells whether a
 * point falls on a node. For each touch event touchArriving runs first, then the stored points
 * move on, then the hook for the phase is called; so touchArriving still sees the previous
 * lastTouchPoint and the later hooks see the new one. Boxes and touches are compared in the
 * layer's own coordinates, so a squashed layer needs no special care.
 */
#include "toolkit/Screen.h"

#include "engine/input/event_listener.h"
#include "engine/scene/event_dispatcher.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

using namespace ww;

Screen::Screen(std::string className) : _className(std::move(className)) {}
Screen::~Screen() = default;

void Screen::reportScreen() {
    GoogleAnalytics::sendScreen("Whiskerwell : " + _className);
    demoClass::ZentroPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentroPromotion_HideMoreButton();
}

// ---- touches ----------------------------------------------------------------------

void Screen::follow(Touch* touch) {
    // The window point is kept beside the layer point so that touchIn can convert it into any
    // node's space later.
    _touchOnWindow = touch->getLocation();
    lastTouchPoint = convertToNodeSpace(_touchOnWindow);
}

void Screen::listenToTouches() {
    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return;
    listener->onTouchBegan = [this](Touch* t, Event*) {
        touchArriving();
        follow(t);
        return touchBegan();
    };
    listener->onTouchMoved = [this](Touch* t, Event*) {
        touchArriving();
        follow(t);
        touchMoved();
    };
    listener->onTouchEnded = [this](Touch* t, Event*) {
        touchArriving();
        follow(t);
        touchEnding();
        touchEnded();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener.reset(listener);
}

Vec2 Screen::touchIn(const Node* space) const {
    return space->convertToNodeSpace(_touchOnWindow);
}

// ---- the back key -------------------------------------------------------------------

void Screen::listenToBackKey(bool enabled) {
    auto* listener = EventListenerKeyboard::create();
    if (!listener) return;
    // Only the release counts; pressing the key down does nothing here.
    listener->onKeyReleased = [this](KeyCode key, Event*) {
        if (key == KeyCode::BACK) backKey();
    };
    listener->setEnabled(enabled);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    keyListener.reset(listener);
}

void Screen::EnabledKeyBack() {
    if (!keyListener) listenToBackKey(true);
    keyListener->setEnabled(true);
}

void Screen::DisabledKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

void Screen::stopListening() {
    // The dispatcher lets go first, then the held references. With keyListener empty,
    // EnabledKeyBack makes a new listener the next time.
    getEventDispatcher()->removeEventListenersForTarget(this);
    touchListener.reset();
    keyListener.reset();
}

// ---- layout -----------------------------------------------------------------------------

void Screen::squashForTallScreen() {
    if (isIphone5) setScaleY(0.8f);
}

Rect Screen::boxInLayer(const Node* node) const {
    const Size s = node->getContentSize();
    // All four corners are converted because two would not span a turned node: one of 100 by 20
    // turned by 90 degrees has a box 20 wide and 100 high.
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height),
                             Vec2(s.width, s.height)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = convertToNodeSpace(node->convertToWorldSpace(corners[i]));
        // The first corner sets all four limits; starting from the zeros would stretch the box to
        // the layer's origin.
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    const Rect box(minX, minY, maxX - minX, maxY - minY);
    boxTested(box, false);
    return box;
}

bool Screen::boxContains(const Node* node, Vec2 p) const {
    const Rect box = boxInLayer(node);
    spotTested(p);
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
}
