/*
 * Turns a tap on the menu button into the way back to the map. onTouchBegan does the work: it
 * locks out further touches, halts the owner, plays the sound and the button's pop, and leaves
 * CallLevel to a timer. The listener's enabled flag is the lock, and CallLevel lifts it only when
 * there was nowhere to go.
 */
#include "toolkit/SettingPanel.h"

#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/input/event_listener.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/TouchListener.h"

using namespace ww;

SettingPanel* SettingPanel::create() {
    return makeAutoreleased<SettingPanel>();
}

bool SettingPanel::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics::sendScreen("Whiskerwell : SettingPanel");
    demoClass::ZentroPromotion_ShowHomeScreenPopup(false);
    demoClass::ZentroPromotion_HideMoreButton();

    _menuButton = createSprite(this, "Setting_Menu.png", 57, 968, 0);

    _touchListener = addTouchListener(this, &SettingPanel::onTouchBegan,
                                      &SettingPanel::onTouchMoved, &SettingPanel::onTouchEnded);
    // Acts on the dispatcher itself, so it is not limited to this panel's listener.
    getEventDispatcher()->setEnabled(true);
    return true;
}

void SettingPanel::Hide_UI() {
    _menuButton->setVisible(false);
}

void SettingPanel::Show_UI() {
    _menuButton->setVisible(true);
}

void SettingPanel::CallLevel() {
    const bool gone = _wayOut ? _wayOut() : goToScene(routes::mapScene(), 1.0f, "The activity map");
    // No map: the button can be tried again.
    if (!gone) _touchListener->setEnabled(true);
}

bool SettingPanel::onTouchBegan(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
    Node* owner = getParent();
    // The checklist popup is open over the activity: leave the touch to it.
    if (owner && owner->getChildByTag(kPopupTag)) return false;
    // A touch beside the button is still claimed, so its moves and its end come here too.
    if (!_menuButton->getBoundingBox().containsPoint(_touchPoint)) return true;

    // Must come before the button's own sound below, which it would cut off.
    AudioEngine::shared().stopAllEffects();
    _touchListener->setEnabled(false);
    // The activity freezes where it is: nothing of its own runs on, while its
    // sprites and skeletons keep moving.
    if (owner) {
        owner->stopAllActions();
        owner->unscheduleAllCallbacks();
    }
    playSound("Other button.mp3");
    _menuButton->runAction(
        Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.2f, 1.0f)));
    demoClass::ZentroPromotion_HideMoreButton();
    // Scheduled on the panel, as the owner's timers have just been cleared. The wait of 0.5 lets
    // the pop finish, which takes 0.2 + 0.2 = 0.4.
    scheduleOnce([this](float) { CallLevel(); }, 0.5f, "CallLevel");
    return true;
}

void SettingPanel::onTouchMoved(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}

void SettingPanel::onTouchEnded(Touch* touch, Event*) {
    _touchPoint = convertToNodeSpace(touch->getLocation());
}
