// The nose close-up: the laser carried onto a germ patch opens it; the
// child holds the laser at the bottom and sweeps its beam over the four
// spots. All four hit clears the patch; closing early keeps it, and the
// next opening starts the four spots anew.
#include "activities/nose/View4_Cat.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/SoundAction.h"

using namespace ww;

namespace {
const Vec2 kSpotPositions[View4_Cat::kSpotCount + 1] = {
    {}, {305, 587}, {457, 592}, {444, 391}, {281, 420}};
// Where the laser waits at the bottom of the close-up.
Vec2 laserRest() {
    return design(410, -360);
}
}  // namespace

void View4_Cat::Leftnose() {
    const Size win = Director::getInstance()->getWinSize();
    bigNose = createSprite(popup, "Big_nose.png", Vec2(win.width / 2, win.height / 2), 4);
    for (int s = 1; s <= kSpotCount; ++s) {
        spots[s] = createSprite(popup, getFormatedString("Minigame_injary%d.png", s),
                                design(kSpotPositions[s].x, kSpotPositions[s].y), 4);
        spots[s]->setScale(0);
    }
    laserInHand = createSprite(popup, "Tool_Use3.png", laserRest(), 4);
    laserInHand->setScale(0);
    beam = createSprite(laserInHand, "Layer-2.png", Vec2(5, 1080), -1);
    beam->setRotation(331.08f);
    beam->setVisible(false);
}

void View4_Cat::stopLaserNoise() {
    if (laserNoise) AudioEngine::shared().stopEffect(laserNoise);
}

void View4_Cat::openPopup(int side) {
    // The pause button goes while the close-up is open.
    hidePausePanel();
    popupOpened(popup, [this] { closePopup(false); });
    if (settingPanel) settingPanel->menuButton()->setScale(0);
    dimmer->setVisible(true);
    popupSide = side;
    for (int k = 1; k <= 2; ++k)
        if (HintAnimation* h = hint(k)) h->HideArrowHint();
    popup->runAction(ScaleTo::create(0.5f, 1));
    for (int s = 1; s <= kSpotCount; ++s) {
        spots[s]->stopAllActions();
        spots[s]->setScale(1);
        spotHit[s] = 0;
    }
    laserInHand->stopAllActions();
    laserInHand->setPosition(laserRest());
    laserInHand->setScale(1);
    tool(Laser)->setScale(0);
    shadow(Laser)->setScale(0);
}

// The laser comes back to the bar unless the bar shows the other page.
static void laserBackToBar(View4_Cat* v) {
    if (v->toolPanel.pager.page == 2) return;
    for (Sprite* s : {v->tool(View4_Cat::Laser), v->shadow(View4_Cat::Laser)})
        s->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.5f, 1)));
}

void View4_Cat::closePopup(bool tapSound) {
    showPausePanel();
    popupClosed();
    if (settingPanel) settingPanel->menuButton()->setScale(1);
    lockFor(1.0f);
    popup->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.5f, 0)));
    dimmer->setVisible(false);
    stopLaserNoise();
    if (tapSound) TapSound();
    laserBackToBar(this);
    laserInHand->setScale(0);
}

void View4_Cat::laserMoved() {
    const Vec2 p = lastTouchPoint;
    if (p.y < POSY * 700) {
        // The laser is in the close-up, so its place is given in the close-up.
        laserInHand->setPosition(
            popup->convertToNodeSpace(convertToWorldSpace(Vec2(p.x, p.y - POSY * 500))));
        laserProbe->setPosition(p.x - POSX * 65, p.y + POSY * 90);
    }
    const Rect probe = boxInLayer(laserProbe);
    for (int s = 1; s <= kSpotCount; ++s) {
        const Vec2 spot = convertToNodeSpace(popup->convertToWorldSpace(spots[s]->getPosition()));
        markHitSpot(spot);
        if (spotHit[s] || spots[s]->getScale() != 1 || !probe.containsPoint(spot)) continue;
        log("spot %d hit", s);
        spotHit[s] = 1;
        spots[s]->runAction(ScaleTo::create(0.5f, 0));
        runAction(Sequence::create(DelayTime::create(0.5f),
                                   SoundAction::create("Thorn pick.mp3", 0.26f, 0)));
        return;
    }
    for (int s = 1; s <= kSpotCount; ++s)
        if (!spotHit[s]) return;
    finishPopup();
}

void View4_Cat::finishPopup() {
    popup->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.5f, 0)));
    laserBackToBar(this);
    hidePausePanel();
    popupClosed();
    if (settingPanel) settingPanel->menuButton()->setScale(1);
    dimmer->setVisible(false);
    laserFiring = false;
    beam->stopAllActions();
    beam->setVisible(false);
    patches[popupSide]->setScale(0);
    laserInHand->stopAllActions();
    laserInHand->setScale(0);
    laserInHand->setPosition(laserRest());
    stopLaserNoise();
    // The step is done once both patches are gone, whichever came first.
    if (patches[LeftSide]->getScale() == 0 && patches[RightSide]->getScale() == 0) {
        showPausePanel();
        stepDone[Laser] = 1;
        tick(Laser);
        tool(Laser)->setOpacity(kDimmed);
    }
}
