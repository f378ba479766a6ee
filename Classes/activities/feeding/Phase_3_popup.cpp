// The food-matching popup: the chosen food's outline with four shadows on it
// and its four pieces in a row below. Each piece goes onto its own shadow;
// with all four in place the food is served on the plate.
#include <cmath>
#include <cstdio>
#include <string>

#include "Phase_3.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/LocalZOrderAction.h"

using namespace ww;

namespace {
// Where each food's four shadows lie on its outline (popup points).
const Vec2 kShadowSpots[Phase_3::kFoodCount][Phase_3::kPieceCount] = {
    {{396.95f, 564.83f}, {274.15f, 461}, {529.73f, 436.04f}, {402.94f, 368.15f}},
    {{316.08f, 451.02f}, {221.24f, 438.04f}, {441.88f, 482.96f}, {486.8f, 404.09f}},
    {{380.98f, 510.92f}, {273.16f, 507.92f}, {209.26f, 401.1f}, {412.93f, 380.13f}},
    {{498.78f, 458}, {414.92f, 508.92f}, {226.23f, 470.98f}, {354.02f, 373.14f}},
    {{484.81f, 462}, {362.01f, 353.19f}, {362.01f, 388.12f}, {357.02f, 473.98f}},
};

// How far above the plate's top edge each food's layers hang.
const float kPlateDrop[Phase_3::kFoodCount] = {70, 0, 10, 0, -10};

// A file name numbered by food and by piece or layer.
std::string getFormatedString2(const char* format, int a, int b) {
    // A name longer than 127 characters is cut short, not written past the buffer.
    char name[128];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Centres are 160 apart at one height: 140, 300, 460 and 620 for i = 0 to 3.
Vec2 pieceRowSpot(int i) {
    return Vec2(140.0f + 160.0f * i, 118);
}
}  // namespace

void Phase_3::createPopup() {
    const Size win = Director::getInstance()->getWinSize();
    // Depth 20 draws it over the panel and arrow at 5 and the menu button at 19.
    popup = createSprite(this, "P3_Popup.png", Vec2(win.width / 2, win.height / 2 - 30), 20);
    popup->setScale(0);
    const Size s = popup->getContentSize();
    popupBackground = createSprite(popup, "PopUp_Bg.png", Vec2(s.width / 2, s.height / 2), -1);
    popupClose = createSprite(popup, "P3_PopupClose.png", Vec2(s.width - 55, s.height - 5));
    for (int i = 0; i < kPieceCount; ++i)
        pieces[i] = createSprite(popup, "P3_Popup_panel_1_1.png", pieceRowSpot(i));
    for (int i = 0; i < kPieceCount; ++i)
        shadows[i] = createSprite(popup, "P3_Popup_useItemShadow_1_1.png", pieceRowSpot(i), 1);
    shadows[kPieceCount] =
        createSprite(popup, "P3_Popup_useItem_1_0.png", Vec2(s.width / 2, s.height / 2 + 10));
}

// Takes a food numbered from 1 to 5, as in the file names; the shadow table counts from 0, so food
// 3 reads row 2 and its first shadow goes to (380.98, 510.92).
void Phase_3::openPopup(int food) {
    // Scaled away rather than removed; closePopup brings it back to 1.
    if (checkList) checkList->setScale(0);
    playVocal(random32() % 2 ? "match the food items with  their shape.mp3"
                             : "match the food items with  their shadow.mp3");
    popupFood = food;
    popupOpened(popup, [this] { closePopup(false); });
    // Every opening starts afresh, whatever a popup closed half-done left.
    for (int i = 0; i < kPieceCount; ++i) {
        // Stopped before anything is set, or a leftover move home or wiggle would go on changing
        // the position and scale given below.
        pieces[i]->stopAllActions();
        pieces[i]->setScale(1);
        pieces[i]->setPosition(pieceRowSpot(i));
        pieces[i]->setLocalZOrder(1);
        pieces[i]->setTexture(getFormatedString2("P3_Popup_panel_%d_%d.png", food, i + 1));
        // Full opacity is the mark of a piece not yet placed: popupTouchBegan, popupTouchEnded and
        // nextStep all read it.
        pieces[i]->setOpacity(255);
        shadows[i]->stopAllActions();
        shadows[i]->setScale(1);
        shadows[i]->setTexture(getFormatedString2("P3_Popup_useItemShadow_%d_%d.png", food, i + 1));
        shadows[i]->setPosition(kShadowSpots[food - 1][i]);
    }
    shadows[kPieceCount]->setTexture(getFormatedString("P3_Popup_useItem_%d_0.png", food));
    Touch_Method(1);
    playSound("pop up Window open.mp3");
    popup->stopAllActions();
    // nextStep gives no hint until the scale is exactly 1, so the hand waits out this half second.
    popup->runAction(ScaleTo::create(0.5f, 1.0f));
    draggedPiece = -1;
}

// Both ways out come through here. Unsolved, the plate and mealPending are left alone, so the
// child can take a food from the panel again; solved, the food is laid on the plate layer by
// layer.
void Phase_3::closePopup(bool solved) {
    if (checkList) checkList->setScale(1);
    popupClosed();
    Touch_Method(1);
    if (solved) {
        arrow->setPosition(plate()->getPosition());
        playVocal("you are a genious.mp3");
        Touch_Method(1.5f);
        servedFood = popupFood;
        // From here touchBegan takes no panel food, until evaluateMeal clears this.
        mealPending = true;
        Sprite* p = plate();
        p->setScale(0);
        // The 0.6 s wait outlasts the popup's 0.5 s shrinking. touchBegan needs a scale of exactly
        // 1, so the plate can be picked up only after about 1.1 s.
        p->runAction(Sequence::create(DelayTime::create(0.6f), ScaleTo::create(0.5f, 1.0f)));
        const int n = layerCount(servedFood);
        // Layers are anchored at their top edge, so this is where their tops hang: 70 above the
        // plate's height for food 1, 10 below it for food 5. deliverPlate reads it back to bring
        // the food's top to her mouth.
        const float y = p->getContentSize().height + kPlateDrop[servedFood - 1];
        // All six are hidden first, because the last food may have had more layers. Layer i shows
        // picture i - 1: food 2 uses pictures 0 to 5, the others 0 to 4 with layer 6 left at scale
        // 0.
        for (int i = 1; i <= kPlateLayers; ++i) {
            Sprite* layer = plateGroup[i];
            layer->stopAllActions();
            layer->setScale(0);
            layer->setPositionY(y);
            if (i <= n) {
                layer->setScale(1);
                layer->setTexture(getFormatedString2("P3_Plate_Item_%d_%d.png", servedFood, i - 1));
            }
        }
    }
    playSound("pop up Window close.mp3");
    popup->stopAllActions();
    popup->runAction(ScaleTo::create(0.5f, 0));
    draggedPiece = -1;
}

// ---- the popup's touches ------------------------------------------------------------------

void Phase_3::popupTouchBegan() {
    // Through world space into the popup's own points, the ones its pieces and close button are
    // placed in.
    const Vec2 p = popup->convertToNodeSpace(convertToWorldSpace(lastTouchPoint));
    if (popupClose->getBoundingBox().containsPoint(p)) {
        TapSound();
        closePopup(false);
        return;
    }
    if (draggedPiece != -1) return;
    for (int i = 0; i < kPieceCount; ++i) {
        Sprite* piece = pieces[i];
        // A placed piece still goes back to its row spot unseen, so without the opacity test it
        // could be picked up again.
        if (piece->getOpacity() != 255 || !piece->getBoundingBox().containsPoint(p)) continue;
        TapButtonSound();
        draggedPiece = i;
        pieceHome = piece->getPosition();
        piece->setLocalZOrder(5);
        // Squeezes width and height in turn, 1.2 s a round, until popupTouchEnded stops it.
        piece->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.3f, 1.0f, 0.9f), ScaleTo::create(0.3f, 0.9f, 0.9f),
            ScaleTo::create(0.3f, 0.9f, 1.0f), ScaleTo::create(0.3f, 1.0f, 1.0f))));
        break;  // the row's pieces never overlap
    }
}

// touchMoved calls this only while draggedPiece is a real index.
void Phase_3::popupTouchMoved() {
    hideUI();
    Sprite* piece = pieces[draggedPiece];
    piece->setPosition(popup->convertToNodeSpace(convertToWorldSpace(lastTouchPoint)));
    // Only the piece's own shadow takes it, within 25 on both axes.
    const Vec2 s = shadows[draggedPiece]->getPosition();
    const Vec2 at = piece->getPosition();
    markHitBox(Rect(lastTouchPoint.x - 25, lastTouchPoint.y - 25, 50, 50));
    markHitSpot(convertToNodeSpace(popup->convertToWorldSpace(s)));
    // With the shadow at (396.95, 564.83) and the piece at (415, 545) the gaps are 18.05 and
    // 19.83, so it is placed. placePiece clears draggedPiece, so later moves of the same touch do
    // nothing.
    if (std::fabs(s.x - at.x) <= 25 && std::fabs(s.y - at.y) <= 25) placePiece(draggedPiece);
}

// The dragged piece vanishes and a copy of the finished picture drops onto the shadow from 100
// above, turning five times; the shadow then takes on that picture for good.
void Phase_3::placePiece(int i) {
    playSound("Object Put in shadow.mp3");
    aprVocal();
    const Vec2 s = shadows[i]->getPosition();
    const std::string filled = getFormatedString2("P3_Popup_useItem_%d_%d.png", popupFood, i + 1);
    Sprite* flourish = createSprite(popup, filled, Vec2(s.x, s.y + 100), 10);
    flourish->runAction(Sequence::create(
        Spawn::create(JumpBy::create(0.5f, Vec2(0, -100), 0, 1), RotateBy::create(0.5f, 1800)),
        RemoveSelf::create()));
    burstAt(convertToNodeSpace(popup->convertToWorldSpace(s)), 0.5f);
    // Waits for the copy to land at 0.5 s before changing the picture, then swells from 0.95 to
    // full size, done at 0.7 s.
    shadows[i]->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0, 0.95f),
                                           ImageChangeAction::create(filled),
                                           ScaleTo::create(0.2f, 1.0f)));
    // Must come before popupTouchEnded, which tells a placed piece from a dropped one by its
    // opacity.
    pieces[i]->setOpacity(0);
    popupTouchEnded();
}

// Ends a drag either way, let go or placed, then checks whether all four pieces are in.
void Phase_3::popupTouchEnded() {
    showUI();
    Touch_Method(0.5f);
    Sprite* piece = pieces[draggedPiece];
    // The wiggle never ends by itself and may stop at 0.9, hence the scale reset after it.
    piece->stopAllActions();
    piece->setScale(1);
    // The piece keeps its raised depth until it is home, so it glides over the others.
    piece->runAction(
        Sequence::create(MoveTo::create(0.45f, pieceHome), LocalZOrderAction::create(1)));
    if (piece->getOpacity() == 255) playSound("Tool back.mp3");
    draggedPiece = -1;
    for (Sprite* p : pieces)
        if (p->getOpacity() == 255) return;
    Touch_Method(1);
    // The 0.7 s lets the last shadow finish filling in. pieces[0] only carries the timer; it is
    // started after the stopAllActions above, which would cancel it if piece 0 was the last one
    // placed.
    pieces[0]->runAction(
        Sequence::create(DelayTime::create(0.7f), CallFunc::create([this] { closePopup(true); })));
}
