#include "activities/ActivityFrame.h"

#include <algorithm>
#include <map>

#include "activities/HitAreaOverlay.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/TouchListener.h"

using namespace ww;

namespace {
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

ActivityFrame::ActivityFrame(Settings settings) : _settings(std::move(settings)) {}
ActivityFrame::~ActivityFrame() = default;

bool ActivityFrame::init() {
    if (!Layer::init()) return false;
    keepScreenLines();
    if (!setUpCheckList()) return false;
    reportScreen();
    setUpPausePanel();
    setUpBurstLayer();
    setUpHints();
    if (!buildScene()) return false;
    scheduleOpening();
    setUpBackKey();
    setUpTouch();
    scheduleUpdate();
    squashForTallScreen();
    return true;
}

bool ActivityFrame::setUpCheckList() {
    if (_settings.checkListLevel == 0) return true;
    whichLevel = _settings.checkListLevel;
    checkList = CheckList::create();
    if (!checkList) return false;
    addChild(checkList, 2);
    const Size win = Director::getInstance()->getWinSize();
    checkList->createCheckListPopup(_settings.checkListItems, Vec2(win.width - 60, 180));
    checkList->icon->setPosition(POSX * _settings.checkListIcon.x,
                                 POSY * _settings.checkListIcon.y);
    return true;
}

void ActivityFrame::reportScreen() {
    GoogleAnalytics::sendScreen("Whiskerwell : " + _settings.className);
    demoClass::ZentroPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentroPromotion_HideMoreButton();
}

void ActivityFrame::setUpPausePanel() {
    if (!_settings.hasPausePanel) return;
    settingPanel = SettingPanel::create();
    if (!settingPanel) return;
    addChild(settingPanel, _settings.pausePanelZ);
    settingPanel->setPositionY(3 * I5_Width);
}

void ActivityFrame::setUpBurstLayer() {
    particleLayer = ParticleSetup::create();
    if (particleLayer) addChild(particleLayer, _settings.burstLayerZ);
}

void ActivityFrame::setUpHints() {
    const size_t n = std::min(_settings.hintZOrders.size(), hints.size());
    for (size_t k = 0; k < n; ++k) {
        hints[k] = HintAnimation::create();
        if (hints[k]) addChild(hints[k], _settings.hintZOrders[k]);
    }
}

void ActivityFrame::scheduleOpening() {
    scheduleOnce([this](float) { Start_Vocal(); }, _settings.openingDelay, kOpeningKey);
}

void ActivityFrame::createKeyListener() {
    keyListener.reset(EventListenerKeyboard::create());
    keyListener->onKeyReleased = [this](KeyCode key, Event*) { onKeyReleased(key); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
}

void ActivityFrame::setUpBackKey() {
    if (_settings.backKeyForm == BackKeyForm::ArmedAfterDelay) {
        createKeyListener();
        keyListener->setEnabled(false);
    }
    scheduleOnce([this](float) { EnabledKeyBack(); }, _settings.backKeyDelay, kKeyBackKey);
}

void ActivityFrame::setUpTouch() {
    touchListener.reset(addTouchListener(this, &ActivityFrame::onTouchBegan,
                                         &ActivityFrame::onTouchMoved,
                                         &ActivityFrame::onTouchEnded));
    // Also ends a lock left over from the scene before.
    getEventDispatcher()->setEnabled(true);
}

void ActivityFrame::squashForTallScreen() {
    if (_settings.squash && isIphone5) setScaleY(0.8f);
}

// ---- input lock -----------------------------------------------------------------

void ActivityFrame::Touch_Method(float t) {
    DisableTouch();
    unschedule(kEnableTouchKey);
    scheduleOnce([this](float) { EnableTouch(); }, t, kEnableTouchKey);
}

void ActivityFrame::EnableTouch() {
    if (_settings.lockScope == LockScope::WholeDispatch)
        getEventDispatcher()->setEnabled(true);
    else if (touchListener)
        touchListener->setEnabled(true);
}

void ActivityFrame::DisableTouch() {
    if (_settings.lockScope == LockScope::WholeDispatch)
        getEventDispatcher()->setEnabled(false);
    else if (touchListener)
        touchListener->setEnabled(false);
}

void ActivityFrame::EnabledKeyBack() {
    if (!keyListener) createKeyListener();
    keyListener->setEnabled(true);
}

void ActivityFrame::DisabledKeyBack() {
    if (keyListener) keyListener->setEnabled(false);
}

// ---- voice and noise ----------------------------------------------------------------

namespace {
// The lines each activity says beyond its opening, praise and closing lines:
// decoded as the scene is set up, so that none waits for its decoding.
const std::vector<std::string>& ownLinesOf(const std::string& activity) {
    static const std::map<std::string, std::vector<std::string>> kLines = {
        {"Phase1_CatCleanView",
         {"use the tweezer to remove those leaves.mp3", "time to brush the hair.mp3",
          "apply the soap.mp3", "time for a shower.mp3", "let's dry him up.mp3",
          "use a cutter to cut the nails.mp3", "use scissor to shape up the hair.mp3",
          "ow kill those germs.mp3"}},
        {"Phase2_CatWaight",
         {"lets measure the height adjust the slider  by pressing stop.mp3",
          "use the wiat machine to check the wait.mp3",
          "check tha temperature useing thermometer.mp3",
          "use the stethoscope to check the heart beat.mp3", "we need to check your eyes.mp3",
          "time for an xray.mp3", "need eye drops.mp3", "ha ha so heavy.mp3"}},
        {"Phase_3",
         {"match the food items with  their shape.mp3",
          "match the food items with  their shadow.mp3", "fantastic.mp3", "welldone.mp3",
          "perfect.mp3", "great.mp3", "thats perfect.mp3", "you are a genious.mp3"}},
        {"View4_Cat",
         {"time for nose check up.mp3", "use the spray to clean the nose.mp3",
          "use the laser to get rid of them.mp3", "use the dropper.mp3",
          "use the cotton bud to clean the nose.mp3", "trim those unwanted hair.mp3",
          "use the twizzer to get rid of bugs.mp3"}},
        {"Phase_5",
         {"to controll the speed press left and right.mp3", "amazing work.mp3", "good going.mp3",
          "ow thats cleaver.mp3"}},
        {"Phase6",
         {"make him jump by tapping on the trampolline.mp3", "wow you are doing fine.mp3"}},
        {"Phase7_DressUp",
         {"its dressup time pick your favourite one.mp3", "choose the one you like.mp3",
          "pick a beautiful dress.mp3", "choose a fancy collar.mp3", "select a suitable hat.mp3",
          "choose some funcky glasses.mp3"}},
    };
    static const std::vector<std::string> kNone;
    auto it = kLines.find(activity);
    return it == kLines.end() ? kNone : it->second;
}
}  // namespace

void ActivityFrame::keepScreenLines() {
    std::vector<std::string> lines = ownLinesOf(_settings.className);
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
    const std::string line = openingLine();
    if (!line.empty()) currentVocal = playVoiceLine(line);
}

void ActivityFrame::stopVocal() {
    if (currentVocal) AudioEngine::shared().stopEffect(currentVocal);
}

void ActivityFrame::playVocal(const std::string& file) {
    stopVocal();
    currentVocal = playVoiceLine(file);
}

bool ActivityFrame::praise() {
    const Praise& rule = _settings.praise;
    if (rule.lines.empty()) return false;
    if (rule.oddGate && random32() % 2 == 0) return false;
    if (rule.coolDown > 0) {
        if (!_praiseTimer) {
            _praiseTimer = Node::create();
            if (!_praiseTimer) return false;
            addChild(_praiseTimer);
        }
        if (_praiseTimer->getNumberOfRunningActions() > 0) return false;
    }
    const std::string& line = rule.lines[random32() % rule.lines.size()];
    if (line.empty()) return false;  // a silent draw: the line now playing goes on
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
    return kitten && kitten->getNumberOfRunningActions() > 0;
}

void ActivityFrame::runBusyWait(const std::string& animation, const std::string& restingLoop) {
    kitten->runAction(
        Sequence::create(DelayTime::create(GetAnimationDuration(kitten, animation)),
                         DelayTime::create(GetAnimationDuration(kitten, restingLoop))));
}

void ActivityFrame::Cat_RandomAnimation() {
    const auto& cases = _settings.idleCases;
    if (!kitten || cases.empty() || isKittenBusy()) return;
    const int r = int(random32() % cases.size()) + 1;
    const IdleCase& c = cases[r - 1];
    if (c.sound) playSound(c.sound);
    for (size_t i = 0; i < c.animations.size(); ++i) {
        if (i == 0)
            kitten->setAnimation(1, c.animations[i], false);
        else
            kitten->addAnimation(1, c.animations[i], false, 0);
    }
    kitten->addAnimation(1, c.restingLoop, true, 0);
    runBusyWait(c.timingAnimation, c.restingLoop);
}

void ActivityFrame::scheduleRandomIdle() {
    schedule([this](float) { Cat_RandomAnimation(); }, _settings.idleInterval, kIdleKey);
}

void ActivityFrame::unscheduleRandomIdle() {
    unschedule(kIdleKey);
}

void ActivityFrame::playReaction(const std::string& animation, const std::string& restingLoop) {
    unscheduleRandomIdle();
    if (kitten) {
        kitten->setAnimation(1, animation, false);
        kitten->addAnimation(1, restingLoop, true, 0);
    }
    scheduleRandomIdle();
}

// ---- tools -------------------------------------------------------------------------------

void ActivityFrame::Touch_End_MovingSprite(Node* sprite, Vec2 home) {
    Touch_Method(0.4f);
    if (_settings.putAwayFlight > 0) {
        sprite->runAction(EaseBackOut::create(MoveTo::create(_settings.putAwayFlight, home)));
        return;
    }
    sprite->runAction(
        Sequence::create(EaseBackOut::create(MoveTo::create(0, home)), MoveTo::create(0, kParked)));
}

void ActivityFrame::burstAt(Vec2 p, float delay) {
    if (particleLayer) particleLayer->ResetParticle(false, p, delay);
}

// ---- back key and ending -------------------------------------------------------------

void ActivityFrame::onKeyReleased(KeyCode key) {
    if (key != KeyCode::BACK) return;
    if (checkList && checkList->isPopupOpen()) {
        // Only once it has finished opening or closing.
        if (checkList->popupBackground->getNumberOfRunningActions() == 0)
            checkList->closeCheckListPopup();
        return;
    }
    if (closeOwnPopupOnBack()) return;
    leaveToMap();
}

bool ActivityFrame::leaveToMap() {
    const Leaving& how = _settings.leaving;
    // The map first: without one the activity stays as it is.
    if (!goToScene(routes::mapScene(), how.fade, "The activity map")) return false;
    if (how.removeAllListeners) {
        // Every listener of the game hangs on this scene; the new map's are spared.
        Node* scene = this;
        while (scene->getParent()) scene = scene->getParent();
        getEventDispatcher()->removeEventListenersForTarget(scene, true);
    }
    DisableTouch();
    DisabledKeyBack();
    if (how.stopActions) stopAllActions();
    AudioEngine::shared().stopAllEffects();
    return true;
}

void ActivityFrame::update(float dt) {
    everyFrame(dt);
    if (!finished && allTasksDone()) finishActivity();
}

void ActivityFrame::finishActivity() {
    if (finished) return;
    finished = true;
    // The ending is the way out: a back key now would make a second map.
    DisabledKeyBack();
    const Ending& how = _settings.ending;
    if (how.unscheduleAll) unscheduleAllCallbacks();
    if (how.stopAllEffects) AudioEngine::shared().stopAllEffects();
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
        if (goToScene(routes::mapScene(), fade, "The activity map")) return;
        // No map: the child gets input back and can leave by the back key.
        getEventDispatcher()->setEnabled(true);
        EnabledKeyBack();
    };
    if (how.delay > 0)
        scheduleOnce(toMap, how.delay, kEndingKey);
    else
        toMap(0);
}

void ActivityFrame::endingBurst() {
    const Ending& how = _settings.ending;
    if (how.burst && particleLayer) particleLayer->ResetParticle(true, how.burstPosition, 0);
    endingShown();
}

// ---- pause panel ------------------------------------------------------------------------

void ActivityFrame::hidePausePanel() {
    if (settingPanel) settingPanel->Hide_UI();
}

void ActivityFrame::showPausePanel() {
    if (settingPanel) settingPanel->Show_UI();
}

void ActivityFrame::setOwnPopupOpen(bool open) {
    if (settingPanel) settingPanel->setTag(open ? kOpenPopupTag : 0);
}

// ---- geometry ------------------------------------------------------------------------------

Rect ActivityFrame::boxInLayer(const Node* node) const {
    const Size s = node->getContentSize();
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height),
                             Vec2(s.width, s.height)};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = convertToNodeSpace(node->convertToWorldSpace(corners[i]));
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    const Rect box(minX, minY, maxX - minX, maxY - minY);
    markBox(box, false);
    return box;
}

bool ActivityFrame::overlaps(const Node* a, const Node* b) const {
    const Rect carried = boxInLayer(a);
    markBox(carried, true);
    return carried.intersectsRect(boxInLayer(b));
}

bool ActivityFrame::containsTouch(const Node* node) const {
    const Rect box = boxInLayer(node);
    markHitSpot(lastTouchPoint);
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(lastTouchPoint);
}

HitAreaOverlay* ActivityFrame::hitAreas() const {
    if (!HitAreaOverlay::enabled()) return nullptr;
    if (!_hitAreas) {
        _hitAreas = HitAreaOverlay::create();
        if (_hitAreas) const_cast<ActivityFrame*>(this)->addChild(_hitAreas);
    }
    return _hitAreas;
}

void ActivityFrame::markBox(const Rect& box, bool carried) const {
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
    if (auto* p = dynamic_cast<ParticleSystem*>(emitter)) p->resetSystem();
}

void ActivityFrame::stopParticle(Node* emitter) {
    if (auto* p = dynamic_cast<ParticleSystem*>(emitter)) p->stopSystem();
}

// ---- touches -----------------------------------------------------------------------------------

bool ActivityFrame::onTouchBegan(Touch* touch, Event*) {
    if (HitAreaOverlay* overlay = hitAreas()) overlay->clear();
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
    return touchBegan();
}

void ActivityFrame::onTouchMoved(Touch* touch, Event*) {
    if (HitAreaOverlay* overlay = hitAreas()) overlay->clear();
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
    touchMoved();
}

void ActivityFrame::onTouchEnded(Touch* touch, Event*) {
    if (HitAreaOverlay* overlay = hitAreas()) overlay->clear();
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
    showPausePanel();
    touchEnded();
}
