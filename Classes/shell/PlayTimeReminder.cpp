#include "shell/PlayTimeReminder.h"

#include <string>
#include <vector>

#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sched/scheduler.h"
#include "shell/ParentGate.h"
#include "shell/ParentSettings.h"

using namespace ww;

namespace {

// Above everything a screen puts in its scene.
constexpr int kNapZ = 100000;
const char* const kFont = "ARLRDBD_0.TTF";

// The nap is squashed like every screen: a point given in pixels of a tall
// phone's screen, x from the left and y from the top, in the layer's points.
Vec2 at(float x, float fromTop) {
    return Vec2(x, 1152 - fromTop);
}

// The count and what the nap stopped. One of it, a Ref so the scheduler can
// drive it.
class Reminder : public Ref {
public:
    static Reminder& shared() {
        static Reminder* reminder = new Reminder();
        return *reminder;
    }

    void start() {
        Director* d = Director::getInstance();
        d->getScheduler()->unscheduleUpdate(this);
        d->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { frame(dt); });
        counting = true;
        played = 0;
        limitSeen = ParentSettings::playTimeMinutes();
        forgetNap();
    }
    void stop() {
        Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        counting = false;
        forgetNap();
    }

    void frame(float dt) {
        if (nap) {
            if (!nap->isRunning()) {  // its scene went (a reset): nothing is held any more
                forgetNap();
            } else {
                // The foreground brings every sound back; the nap keeps them waiting.
                AudioEngine::shared().pauseAllEffects();
                AudioEngine::shared().pauseBackgroundMusic();
            }
            return;
        }
        const int limit = ParentSettings::playTimeMinutes();
        if (limit != limitSeen) {
            limitSeen = limit;
            played = 0;
        }
        if (limit == 0) return;
        played += dt;
        if (played >= limit * 60.0 && safeToStop()) fallAsleep(true);
    }

    // A touch that began before the nap would go on to the screen that took
    // it, so the nap waits for the finger to lift; and for a screen that has
    // switched touches off (its own timer switches them on again, and it
    // waits too while she sleeps).
    bool safeToStop() const {
        Director* d = Director::getInstance();
        EventDispatcher* input = d->getEventDispatcher();
        return !parentPresent && d->getRunningScene() && !d->getNextScene() &&
               !d->isInTransition() && input->isEnabled() && !input->hasTouchDown();
    }

    void fallAsleep(bool timeIsUp) {
        Scene* scene = Director::getInstance()->getRunningScene();
        PlayTimeNap* made = scene ? PlayTimeNap::create() : nullptr;
        if (!made) return;
        stopEverythingUnder(scene);
        AudioEngine& audio = AudioEngine::shared();
        audio.pauseAllEffects();
        audio.pauseBackgroundMusic();
        audio.setMixLevels(0, 0);
        nap = made;
        scene->addChild(made, kNapZ);
        if (timeIsUp)
            log("play time: %d minutes are up, the kitten is asleep until a parent lets her go on",
                limitSeen);
        else
            log("play time: the kitten is asleep for a parent to see");
    }

    void wake() {
        if (!nap) return;
        Node* going = nap.get();
        forgetNap();
        going->removeFromParent();
        played = 0;
        log("play time: a parent let play go on");
    }

    // Every node of the screen waits where it is; those the screen had
    // paused itself stay paused afterwards.
    void stopEverythingUnder(Node* node) {
        Director* d = Director::getInstance();
        Scheduler* timers = d->getScheduler();
        if (!timers->isTargetPaused(node)) {
            timers->pauseTarget(node);  // a node with no timers has nothing to pause
            if (timers->isTargetPaused(node)) stoppedTimers.emplace_back(node);
        }
        if (!node->actionsPaused()) {
            node->pauseActions();
            if (node->actionsPaused()) stoppedActions.emplace_back(node);
        }
        const std::vector<Node*> children = node->getChildren();
        for (Node* child : children) stopEverythingUnder(child);
    }

    // Lets the screen and its sounds go on (or, when its scene is gone,
    // only lets go of what was held).
    void forgetNap() {
        if (!nap && stoppedTimers.empty() && stoppedActions.empty()) return;
        Director* d = Director::getInstance();
        for (auto& n : stoppedTimers) d->getScheduler()->resumeTarget(n.get());
        for (auto& n : stoppedActions) n->resumeActions();
        stoppedTimers.clear();
        stoppedActions.clear();
        if (nap) {
            AudioEngine::shared().resumeAllEffects();
            AudioEngine::shared().resumeBackgroundMusic();
            ParentSettings::applyLevels();
        }
        nap = nullptr;
    }

    bool counting = false;
    double played = 0;
    int limitSeen = 0;
    bool parentPresent = false;
    RefPtr<Node> nap;
    std::vector<RefPtr<Node>> stoppedTimers, stoppedActions;
};

}  // namespace

void PlayTimeReminder::start() {
    Reminder::shared().start();
}

void PlayTimeReminder::stop() {
    Reminder::shared().stop();
}

bool PlayTimeReminder::isCounting() {
    return Reminder::shared().counting;
}

double PlayTimeReminder::playedSeconds() {
    return Reminder::shared().played;
}

bool PlayTimeReminder::isAsleep() {
    return bool(Reminder::shared().nap);
}

void PlayTimeReminder::fallAsleepNow() {
    if (!isAsleep()) Reminder::shared().fallAsleep(false);
}

void PlayTimeReminder::wake() {
    Reminder::shared().wake();
}

void PlayTimeReminder::setParentPresent(bool present) {
    Reminder::shared().parentPresent = present;
}

// ---- the nap --------------------------------------------------------------------------------

PlayTimeNap* PlayTimeNap::create() {
    return makeAutoreleased<PlayTimeNap>();
}

bool PlayTimeNap::init() {
    if (!Layer::init()) return false;
    setScaleY(0.8f);  // the screens' tall-phone squash

    // Night falls over the game.
    if (auto* night = LayerColor::create(Color4B{34, 44, 96, 0}, 768, 1280)) {
        night->setPosition(Vec2(0, -128));
        night->runAction(FadeTo::create(0.6f, 225));
        addChild(night, 0);
    }
    if (Sprite* moon = Sprite::create("Parents_NapMoon.png")) {
        moon->setPosition(at(610, 190));
        moon->setOpacity(0);
        moon->runAction(Sequence::create(DelayTime::create(0.3f), FadeIn::create(0.6f)));
        addChild(moon, 1);
    }

    // She yawns and stretches...
    _yawning = Sprite::create("Parents_NapYawn.png");
    _sleeping = Sprite::create("Parents_NapSleep.png");
    if (!_yawning || !_sleeping) return false;
    _yawning->setPosition(at(384, 600));
    _yawning->setScale(0);
    _yawning->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)), ScaleTo::create(0.6f, 0.96f, 1.06f),
        ScaleTo::create(0.6f, 1.0f), DelayTime::create(0.4f), FadeOut::create(0.5f)));
    addChild(_yawning, 2);
    // ...then curls up on her cushion and sleeps, breathing slowly.
    _sleeping->setPosition(at(384, 660));
    _sleeping->setOpacity(0);
    _sleeping->runAction(Sequence::create(DelayTime::create(2.0f), FadeIn::create(0.5f),
                                          CallFunc::create([this] { breatheAsleep(); })));
    addChild(_sleeping, 2);

    const std::string hold = "Grown-ups: hold the padlock for " +
                             std::to_string(int(ParentGate::kHoldSeconds)) + " seconds to play on.";
    struct Line {
        std::string text;
        float size, fromTop;
    };
    for (const Line& l :
         {Line{"Nap time!", 60, 860},
          Line{"Play time is over: the kitten is fast asleep.", 28, 930}, Line{hold, 24, 1060}}) {
        Label* label = Label::create(l.text, kFont, l.size, Size(700, 0), TextHAlignment::CENTER);
        if (!label) continue;
        label->setPosition(at(384, l.fromTop));
        label->setOpacity(0);
        label->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(0.5f)));
        addChild(label, 3);
    }

    _gate = ParentGate::create([] { PlayTimeReminder::wake(); });
    if (!_gate) return false;
    _gate->setPosition(at(384, 1160));
    addChild(_gate, 4);

    // Nothing else reaches the game meanwhile: every other touch and the
    // back key stop here.
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode, Event* e) { e->stopPropagation(); };
    keys->onKeyReleased = [](KeyCode, Event* e) { e->stopPropagation(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Asleep: she breathes slowly, and her sleep floats up.
void PlayTimeNap::breatheAsleep() {
    _sleeping->runAction(RepeatForever::create(
        Sequence::create(EaseSineInOut::create(ScaleTo::create(1.5f, 1.0f, 1.03f)),
                         EaseSineInOut::create(ScaleTo::create(1.5f, 1.0f, 1.0f)))));
    schedule([this](float) { floatOneZ(); }, 0.9f, "NapZ");
}

// A "z" drifts up from her head and fades.
void PlayTimeNap::floatOneZ() {
    Sprite* z = Sprite::create("Parents_NapZ.png");
    if (!z) return;
    z->setPosition(at(300, 560));
    z->setScale(0.5f);
    z->runAction(Sequence::create(
        Spawn::create(MoveBy::create(2.4f, Vec2(90, 150)), ScaleTo::create(2.4f, 1.1f),
                      Sequence::create(DelayTime::create(1.4f), FadeOut::create(1.0f))),
        RemoveSelf::create()));
    addChild(z, 3);
}
