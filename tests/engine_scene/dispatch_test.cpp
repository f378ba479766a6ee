// Touch and key dispatch: claims, order, swallowing, the global switch and
// removing listeners at any time.
#include "engine_fixture.h"

namespace ww::test {
namespace {

// Shared setup for the dispatch tests: a running scene with two sibling layers, where front (z 1)
// lies over back (z 0), so front's listeners are asked before back's. Listeners append short marks
// to the one log string, and tests compare the whole string, which checks the order of the calls
// and also that nothing extra was delivered.
class Dispatch : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        back = Layer::create();
        front = Layer::create();
        scene->addChild(back, 0);
        scene->addChild(front, 1);
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener on `node` that writes "<name><phase letter>" to the log.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true) {
        auto* l = EventListenerTouchOneByOne::create();
        // name and claim are captured by value because the listener outlives this call; the log is
        // reached through the fixture, which outlives the dispatching.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log += name + "b ";
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log += name + "c "; };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Queuing alone delivers nothing, so a frame is run after it; each call therefore costs one
    // frame. The touch id is 0 throughout, so successive calls carry on the same touch.
    void touch(TouchPhase phase, Vec2 p = Vec2(100, 100)) {
        director()->queueTouch(phase, 0, p);
        frames(1);
    }
    // One full touch spread over three frames. A claiming listener named F logs "Fb Fm Fe ", one
    // that does not claim logs just "Fb ".
    void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved, Vec2(110, 100));
        touch(TouchPhase::Ended, Vec2(110, 100));
    }

    Scene* scene = nullptr;
    Layer* back = nullptr;
    Layer* front = nullptr;
    std::string log;
};

TEST_F(Dispatch, ClaimedTouchGetsItsMovesAndEndAndTwoLayersBothSeeIt) {
    listen(back, "B");
    listen(front, "F");
    Node* ignoring = Node::create();
    // z 5 puts this node over both layers although it was added last, so its listener is asked
    // first.
    scene->addChild(ignoring, 5);
    listen(ignoring, "I", false);
    tap();
    // Front-most first; no swallowing; the one that did not claim hears only the start.
    EXPECT_EQ(log, "Ib Fb Bb Fm Bm Fe Be ");
}

TEST_F(Dispatch, TouchLocationsAreTracked) {
    // These are overwritten by each move, so the checks see the values of the second one: the
    // start is still (10, 20), while the previous location is the first move's (15, 25), not the
    // start.
    Vec2 start, prev, now;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    touch(TouchPhase::Began, Vec2(10, 20));
    touch(TouchPhase::Moved, Vec2(15, 25));
    touch(TouchPhase::Moved, Vec2(30, 45));
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(prev, Vec2(15, 25));
    EXPECT_EQ(now, Vec2(30, 45));
}

TEST_F(Dispatch, SwallowingStopsLaterListenersAndFixedPrioritiesSurroundNodeListeners) {
    listen(back, "B");
    auto* f = listen(front, "F");
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        log += "P-1 ";
        return false;
    };
    auto* last = EventListenerTouchOneByOne::create();
    last->onTouchBegan = [&](Touch*, Event*) {
        log += "P+1 ";
        return false;
    };
    // Added in the reverse of their expected order, so it is the priority number that must sort
    // them: negative before the node listeners, positive after them.
    dispatcher()->addEventListenerWithFixedPriority(last, 1);
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    touch(TouchPhase::Began);
    EXPECT_EQ(log, "P-1 Fb Bb P+1 ");
    // F and B claimed this touch, so it has to end before the next part begins. Their end marks
    // land in the log and are dropped by the clear.
    touch(TouchPhase::Ended);
    log.clear();
    // F's claim now keeps the touch from B and from the listener at priority 1. The one at -1 runs
    // before F and so still logs, but just once, since it returns false and gets no move or end.
    f->setSwallowTouches(true);
    tap();
    EXPECT_EQ(log, "P-1 Fb Fm Fe ");
}

TEST_F(Dispatch, WhileSwitchedOffNothingIsDeliveredNotEvenAClaimedTouchsEnd) {
    listen(front, "F");
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode, Event*) { log += "K "; };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, front);
    touch(TouchPhase::Began);
    // F holds a claimed touch at this point. Its move and end, the key release and a whole new tap
    // all go by while the switch is off, so the log must still read "Fb ".
    dispatcher()->setEnabled(false);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    director()->queueKey(KeyCode::BACK, false);
    frames(1);
    tap();
    EXPECT_EQ(log, "Fb ");
    dispatcher()->setEnabled(true);
    touch(TouchPhase::Moved);  // the old touch is over: its moves do not come back
    // A new touch after switching on again is heard from start to end, which adds "Fb Fm Fe ".
    tap();
    EXPECT_EQ(log, "Fb Fb Fm Fe ");
}

TEST_F(Dispatch, ListenersGoPerNodeAllAtOnceAndFromInsideACallback) {
    listen(back, "B");
    auto* f = listen(front, "F");
    // Removing itself and the back layer's listener while the touch begins.
    f->onTouchBegan = [&](Touch*, Event*) {
        log += "Fb ";
        // The touch has not reached the back layer yet, so its listener must be skipped in the
        // dispatch already under way: no "Bb" may appear.
        dispatcher()->removeEventListenersForTarget(back);
        // This removes the listener whose callback is running. Returning true afterwards claims
        // nothing: the tap's move and end leave no mark.
        dispatcher()->removeEventListener(f);
        return true;
    };
    tap();
    EXPECT_EQ(log, "Fb ");
    // Both removals must have really taken effect by now, not just have silenced the listeners.
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);

    log.clear();
    // The second half needs fresh listeners, as the first half removed both of its own.
    listen(back, "B");
    auto* g = listen(front, "G");
    g->onTouchBegan = [&](Touch*, Event*) {
        log += "Gb ";
        dispatcher()->removeAllEventListeners();
        listen(front, "N");  // added during dispatch: hears the next touch
        return true;
    };
    // The first tap gives just "Gb ": B and G are gone, and N, added while the touch began, must
    // not pick up the rest of it. The second tap is N's first and gives "Nb Nm Ne ".
    tap();
    tap();
    EXPECT_EQ(log, "Gb Nb Nm Ne ");
}

TEST_F(Dispatch, ANodeRemovedInItsOwnCallbackStopsListeningWithoutTrouble) {
    Sprite* button = Sprite::create();
    front->addChild(button);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log += "b ";
        // The node that owns the running listener leaves the tree here. The claim returned below
        // must not bring it the end of the touch, so "e " never shows up.
        button->removeFromParent();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { log += "e "; };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    tap();
    frames(1);  // the button is freed
    // If the listener had outlived its node, this second tap would log another "b ".
    tap();
    EXPECT_EQ(log, "b ");
}

TEST_F(Dispatch, ListenersOfNodesNotRunningPausedOrDisabledGetNothing) {
    Node* loose = Node::create();
    // The node has no parent to hold it, so this reference keeps it alive through the frames
    // below. Its listener is then silent because the node is not running, not because it is gone.
    RefPtr<Node> keep(loose);
    listen(loose, "L");
    auto* f = listen(front, "F");
    auto* b = listen(back, "B");
    // The back layer stays in the running scene; pausing alone must silence its listener.
    back->pause();
    tap();
    EXPECT_EQ(log, "Fb Fm Fe ");
    log.clear();
    back->resume();
    // Here the listener is switched off rather than its node, and the resumed back layer is heard
    // again, which shows that pausing did not remove its listener.
    f->setEnabled(false);
    tap();
    EXPECT_EQ(log, "Bb Bm Be ");
    (void)b;
}

TEST_F(Dispatch, TheBackKeyReachesKeyboardListenersAsCodeSix) {
    std::vector<int> pressed, released;
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event*) { pressed.push_back(int(c)); };
    k->onKeyReleased = [&](KeyCode c, Event*) { released.push_back(int(c)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, front);
    // Both key events are queued before a single frame, which must deliver each of them once and
    // to the matching callback.
    director()->queueKey(KeyCode::BACK, true);
    director()->queueKey(KeyCode::BACK, false);
    frames(1);
    EXPECT_EQ(pressed, std::vector<int>{6});
    EXPECT_EQ(released, std::vector<int>{6});
}

TEST_F(Dispatch, InputArrivesAtTheStartOfAFrameBeforeTimers) {
    bool touched = false;
    std::vector<bool> seenByTimer;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        touched = true;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    // Notes on every frame whether the touch had arrived by the time timers ran. The first frame
    // has no input and gives false; in the second the touch is delivered first and gives true.
    // With timers ahead of input the result would be false, false.
    front->schedule([&](float) { seenByTimer.push_back(touched); }, "watch");
    frames(1);
    director()->queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
    EXPECT_FALSE(touched);  // queued, not delivered yet
    frames(1);
    EXPECT_EQ(seenByTimer, (std::vector<bool>{false, true}));
}

// The input observer (a session recorder, say) sees every touch and key as
// it is queued, in design points whether it came from the window or from a
// script, before any listener; reset() drops it.
TEST_F(Dispatch, TheInputObserverSeesEveryQueuedTouchAndKeyInDesignPoints) {
    listen(front, "F");
    std::vector<std::string> seen;
    director()->setInputObserver([&](const Director::InputEvent& e) {
        char text[64];
        if (e.isKey)
            std::snprintf(text, sizeof text, "key %d %s", int(e.key), e.pressed ? "down" : "up");
        else
            std::snprintf(text, sizeof text, "touch %d %.1f %.1f", int(e.phase), e.point.x,
                          e.point.y);
        seen.push_back(text);
        // F writes to the log as soon as it gets a touch, so an empty log here proves that the
        // observer was called first.
        EXPECT_EQ(log, "") << "observed before it is delivered";
    });
    director()->setFrameSize(384, 512);  // the window at half the design size
    // The window is half the design size with y down, so (50, 100) becomes x = 50 * 2 = 100 and y
    // = 1024 - 100 * 2 = 824. The scripted touch on the next line gives that same point directly
    // in design units.
    director()->queueTouchFromWindow(TouchPhase::Began, 0, Vec2(50, 100));
    director()->queueTouch(TouchPhase::Ended, 0, Vec2(100, 824));
    director()->queueKey(KeyCode::BACK, true);
    director()->queueKey(KeyCode::BACK, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"touch 0 100.0 824.0", "touch 2 100.0 824.0",
                                              "key 6 down", "key 6 up"}));
    // Start and end were queued together, and one frame delivers both in the order they came.
    frames(1);
    EXPECT_EQ(log, "Fb Fe ");

    director()->reset();
    // Empties the four earlier records, so anything found below could only come from an observer
    // that survived the reset.
    seen.clear();
    director()->queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace ww::test
