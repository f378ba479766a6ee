/*
 * Runs an activity from set-up to its way out. init() makes the frame's pieces around the
 * activity's own scene, then starts the timers and listeners; after that update() runs on the
 * frames, lets the activity work, tests whether its tasks are done and looks after the pointing
 * hand. The methods meet in a few shared values: the keyed timers, the ids of the voice line and
 * tool noise now in use, the kitten's running actions as her busy sign, and the finished flag.
 * Leaving and ending both ask for the next scene through goToScene(), and both keep the activity
 * usable when there is none.
 */
#include "activities/ActivityFrame.h"

#include <algorithm>

#include "activities/HitAreaOverlay.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"
#include "shell/Routes.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SettingPanel.h"

using namespace ww;

namespace {
// Each timer has a key of its own, so that the pending unlock or the idle clock can be cancelled
// while the others run on.
const char* const kEnableTouchKey = "EnableTouch";
const char* const kKeyBackKey = "EnabledKeyBack";
const char* const kOpeningKey = "Start_Vocal";
const char* const kIdleKey = "Cat_RandomAnimation";
const char* const kEndingKey = "ActivityEnding";
const char* const kEndingBurstKey = "ActivityEndingBurst";

}  // namespace

// ---- values ---------------------------------------------------------------------

const std::vector<std::string>& ActivityFrame::standardPraiseLines() {
    // "excellent job" twice: it comes up twice as often.
    static const std::vector<std::string> lines = {
        "lovely.mp3",        "you are a genious.mp3", "amazing work.mp3",
        "excellent job.mp3", "fantastic.mp3",         "great.mp3",
        "perfect.mp3",       "welldone.mp3",          "excellent job.mp3"};
    return lines;
}

const std::vector<ActivityFrame::IdleCase>& ActivityFrame::standardIdleCases() {
    // Built on the first call and shared from then on. In each row the timing animation is the
    // last one queued, and the two resting loops alternate from row to row.
    static const std::vector<IdleCase> cases = {
        {nullptr, {"Down"}, "Eat_Idle", "Down"},
        {nullptr, {"Drier1", "Drier2", "Drier3"}, "Eat_Idle_EB", "Drier3"},
        {"Cat_Happy.mp3", {"Happy", "Happy2"}, "Eat_Idle", "Happy2"},
        {"Cat_Laugh.mp3", {"Laugh"}, "Eat_Idle_EB", "Laugh"},
        {"Cat_Sad.mp3", {"Left_Sad"}, "Eat_Idle", "Left_Sad"},
        {nullptr, {"Left"}, "Eat_Idle_EB", "Left"},
        {"Cat_Pluck.mp3", {"Pluck"}, "Eat_Idle", "Pluck"},
        {"Cat_Random1.mp3", {"Random1"}, "Eat_Idle_EB", "Random1"},
        {"Cat_Random2.mp3", {"Random2"}, "Eat_Idle", "Random2"},
        {nullptr, {"Right"}, "Eat_Idle_EB", "Right"},
        {nullptr, {"Up"}, "Eat_Idle", "Up"},
    };
    return cases;
}

// ---- set-up -----------------------------------------------------------------------

ActivityFrame::ActivityFrame(Settings settings)
    : Screen(settings.className), _settings(std::move(settings)) {}
ActivityFrame::~ActivityFrame() = default;

// The order matters: buildScene() can use the pieces made before it, sceneBuilt() can use them
// all, and the timers and listeners start only once nothing can fail any more. A false from any
// step ends the set-up there.
bool ActivityFrame::init() {
    if (!Layer::init()) return false;
    keepScreenLines();
    reportScreen();
    const auto& over = _settings.overTheScene;
    auto isOver = [&over](Piece p) { return std::find(over.begin(), over.end(), p) != over.end(); };
    // With overTheScene = {Hints}, the checklist, pause panel and burst layer are made here and
    // the hints only after buildScene().
    for (Piece p : {Piece::CheckList, Piece::PausePanel, Piece::BurstLayer, Piece::Hints})
        if (!isOver(p) && !makePiece(p)) return false;
    if (!buildScene()) return false;
    for (Piece p : over)
        if (!makePiece(p)) return false;
    sceneBuilt();
    scheduleOpening();
    setUpBackKey();
    setUpTouch();
    scheduleUpdate();
    squashForTallScreen();
    return true;
}

// Only the checklist can make this fail. The other pieces stay null when they are switched off or
// cannot be made, so code that uses them tests the pointer first.
bool ActivityFrame::makePiece(Piece piece) {
    switch (piece) {
        case Piece::CheckList:
            return setUpCheckList();
        case Piece::PausePanel:
            setUpPausePanel();
            break;
        case Piece::BurstLayer:
            setUpBurstLayer();
            break;
        case Piece::Hints:
            setUpHints();
            break;
    }
    return true;
}

bool ActivityFrame::setUpCheckList() {
    // Level 0 counts as success and leaves checkList null.
    if (_settings.checkListLevel == 0) return true;
    whichLevel = _settings.checkListLevel;
    checkList = CheckList::create();
    if (!checkList) return false;
    addChild(checkList, _settings.checkListZ);
    const Size win = Director::getInstance()->getWinSize();
    checkList->createCheckListPopup(_settings.checkListItems, Vec2(win.width - 60, 180));
    // The lift is added to the position the list already has, after scaling from design units by
    // POSY.
    if (_settings.checkListLift != 0)
        checkList->setPositionY(checkList->getPositionY() + POSY * _settings.checkListLift);
    checkList->icon->setPosition(POSX * _settings.checkListIcon.x,
                                 POSY * _settings.checkListIcon.y);
    // Unlike the icon's place, this one is already in points and is not scaled.
    if (_settings.checkListSheet && checkList->panel)
        checkList->panel->setPosition(*_settings.checkListSheet);
    return true;
}

void ActivityFrame::setUpPausePanel() {
    if (!_settings.hasPausePanel) return;
    settingPanel = SettingPanel::create();
    if (!settingPanel) return;
    addChild(settingPanel, _settings.pausePanelZ);
    settingPanel->setPositionY(3 * I5_Width);
    // Its button leaves the way every way out does.
    settingPanel->setWayOut([this] { return leaveToMap(); });
}

void ActivityFrame::setUpBurstLayer() {
    if (!_settings.hasBurstLayer) return;
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, _settings.burstLayerZ);
}

void ActivityFrame::setUpHints() {
    // The shorter of the two lists decides. With z-orders {5, 8}, hint(1) and hint(2) are made and
    // hint(3) to hint(6) stay null; z-orders beyond the sixth are ignored.
    const size_t n = std::min(_settings.hintZOrders.size(), hints.size());
    for (size_t k = 0; k < n; ++k) {
        hints[k] = HintAnimation::create();
        if (hints[k]) addChild(hints[k], _settings.hintZOrders[k]);
    }
}

void ActivityFrame::scheduleOpening() {
    scheduleOnce([this](float) { Start_Vocal(); }, _settings.openingDelay, kOpeningKey);
}

void ActivityFrame::setUpBackKey() {
    // The other form makes no listener here: EnabledKeyBack() creates it when the delay is over.
    if (_settings.backKeyForm == BackKeyForm::ArmedAfterDelay) listenToBackKey(false);
    scheduleOnce([this](float) { EnabledKeyBack(); }, _settings.backKeyDelay, kKeyBackKey);
}

void ActivityFrame::setUpTouch() {
    listenToTouches();
    // Also ends a lock left over from the scene before.
    getEventDispatcher()->setEnabled(true);
}

// ---- input lock -----------------------------------------------------------------

void ActivityFrame::Touch_Method(float t) {
    DisableTouch();
    // Without this the older unlock could still fire. After Touch_Method(2) at 0 s and
    // Touch_Method(0.4f) at 1 s, input opens at 1.4 s.
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, t, kEnableTouchKey);
}

// The lock is a switch and not a counter: one call here undoes any number of DisableTouch() calls.
// It leaves a pending timed unlock in place.
void ActivityFrame::EnableTouch() {
    if (_settings.lockScope == LockScope::WholeDispatch)
        getEventDispatcher()->setEnabled(true);
    else if (touchListener)
        touchListener->setEnabled(true);
}

// With WholeDispatch the back key and the pause panel go deaf as well; with OwnListener they still
// answer.
void ActivityFrame::DisableTouch() {
    if (_settings.lockScope == LockScope::WholeDispatch)
        getEventDispatcher()->setEnabled(false);
    else if (touchListener)
        touchListener->setEnabled(false);
}

// ---- voice and noise ----------------------------------------------------------------

void ActivityFrame::keepScreenLines() {
    // Works on a copy, so the settings keep their own list. Only the settings' opening line is
    // added below: an activity that overrides openingLine() has to name its line in voiceLines to
    // have it decoded early.
    std::vector<std::string> lines = _settings.voiceLines;
    for (const std::string* line : {&_settings.openingLine, &_settings.ending.line})
        if (!line->empty()) lines.push_back(*line);
    for (const auto& line : _settings.praise.lines)
        if (!line.empty()) lines.push_back(line);
    AudioEngine::shared().keepSounds(lines);
}

std::string ActivityFrame::openingLine() {
    return _settings.openingLine;
}

void ActivityFrame::Start_Vocal() {
    // Asked when the timer fires, not at set-up, so an override can choose by what has happened
    // since.
    const std::string line = openingLine();
    if (!line.empty()) currentVocal = playVoiceLine(line);
}

void ActivityFrame::stopVocal() {
    // 0 means no line has been started. The id is kept after the stop, so a non-zero currentVocal
    // does not prove that a line is sounding.
    if (currentVocal) AudioEngine::shared().stopEffect(currentVocal);
}

void ActivityFrame::playVocal(const std::string& file) {
    stopVocal();
    currentVocal = playVoiceLine(file);
}

bool ActivityFrame::praise() {
    const Praise& rule = _settings.praise;
    if (rule.lines.empty()) return false;
    // An even draw ends it here, so about half the calls pass; the line itself comes from a second
    // draw.
    if (rule.oddGate && random32() % 2 == 0) return false;
    if (rule.coolDown > 0) {
        // The cool-down runs as an action on a node of its own, so stopping the layer's actions
        // does not cut it short.
        if (!_praiseTimer) {
            _praiseTimer = Node::create();
            if (!_praiseTimer) return false;
            addChild(_praiseTimer);
        }
        if (_praiseTimer->getNumberOfRunningActions() > 0) return false;
    }
    // With the nine standard lines a draw of 17 gives 17 % 9 = 8, the second "excellent job".
    const std::string& line = rule.lines[random32() % rule.lines.size()];
    if (line.empty()) return false;  // a silent draw: the line now playing goes on
    // Starts only once a line is certain: a silent draw or a failed gate costs no cool-down.
    if (rule.coolDown > 0) _praiseTimer->runAction(DelayTime::create(rule.coolDown));
    playVocal(line);
    return true;
}

void ActivityFrame::startToolSound(const std::string& file) {
    stopToolSound();
    currentToolSound = playToolNoise(file);
}

void ActivityFrame::stopToolSound() {
    if (currentToolSound) AudioEngine::shared().stopEffect(currentToolSound);
}

// ---- the kitten ------------------------------------------------------------------------

bool ActivityFrame::isKittenBusy() const {
    // Any action on the kitten counts, a move as much as a busy wait. Animations alone do not
    // count, which is why runBusyWait() exists.
    return kitten && kitten->getNumberOfRunningActions() > 0;
}

void ActivityFrame::runBusyWait(const std::string& animation, const std::string& restingLoop) {
    // The two waits do nothing but keep an action running: 2 s and 3 s make her busy for 5 s. The
    // kitten must exist here.
    kitten->runAction(
        Sequence::create(DelayTime::create(GetAnimationDuration(kitten, animation)),
                         DelayTime::create(GetAnimationDuration(kitten, restingLoop))));
}

void ActivityFrame::Cat_RandomAnimation() {
    const auto& cases = _settings.idleCases;
    // A tick that finds her busy is dropped, not postponed; the next chance comes a whole
    // idleInterval later.
    if (!kitten || cases.empty() || isKittenBusy()) return;
    // r counts from 1, hence the r - 1 below. With 11 cases a draw of 24 gives r = 3, the "Happy"
    // case.
    const int r = int(random32() % cases.size()) + 1;
    const IdleCase& c = cases[r - 1];
    if (c.sound) playSound(c.sound);
    // The first animation replaces what track 1 is playing; the rest wait their turn behind it.
    for (size_t i = 0; i < c.animations.size(); ++i) {
        if (i == 0)
            kitten->setAnimation(1, c.animations[i], false);
        else
            kitten->addAnimation(1, c.animations[i], false, 0);
    }
    kitten->addAnimation(1, c.restingLoop, true, 0);
    // Holds off later ticks, so that the next case does not cut this one short.
    runBusyWait(c.timingAnimation, c.restingLoop);
}

void ActivityFrame::scheduleRandomIdle() {
    schedule([this](float) { Cat_RandomAnimation(); }, _settings.idleInterval, kIdleKey);
}

void ActivityFrame::unscheduleRandomIdle() {
    unschedule(kIdleKey);
}

void ActivityFrame::playReaction(const std::string& animation, const std::string& restingLoop) {
    // Cancelled and started again below, so the next tick is a full interval away: a reaction 9 s
    // into a 10 s interval moves it from 10 s to 19 s. The clock starts even if it was not running
    // before. No busy wait is set, so isKittenBusy() does not cover the reaction.
    unscheduleRandomIdle();
    if (kitten) {
        kitten->setAnimation(1, animation, false);
        kitten->addAnimation(1, restingLoop, true, 0);
    }
    scheduleRandomIdle();
}

// ---- tools -------------------------------------------------------------------------------

void ActivityFrame::Touch_End_MovingSprite(Node* sprite, Vec2 home) {
    // The lock is 0.4 s whatever the flight takes; a longer putAwayFlight is still under way when
    // input opens.
    Touch_Method(0.4f);
    if (_settings.putAwayFlight > 0) {
        sprite->runAction(EaseBackOut::create(MoveTo::create(_settings.putAwayFlight, home)));
        return;
    }
    // With no flight the tool touches home for no time and goes straight on to kParked, so it does
    // not rest at home.
    sprite->runAction(
        Sequence::create(EaseBackOut::create(MoveTo::create(0, home)), MoveTo::create(0, kParked)));
}

void ActivityFrame::burstAt(Vec2 p, float delay) {
    if (particleLayer) particleLayer->ResetParticle(false, p, delay);
}

// ---- back key and ending -------------------------------------------------------------

void ActivityFrame::backKey() {
    if (checkList && checkList->isPopupOpen()) {
        // Only once it has finished opening or closing.
        if (checkList->popupBackground->getNumberOfRunningActions() == 0)
            checkList->closeCheckListPopup();
        // The press is used up even while the popup is still moving, so one press never closes a
        // popup and leaves as well.
        return;
    }
    if (_popup && _closePopup) {
        // Only once it has finished opening or closing.
        if (_popup->getNumberOfRunningActions() == 0) _closePopup();
        return;
    }
    leaveToMap();
}

bool ActivityFrame::leaveToMap() {
    return leaveToMap(_settings.leaving.fade);
}

bool ActivityFrame::leaveToMap(float fade) {
    return leaveTo(routes::mapScene(), fade, "The activity map");
}

bool ActivityFrame::leaveTo(Scene* next, float fade, const char* what) {
    const Leaving& how = _settings.leaving;
    // The next scene first: without one the activity stays as it is.
    if (!goToScene(next, fade, what)) return false;
    // Runs only when the change of scene is certain, so an activity may stop its work here for
    // good.
    leaving();
    if (how.removeAllListeners) {
        // Every listener of the game hangs on this scene; the new map's are spared.
        Node* scene = this;
        while (scene->getParent()) scene = scene->getParent();
        getEventDispatcher()->removeEventListenersForTarget(scene, true);
    }
    // With WholeDispatch this leaves the game's dispatch off behind the fade; an activity that
    // follows opens it again in setUpTouch().
    DisableTouch();
    DisabledKeyBack();
    if (how.stopActions) stopAllActions();
    AudioEngine::shared().stopAllEffects();
    return true;
}

void ActivityFrame::update(float dt) {
    // Comes before the test, so a task completed here starts the ending in the same frame, and
    // tendHand() then already finds finished set and hides the hand.
    everyFrame(dt);
    if (!finished && allTasksDone()) finishActivity();
    tendHand(dt);
}

// The hand shows the next step once no finger has been down for a while and
// input is open; it goes at the next touch, and when the step is no more.
void ActivityFrame::tendHand(float dt) {
    if (finished || !ParentSettings::handShown()) {
        if (_hand) _hand->hide();
        return;
    }
    EventDispatcher* dispatch = getEventDispatcher();
    // Goes on counting while input is locked. After a 5 s lock without a touch, a hand with a 4 s
    // delay shows on the first open frame.
    _untouched = dispatch->hasTouchDown() ? 0 : _untouched + dt;
    // Both switches must be on, whichever of them the lock scope uses.
    const bool open = dispatch->isEnabled() && (!touchListener || touchListener->isEnabled());
    std::optional<HandStep> step;
    if (open && _untouched >= handDelay()) step = nextStep();
    if (!step) {
        if (_hand) _hand->hide();
        return;
    }
    if (!_hand) {
        _hand = PointingHand::create();
        if (!_hand) return;
        addChild(_hand, 100000);  // over the scene, its popups and the pause panel
    }
    // Given the step afresh on each frame, so the hand keeps up when the step changes.
    _hand->show(*step);
}

void ActivityFrame::finishActivity() {
    if (finished) return;
    // Set first and not taken back, even when the map cannot be made: the ending runs once.
    finished = true;
    // The ending is the way out: a back key now would make a second map.
    DisabledKeyBack();
    const Ending& how = _settings.ending;
    // Must stay ahead of the burst and the map scheduled below, or it would cancel them too.
    if (how.unscheduleAll) unscheduleAllCallbacks();
    if (how.stopAllEffects) AudioEngine::shared().stopAllEffects();
    // Done even when there is no closing line, so an instruction does not talk on into the ending.
    stopVocal();
    if (!how.line.empty()) currentVocal = playVoiceLine(how.line);
    if (how.burstDelay > 0)
        scheduleOnce([this](float) { endingBurst(); }, how.burstDelay, kEndingBurstKey);
    else
        endingBurst();
    if (how.dispatchOff) {
        // Input stays off until the map: no pending unlock, ours or the
        // checklist's, may switch it on again in the meantime.
        unschedule(kEnableTouchKey);
        if (checkList) checkList->unscheduleAllCallbacks();
        getEventDispatcher()->setEnabled(false);
    }
    const float fade = how.fade;
    const bool silence = how.stopEffectsOnLeave;
    auto toMap = [this, fade, silence](float) {
        if (silence) AudioEngine::shared().stopAllEffects();
        // Goes to the map directly and not through leaveTo(), so the leaving() hook and the
        // Leaving settings play no part in an ending.
        if (goToScene(routes::mapScene(), fade, "The activity map")) return;
        // No map: the child gets input back and can leave by the back key.
        getEventDispatcher()->setEnabled(true);
        EnabledKeyBack();
    };
    // Both delays count from the start of the ending: a burstDelay of 1 and a delay of 3 put the
    // fade 2 s after the burst.
    if (how.delay > 0)
        scheduleOnce(toMap, how.delay, kEndingKey);
    else
        toMap(0);
}

void ActivityFrame::endingBurst() {
    const Ending& how = _settings.ending;
    // Without a burst or a burst layer only the particles are missing; endingShown() still runs.
    if (how.burst && particleLayer) particleLayer->ResetParticle(true, how.burstPosition, 0);
    endingShown();
}

ww::Vec2 ActivityFrame::middleOf(const Node* node) const {
    // Taken from the box and not the position, so the anchor point plays no part: origin (100, 40)
    // and size 60 by 20 give (130, 50).
    const Rect box = boxInLayer(node);
    return box.origin + Vec2(box.size.width / 2, box.size.height / 2);
}

ww::Vec2 ActivityFrame::placeOf(const Node* node) const {
    const Node* parent = node->getParent();
    // A direct child's position is already in this layer's terms. Anything deeper is given in its
    // parent's terms and has to go through world space.
    if (!parent || parent == this) return node->getPosition();
    return convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

// ---- pause panel ------------------------------------------------------------------------

void ActivityFrame::hidePausePanel() {
    if (settingPanel) settingPanel->Hide_UI();
}

void ActivityFrame::showPausePanel() {
    if (settingPanel) settingPanel->Show_UI();
}

// ---- the popup -------------------------------------------------------------------------

void ActivityFrame::popupOpened(Node* popup, std::function<void()> close) {
    // Replaces an earlier popup without calling its close function.
    _popup = popup;
    _closePopup = std::move(close);
    // The panel finds the tag on the activity's child, itself.
    if (settingPanel) settingPanel->setTag(kOpenPopupTag);
}

// The activity has to call this itself: backKey() only runs the close function, and until this
// call the popup still counts as open.
void ActivityFrame::popupClosed() {
    _popup = nullptr;
    _closePopup = nullptr;
    if (settingPanel) settingPanel->setTag(0);
}

// ---- geometry ------------------------------------------------------------------------------

bool ActivityFrame::overlaps(const Node* a, const Node* b) const {
    const Rect carried = boxInLayer(a);
    // Only the first node is outlined as the carried one; swapping the arguments changes the
    // outline but not the answer.
    boxTested(carried, true);
    return carried.intersectsRect(boxInLayer(b));
}

HitAreaOverlay* ActivityFrame::hitAreas() const {
    if (!HitAreaOverlay::enabled()) return nullptr;
    // Made on first use, from const box tests as well, hence the mutable pointer and the
    // const_cast.
    if (!_hitAreas) {
        _hitAreas = HitAreaOverlay::create();
        if (_hitAreas) const_cast<ActivityFrame*>(this)->addChild(_hitAreas);
    }
    return _hitAreas;
}

void ActivityFrame::touchArriving() {
    // Starts the wait for the hand again, and the hand goes at once instead of on the next frame.
    _untouched = 0;
    if (_hand) _hand->hide();
    if (HitAreaOverlay* overlay = hitAreas()) overlay->clear();
}

void ActivityFrame::boxTested(const Rect& box, bool carried) const {
    if (HitAreaOverlay* overlay = hitAreas())
        overlay->addBox(box,
                        carried ? HitAreaOverlay::Kind::Carried : HitAreaOverlay::Kind::Target);
}

void ActivityFrame::markHitSpot(Vec2 p) const {
    if (HitAreaOverlay* overlay = hitAreas()) overlay->addPoint(p);
}

void ActivityFrame::markHitBox(const Rect& box) const {
    if (HitAreaOverlay* overlay = hitAreas()) overlay->addBox(box, HitAreaOverlay::Kind::Spot);
}

void ActivityFrame::restartParticle(Node* emitter) {
    // A null node or one that is no particle system is passed over.
    if (auto* p = dynamic_cast<ParticleSystem*>(emitter)) p->resetSystem();
}

void ActivityFrame::stopParticle(Node* emitter) {
    if (auto* p = dynamic_cast<ParticleSystem*>(emitter)) p->stopSystem();
}
