/*
 * Builds a checklist sheet at scale 0, then grows or shrinks it as the icon and the close button
 * are tapped. createCheckListPopup has to run first: until then opening and closing return at
 * once, and item numbers are refused because itemCount is 0. A tick carries two states, visible
 * for a finished task and opacity for what the player sees, so setTickMarkOnTool records the task
 * and openCheckListPopup brings the mark up. The layer's tag tells the touch code whether the
 * sheet is open.
 */
#include "toolkit/CheckList.h"

#include <cstdio>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/TouchListener.h"

using namespace ww;

namespace {
// Check box places on the sheet: left column then right, top to bottom.
constexpr Vec2 kCheckBoxSlots[CheckList::kMaxItems] = {
    {225.2f, 668.71f}, {476.78f, 668.71f}, {225.2f, 527.94f}, {476.78f, 527.94f},
    {225.2f, 386.17f}, {476.78f, 386.17f}, {225.2f, 245.71f}};
// One key for every unlock timer, so that Touch_Method can find and drop the one still pending.
const char* const kTouchEnableKey = "CheckListTouchEnable";

// Global z-orders, so the popup covers the whole scene.
constexpr float kPanelZ = 10, kCheckBoxZ = 11, kTopZ = 12;

bool boxHit(const Rect& box, Vec2 p) {
    // A node shrunk to nothing (the icon while the popup is open) is not a target.
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
}
}  // namespace

CheckList* CheckList::create() {
    return makeAutoreleased<CheckList>();
}

bool CheckList::init() {
    if (!Layer::init()) return false;
    touchListener = addTouchListener(this, &CheckList::onTouchBegan, &CheckList::onTouchMoved,
                                     &CheckList::onTouchEnded);
    touchListener->setSwallowTouches(false);
    touchListener->setEnabled(true);
    return true;
}

void CheckList::createCheckListPopup(int n, Vec2 iconPosition) {
    // A count outside 0 to kMaxItems is clamped: 9 gives 7 items and -2 gives none. Beyond 7 the
    // slot table would be read past its end.
    if (n < 0) n = 0;
    if (n > kMaxItems) {
        log("CheckList: %d items asked, the sheet has room for %d", n, kMaxItems);
        n = kMaxItems;
    }
    itemCount = n;

    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);

    popupBackground = createSprite(this, "Complete_PopupBg.png", centre);
    popupBackground->setScale(0);
    popupBackground->setGlobalZOrder(kPanelZ);

    panel = createSprite(this, "CL_panel.png", centre);
    panel->setScale(0);
    panel->setGlobalZOrder(kPanelZ);

    const Size sheet = panel->getContentSize();
    closeButton = createSprite(panel, "CL_close.png", sheet.width - 60, sheet.height - 80);
    closeButton->setGlobalZOrder(kTopZ);

    icon = createSprite(this, "CL_Icon.png", iconPosition);
    icon->setScale(POSX, POSY);

    for (int i = 0; i < n; ++i) {
        const Vec2 box = kCheckBoxSlots[i];
        char file[64];
        std::snprintf(file, sizeof file, "P%d_checkListTool_%d.png", whichLevel, i + 1);
        // Tool, box and tick are children of the sheet, so they grow with it. For slot 0 the tool
        // sits at x 161.2, the box at 225.2 and the tick at 285.2.
        toolImages[i] = createSprite(panel, file, box.x - 64, box.y);
        toolImages[i]->setGlobalZOrder(kTopZ);
        checkBoxes[i] = createSprite(panel, "CL_checkBox.png", box);
        checkBoxes[i]->setGlobalZOrder(kCheckBoxZ);
        ticks[i] = createSprite(panel, "CL_tick.png", box.x + 60, box.y - 10);
        ticks[i]->setGlobalZOrder(kTopZ);
        ticks[i]->setVisible(false);
        ticks[i]->setOpacity(0);
    }
}

void CheckList::openCheckListPopup() {
    if (!panel) return;
    openCounter = 0;
    setTag(kOpenTag);
    playSound("pop up Window open.mp3");
    popupBackground->runAction(ScaleTo::create(0.3f, 1.0f));
    panel->runAction(ScaleTo::create(0.3f, 1.0f));

    int k = 0;
    for (int i = 0; i < itemCount; ++i) {
        Sprite* tick = ticks[i];
        tick->setOpacity(0);
        if (!tick->isVisible()) continue;
        tick->runAction(
            Sequence::create(DelayTime::create(0.5f + 0.1f * k), CallFunc::create([this, tick] {
                                 playSound("Right tick mark.mp3");
                                 tick->setOpacity(255);
                             })));
        ++k;
        // k has already grown here, so the first tick shows at 0.5 s with input due back at 0.7 s,
        // the second at 0.6 s and 0.8 s. Each call replaces the previous timer, which keeps input
        // locked until 0.2 s after the last tick.
        Touch_Method(0.6f + 0.1f * k);
    }
}

void CheckList::closeCheckListPopup() {
    if (!panel) return;
    Touch_Method(0.5f);
    setTag(kClosedTag);
    scheduleOnce([](float) { demoClass::setMultiTouchOn(true); }, 0.1f, "CheckListMultiTouchOn");
    playSound("pop up Window close.mp3");
    popupBackground->runAction(ScaleTo::create(0.3f, 0.0f));
    panel->runAction(ScaleTo::create(0.3f, 0.0f));
    icon->runAction(ScaleTo::create(0.2f, 1.0f));
}

void CheckList::setTickMarkOnTool(int n) {
    if (n < 1 || n > itemCount) {
        log("CheckList: no item %d to tick", n);
        return;
    }
    Sprite* tick = ticks[n - 1];
    // A task already ticked gives no second burst, shake or input lock.
    if (tick->isVisible()) return;
    Touch_Method(1.0f);
    tick->setVisible(true);

    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, 1000);
    burst->ResetParticle(false, icon->getPosition(), 0.0f);

    playSound("Chack List Shake.mp3");
    // The turns of -5, 10 and -5 degrees add up to 0, so the icon ends at the angle it started
    // from. Two rounds take 0.8 s, inside the 1 s lock taken above.
    auto* wobble = Sequence::create(RotateBy::create(0.1f, -5), RotateBy::create(0.2f, 10),
                                    RotateBy::create(0.1f, -5));
    icon->runAction(Repeat::create(wobble, 2));
}

void CheckList::changeItem(int i, const std::string& file) {
    if (i < 0 || i >= itemCount) {
        log("CheckList: no item %d to change", i);
        return;
    }
    toolImages[i]->setTexture(file);
}

void CheckList::playSFX(const std::string& file) {
    playSound(file);
}

void CheckList::Touch_Method(float t) {
    Touch_Disable();
    unschedule(kTouchEnableKey);
    scheduleOnce([this](float) { Touch_Enable(); }, t, kTouchEnableKey);
}

void CheckList::Touch_Enable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void CheckList::Touch_Disable() {
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
}

// Also true while the sheet is still growing or shrinking, and false before the popup is built.
bool CheckList::isPopupOpen() const {
    return popupBackground && popupBackground->getScaleX() != 0.0f;
}

bool CheckList::onTouchBegan(Touch* touch, Event*) {
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
    if (!panel) return true;

    if (boxHit(icon->getBoundingBox(), lastTouchPoint)) {
        TapButtonSound();
        Touch_Method(0.5f);
        icon->runAction(ScaleTo::create(0.2f, 0.0f));
        openCheckListPopup();
    }

    // The close button only answers once the sheet has grown from nothing:
    // at scale 0 it has no place on the screen.
    if (getTag() == kOpenTag && panel->getScaleX() != 0.0f && panel->getScaleY() != 0.0f) {
        // The close button's box is in the sheet's coordinates, so the point goes from this layer
        // to the world and then into the sheet.
        const Vec2 inPanel = panel->convertToNodeSpace(convertToWorldSpace(lastTouchPoint));
        if (boxHit(closeButton->getBoundingBox(), inPanel)) {
            TapSound();
            // The button's bounce takes 0.2 s, then closeCheckListPopup starts a fresh 0.5 s lock,
            // so input returns about 0.7 s after the tap.
            Touch_Method(0.5f);
            closeButton->runAction(
                Sequence::create(ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f),
                                 CallFunc::create([this] { closeCheckListPopup(); })));
        }
    }
    return true;
}

void CheckList::onTouchMoved(Touch* touch, Event*) {
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
}

void CheckList::onTouchEnded(Touch* touch, Event*) {
    lastTouchPoint = convertToNodeSpace(touch->getLocation());
    openCounter += 1;
    log("CheckList touches since opening: %.0f", openCounter);
}
