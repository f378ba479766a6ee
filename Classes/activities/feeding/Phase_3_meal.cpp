// The kitchen's touches: paging the panel, dragging a food onto the plate
// spot, carrying the plate to the kitten's mouth, the meal bite by bite and
// her verdict; three right foods end the feeding.
#include <algorithm>
#include <cmath>

#include "Phase_3.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/ImageChangeAction.h"
#include "toolkit/LocalZOrderAction.h"

using namespace ww;

namespace {
// Where the arrow points while the plate is carried: next to her mouth.
Vec2 mouthHint() {
    return design(466.86f, 616.83f);
}

}  // namespace

// ---- touch began ------------------------------------------------------------------------

bool Phase_3::touchBegan() {
    if (getChildByTag(kOpenPopupTag)) return false;  // the checklist is open
    if (isPopupOpen()) {
        popupTouchBegan();
        return true;
    }
    Sprite* p = plate();
    if (p->getBoundingBox().containsPoint(lastTouchPoint) && p->getScaleX() == 1.0f) {
        TapButtonSound();
        p->setLocalZOrder(10);
        p->setTag(kBusyTag);
    }

    const Vec2 inP = panel->convertToNodeSpace(convertToWorldSpace(lastTouchPoint));
    if (pager.touch()) {
        // The page turned: no food is taken with the same touch.
    } else if (selectedPanelItem == -1 && !mealPending) {
        for (int i = 0; i < kFoodCount; ++i) {
            Sprite* food = panelItems[i];
            if (food->getScale() > 0.5f && food->getBoundingBox().containsPoint(inP)) {
                TapButtonSound();
                selectedPanelItem = i;
                food->setLocalZOrder(2);
                break;
            }
        }
    }

    if (menuButton->getBoundingBox().containsPoint(lastTouchPoint) && menuButton->isVisible() &&
        menuButton->getOpacity() == 255) {
        TapSound();
        Touch_Method(10);
        menuButton->runAction(Sequence::create(ScaleTo::create(0.3f, 0.95f),
                                               ScaleTo::create(0.3f, 1.0f),
                                               CallFunc::create([this] { UINevigate(1); })));
    }
    return true;
}

// ---- touch moved ------------------------------------------------------------------------

void Phase_3::touchMoved() {
    Sprite* p = plate();
    if (p->getTag() == kBusyTag) {
        p->setPosition(lastTouchPoint);
        p->setTexture("P3_Plate_Served_1.png");
        arrow->setPosition(mouthHint());
        const Vec2 m = mouthPoint();
        const Vec2 at = p->getPosition();
        // Her mouth within 25 of the plate's middle and up to 50 above it.
        markHitBox(Rect(at.x - 25, at.y, 50, 50));
        markHitSpot(m);
        if (std::fabs(m.x - at.x) <= 25 && m.y >= at.y && m.y <= at.y + 50) deliverPlate();
    }
    if (selectedPanelItem != -1) {
        hideUI();
        arrow->setPosition(plateSpot());
        Sprite* food = panelItems[selectedPanelItem];
        food->setPosition(panel->convertToNodeSpace(convertToWorldSpace(lastTouchPoint)));
        food->setTexture(getFormatedString("P3_Panel_Item_%d_NoShadow.png", selectedPanelItem + 1));
        const Vec2 spot = panel->convertToNodeSpace(convertToWorldSpace(plateSpot()));
        const Vec2 f = food->getPosition();
        markHitBox(Rect(lastTouchPoint.x - 50, lastTouchPoint.y - 50, 100, 100));
        markHitSpot(plateSpot());
        if (std::fabs(spot.x - f.x) <= 50 && std::fabs(spot.y - f.y) <= 50) {
            const int chosen = selectedPanelItem;
            panelTouchEnded();
            openPopup(chosen + 1);
        }
        return;
    }
    if (draggedPiece != -1) popupTouchMoved();
}

// ---- touch ended ------------------------------------------------------------------------

void Phase_3::touchEnded() {
    if (plate()->getTag() == kBusyTag) plateTouchEnded();
    if (selectedPanelItem != -1) {
        playSound("Tool back.mp3");  // dropped short of the plate spot
        panelTouchEnded();
    }
    if (draggedPiece != -1) popupTouchEnded();
    log("pos[%d]=Vec2(POSX*%.2f,POSY*%.2f);", touchLogCount++, lastTouchPoint.x / POSX,
        lastTouchPoint.y / POSY);
}

void Phase_3::plateTouchEnded() {
    Sprite* p = plate();
    p->setTag(kFreeTag);
    playSound("Tool back.mp3");
    p->setLocalZOrder(3);
    p->runAction(Sequence::create(MoveTo::create(0.45f, plateSpot()), CallFunc::create([this] {
                                      plate()->setTexture("P3_Plate_Served.png");
                                      arrow->setPosition(plate()->getPosition());
                                  })));
}

// Puts the food back in its slot; the caller says whether it was dropped.
void Phase_3::panelTouchEnded() {
    const int i = selectedPanelItem;
    arrow->setPosition(kParked);
    showUI();
    Touch_Method(0.5f);
    Sprite* food = panelItems[i];
    food->runAction(Sequence::create(
        MoveTo::create(0.45f, panelSlot(i)), LocalZOrderAction::create(1),
        ImageChangeAction::create(getFormatedString("P3_Panel_Item_%d.png", i + 1))));
    selectedPanelItem = -1;
}

// ---- the meal ---------------------------------------------------------------------------

void Phase_3::deliverPlate() {
    Sprite* p = plate();
    arrow->setPosition(kParked);
    p->setTag(kFreeTag);
    p->setScale(0.99f);  // marks it as being eaten: it cannot be picked up
    // The top of the food goes to her mouth.
    const Vec2 m = mouthPoint();
    const float h = p->getContentSize().height;
    const float layerY = plateGroup[1]->getPositionY();
    p->setPosition(Vec2(m.x, m.y - h / 2 - (layerY - h)));

    // The eating loop lasts as long as her "Eat" (never less than a frame, so
    // a skeleton without it cannot spin the loop on the spot).
    const float eat = std::max(GetAnimationDuration(kitten, "Eat"), 1.0f / 60);
    p->runAction(Repeat::create(
        Sequence::create(CallFunc::create([this] { setCahrAnimation("Eat", "Cat_Eat.mp3"); }),
                         DelayTime::create(eat)),
        4294967295u));

    const int n = layerCount(servedFood);
    for (int i = 2; i <= kPlateLayers; ++i) {
        FiniteTimeAction* last = nullptr;
        if (i == n) last = CallFunc::create([this] { evaluateMeal(); });
        plateGroup[i]->runAction(
            last ? Sequence::create(DelayTime::create(float(i - 2)), ScaleTo::create(1.0f, 0), last)
                 : Sequence::create(DelayTime::create(float(i - 2)), ScaleTo::create(1.0f, 0)));
    }
}

void Phase_3::evaluateMeal() {
    mealPending = false;
    Sprite* p = plate();
    burstAt(p->getPosition(), 0);
    p->stopAllActions();  // ends the eating loop
    p->setTexture("P3_Plate_Served.png");
    if (requestedFood() == servedFood) {
        setCahrAnimation("Happy", "Cat_Happy.mp3");
        ++requestIndex;
        if (checkList) checkList->setTickMarkOnTool(requestIndex);
        if (requestIndex >= kFeedingsToFinish) {
            completeFeeding();  // the plate stays where it is
            return;
        }
        bubbleFood->runAction(Sequence::create(
            ScaleTo::create(0.2f, 0),
            ImageChangeAction::create(getFormatedString("P3_Panel_Item_%d.png", requestedFood())),
            ScaleTo::create(0.2f, 1.0f)));
    } else {
        setCahrAnimation("Sad_Food", "Cat_Sad_Food.mp3");  // she still wants the same food
    }
    plateGroup[1]->setScale(0);
    p->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(-1000, 0)), ScaleTo::create(0, 0),
                                  MoveTo::create(0, plateSpot()), LocalZOrderAction::create(3)));
}

void Phase_3::completeFeeding() {
    bubble->stopAllActions();
    bubble->runAction(ScaleTo::create(0.2f, 0));
    log("View Complete");
    finishActivity();
}
