// The trampoline game: the start, the bounce and the swinging marker, the
// three kinds of tap, praise, losing and winning, and the way out.
#include <cstdint>

#include "activities/trampoline/Phase6.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/animation.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/user_default.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {
// The largest 32-bit unsigned count. One repetition of the marker's swing takes 1.6 seconds, so it
// would run out only after some two hundred years.
constexpr unsigned kEndless = 4294967295u;
// Design point where both leaps land. It equals the place buildKitten puts her, so JumpTo goes
// straight up and down; change one without the other and the first leap shifts her sideways.
const Vec2 kKittenHome{389, 302};
}  // namespace

// Takes design units, not screen units, so callers divide the marker's x by POSX first. A marker
// at 300 is Early normally but Good in gentle mode, where the zone already starts at 293; at
// exactly 450 it is Late normally and still Good in gentle mode.
Phase6::TapZone Phase6::zoneOf(float markerX, bool gentle) {
    if (markerX < (gentle ? kGentleZoneStart : kGoodZoneStart)) return TapZone::Early;
    if (markerX < (gentle ? kGentleZoneEnd : kGoodZoneEnd)) return TapZone::Good;
    return TapZone::Late;
}

// The dimmer's opacity doubles as the state of the round. StartAction sets 0; a win or a lost tap
// sets 1, which is hardly visible but ends play at once, long before any fade. The null test
// covers a scene whose building stopped before the dimmer was made.
bool Phase6::isPlaying() const {
    return dimmer && dimmer->getOpacity() == 0;
}

void Phase6::Tap_Sound() {
    playSound("Other button.mp3");
}

// ---- the kitten's queue -----------------------------------------------------------

void Phase6::queuePlaylist() {
    for (const std::string& name : playlist) kitten->addAnimation(1, name, false, 0);
}

// Nothing is picked at random: when the current entry has no successor, the whole playlist is
// appended in order. With four names queued, the next refill comes when the fourth starts playing.
// A new playlist is therefore heard only after the old queue, unless clearTracks drops that first.
void Phase6::randomAnimation() {
    const skel::TrackEntry* current = kitten->getCurrent(1);
    if (!current || !current->next()) queuePlaylist();
}

// ---- the start ------------------------------------------------------------------------

void Phase6::StartAction() {
    playlist = {"Jump_Slow", "Jump_Slow_EB", "Jump_Slow", "Jump_Slow_EB"};
    kitten->clearTracks();
    kitten->setAnimation(1, "Jump_Slow_EB", false);

    // The pulse has to stop before the scale is set, or its next step would write a size back.
    // Scale 0 is also the sign that the round has begun: touchBegan and nextStep offer a start
    // only while it is not 0.
    startPrompt->stopAllActions();
    startPrompt->setScale(0);
    dimmer->setOpacity(0);

    kitten->runAction(CallFunc::create([this] { startBounce(); }));
    startMarkerSwing();
}

void Phase6::startBounce() {
    // A jump by (0, 0) lands where it began, so endless repeats never move her away. The mat waits
    // jumpDuration - 0.15 and then shows three frames of 0.05 seconds, which makes both loops
    // equally long and lets the mat dip as she lands.
    kitten->runAction(RepeatForever::create(JumpBy::create(jumpDuration, Vec2(0, 0), 80, 1)));
    trampoline->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(jumpDuration - 0.15f), Animate::create(bounceAnimation.get()))));
}

// Runs once to x 560, then swings 350 to the left, down to 210, and back. The moves are relative,
// so the range depends on that first stop at 560. At 350 units in 0.8 seconds the normal zone, 117
// wide, is crossed in about 0.27 seconds and the gentle one, 197 wide, in about 0.45.
void Phase6::startMarkerSwing() {
    const float y = marker->getPositionY();
    marker->runAction(
        Sequence::create(MoveTo::create(0.4f, Vec2(POSX * 560, y)),
                         Repeat::create(Sequence::create(MoveBy::create(0.8f, Vec2(POSX * -350, 0)),
                                                         MoveBy::create(0.8f, Vec2(POSX * 350, 0))),
                                        kEndless)));
}

// ---- touches ------------------------------------------------------------------------------

void Phase6::pressButton(Sprite* button, std::function<bool()> then) {
    // Callers switch touches off first; this only gives them back when `then` returns false.
    // `then` is captured by value because it runs 0.3 seconds later, after the caller has
    // returned.
    const float M = meanScale();
    button->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f * M), ScaleTo::create(0.1f, M),
                                       CallFunc::create([this, then] {
                                           // Nowhere to go: the buttons can be tried again.
                                           if (!then()) Touch_Enable();
                                       })));
}

bool Phase6::touchBegan() {
    if (!isPlaying()) {
        // A button with a running action is still sliding in or already popping, so a tap on it is
        // ignored.
        if (containsTouch(retryButton) && retryButton->getNumberOfRunningActions() == 0) {
            AudioEngine::shared().stopAllEffects();
            Touch_Disable();
            Tap_Sound();
            // Written before the new scene is made, because that scene's sceneBuilt reads the flag
            // to skip the introduction.
            UserDefault::getInstance()->setBoolForKey(kRetryKey, true);
            UserDefault::getInstance()->flush();
            // A new round at once, no fade.
            pressButton(retryButton, [this] {
                return leaveTo(Phase6::createScene(), 0, "A new trampoline round");
            });
        } else if (containsTouch(kitten) && startPrompt->getScale() != 0) {
            TapSound();
            StartAction();
        }
        return false;
    }
    // Tested before the zone, so a tap on the menu is not also judged as a jump.
    if (containsTouch(menuButton) && menuButton->getNumberOfRunningActions() == 0) {
        Touch_Disable();
        AudioEngine::shared().stopAllEffects();
        Tap_Sound();
        // To the map at once, no fade.
        pressButton(menuButton, [this] { return leaveToMap(0); });
        return false;
    }
    if (dimmer->getNumberOfRunningActions() > 0) return false;
    // While she is in a high jump every tap is refused, wherever the marker is.
    if (kitten->getTag() == kHighJumpTag) return false;
    switch (zoneOf(marker->getPositionX() / POSX, ParentSettings::gentleMode())) {
        case TapZone::Good:
            goodJump();
            break;
        case TapZone::Early:
            earlyTap();
            break;
        case TapZone::Late:
            lateTap();
            break;
    }
    return true;
}

void Phase6::touchEnded() {
    log("Vec2(POSX*%.0f,POSY*%.0f)", lastTouchPoint.x / POSX, lastTouchPoint.y / POSY);
}

// ---- the three kinds of tap -------------------------------------------------------------

void Phase6::goodJump() {
    playSound("Tap Jump.mp3");
    // Added before hasWon is asked below, so the tenth good tap brings 100 and wins on that same
    // tap. The bar starts from what it shows now: on the third tap it normally runs from 20 to 30.
    jumpProgress += kProgressPerJump;
    progressFill->stopAllActions();
    progressFill->runAction(EaseBounceInOut::create(
        ProgressFromTo::create(0.5f, progressFill->getPercentage(), jumpProgress)));

    // The leap ends the bounce loop for good: from now on she only leaps.
    kitten->stopAllActions();
    // Taps and the pointing hand are held off by this tag until the landing callback sets the
    // other one.
    kitten->setTag(kHighJumpTag);
    kitten->runAction(
        Sequence::create(JumpTo::create(jumpDuration, design(kKittenHome.x, kKittenHome.y), 200, 1),
                         CallFunc::create([this] {
                             kitten->setTag(kMayJumpTag);
                             Appreciation();
                             playSound("Tap Jump_Land.mp3");
                         })));

    trampoline->stopAllActions();
    // Paused, not stopped, so the swing goes on from the same place. It resumes 0.15 seconds
    // before she lands, while taps are still refused, and so moves some 66 units before the next
    // tap can count.
    marker->pause();
    trampoline->setTexture("JumpingView_Step_1.png");
    trampoline->runAction(Sequence::create(DelayTime::create(jumpDuration - 0.15f),
                                           CallFunc::create([this] { marker->resume(); }),
                                           Animate::create(bounceAnimation.get())));

    restartParticle(progressParticles);

    if (!hasWon()) return;
    // This also drops the pending marker->resume(), so the marker stands still through the win.
    trampoline->stopAllActions();
    dimmer->setOpacity(1);
    // Run on the layer, which keeps Appreciation silent when this last leap lands. The hearts come
    // after jumpDuration and LevelCompleted two seconds later.
    runAction(Sequence::create(DelayTime::create(jumpDuration), CallFunc::create([this] {
                                   restartParticle(successParticles);
                                   kitten->clearTracks();
                                   kitten->stopAllActions();
                                   playSound("Tool Complete.mp3");
                               }),
                               DelayTime::create(2.0f),
                               CallFunc::create([this] { LevelCompleted(); })));
}

void Phase6::earlyTap() {
    dimmer->setOpacity(1);
    marker->stopAllActions();
    // Has to be set before LevelFailed, which chooses her animation by it.
    brokeTrampoline = false;
    LevelFailed();
}

void Phase6::lateTap() {
    dimmer->setOpacity(1);
    brokeTrampoline = true;
    playSound("Tap Jump.mp3");
    // Waits as long as the leap below, so the crack is heard as she lands.
    runAction(Sequence::create(DelayTime::create(jumpDuration),
                               CallFunc::create([] { playSound("Trampoline Break.mp3"); })));
    // Too strong: she flies high (on top of any bounce still running) and
    // lands through the mat, wherever the marker has swung to meanwhile.
    kitten->runAction(
        Sequence::create(JumpTo::create(jumpDuration, design(kKittenHome.x, kKittenHome.y), 400, 1),
                         CallFunc::create([this] {
                             marker->stopAllActions();
                             LevelFailed();
                             trampoline->setVisible(false);
                             brokenBack->setVisible(true);
                             brokenFront->setVisible(true);
                         })));
}

// ---- praise, losing and winning -------------------------------------------------------------

void Phase6::Appreciation() {
    if (getNumberOfRunningActions() > 0) return;
    praise();
}

// Callers have already set the dimmer to 1 and brokeTrampoline. The single animation set here
// plays first, then randomAnimation keeps repeating the new playlist behind it.
void Phase6::LevelFailed() {
    if (brokeTrampoline) {
        playlist = {"After_Jump_Step2", "After_Jump_Step2"};
        kitten->clearTracks();
        kitten->setAnimation(1, "After_Jump_Step1", false);
    } else {
        playlist = {"After_Walk", "After_Walk"};
        kitten->clearTracks();
        kitten->setAnimation(1, "After_Walk", false);
    }
    kitten->stopAllActions();
    trampoline->stopAllActions();
    playSound("Tool Entry.mp3");
    dimmer->runAction(FadeIn::create(0.5f));
    // Slides in from beyond the right edge; until the half second is over the running action keeps
    // it from being pressed.
    retryButton->runAction(EaseBackInOut::create(MoveTo::create(0.5f, design(384, 365))));
}

void Phase6::LevelCompleted() {
    // The cheer now, the map after a second (the frame's ending).
    finishActivity();
    kitten->stopAllActions();
    kitten->clearTracks();
    // The two cheers play first. When the second begins nothing is queued after it, so
    // randomAnimation adds the idle playlist.
    kitten->addAnimation(1, "Happy", false, 0);
    kitten->addAnimation(1, "Happy", false, 0);
    playSound("Cat_Happy.mp3");
    playlist = {"Idle_EB", "Idle", "Idle"};
    kitten->stopAllActions();
    trampoline->stopAllActions();
    Touch_Disable();
}

// ---- the way out -------------------------------------------------------------------------

void Phase6::leaving() {
    // A retry that will not happen now: the next visit starts with its
    // introduction (a new round has read it already).
    UserDefault* store = UserDefault::getInstance();
    if (store->getBoolForKey(kRetryKey, false)) {
        store->setBoolForKey(kRetryKey, false);
        store->flush();
    }
    // Stops only the layer's own actions. The kitten and the buttons carry their own, with
    // callbacks into this layer such as the landing in lateTap or the step after a button's pop,
    // so they are stopped one by one.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* node : {static_cast<Node*>(kitten), static_cast<Node*>(retryButton),
                       static_cast<Node*>(menuButton)})
        node->stopAllActions();
}
