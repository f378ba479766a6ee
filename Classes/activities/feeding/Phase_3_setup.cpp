// The kitchen: background, thought bubble, the kitten, the plate with its six
// food layers, the side panel of five foods, the pointer arrow and the menu
// button; the order of requests, the kitten's moves and the way back to the map.
#include <algorithm>

#include "Phase_3.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/TagChangeAction.h"

using namespace ww;

namespace {
// Foods 4 and 5 share the heights of foods 1 and 2, since the two pages are never shown together.
const float kPanelFoodY[Phase_3::kFoodCount] = {624.2f, 403.56f, 194.9f, 624.2f, 403.56f};

// idel_animation draws an index below 5, so that number must change with the length of this list.
const char* const kIdleMoves[] = {"Up", "Right", "Random1", "Left", "Down"};
}  // namespace

// Runs before the object's own members exist, as the constructor hands the result to
// ActivityFrame; being static, it cannot touch them.
ActivityFrame::Settings Phase_3::settings() {
    Settings s;
    s.className = kClassName;
    s.openingLine = "let's feed them the food  they want.mp3";
    s.voiceLines = {"match the food items with  their shape.mp3",
                    "match the food items with  their shadow.mp3",
                    "fantastic.mp3",
                    "welldone.mp3",
                    "perfect.mp3",
                    "great.mp3",
                    "thats perfect.mp3",
                    "you are a genious.mp3"};
    s.backKeyDelay = 3.0f;
    // Now and then a word of praise as a piece goes into place: five draws in twenty.
    s.praise.lines.assign(20, "");
    s.praise.lines[0] = "fantastic.mp3";
    s.praise.lines[3] = "welldone.mp3";
    s.praise.lines[6] = "perfect.mp3";
    s.praise.lines[10] = "great.mp3";
    s.praise.lines[14] = "thats perfect.mp3";
    s.hasPausePanel = false;  // the menu button leads straight to the map
    s.checkListLevel = 3;
    // One item for each right food: keep it equal to kFeedingsToFinish, which buildKitchen uses to
    // fill the items.
    s.checkListItems = 3;
    s.checkListZ = 1;
    s.checkListIcon = Vec2(768 - 60, 180);
    // Fed: the big burst after 2 s, the fade to the map after 6 with every sound stopped.
    s.ending.burstDelay = 2.0f;
    s.ending.delay = 6.0f;
    s.ending.stopEffectsOnLeave = true;
    s.leaving.removeAllListeners = true;
    return s;
}

// The plate's resting place, and also the target a panel food must come within 50 of on both axes.
Vec2 Phase_3::plateSpot() {
    return design(456.88f, 210.5f);
}

// touchMoved delivers the plate when this point is within 25 sideways of the plate's middle and 0
// to 50 above it.
Vec2 Phase_3::mouthPoint() {
    return design(421.94f, 582.88f);
}

// The column comes from the up button, so createPanel must make the buttons before the foods;
// without them x would be 0. The index is not checked.
Vec2 Phase_3::panelSlot(int index) const {
    return Vec2(upButton ? upButton->getPositionX() : 0, kPanelFoodY[index]);
}

// ---- the order of requests ------------------------------------------------------------

void Phase_3::shuffle(int* values, unsigned count) {
    if (count < 2) return;
    for (unsigned i = 0; i + 1 < count; ++i) {
        const uint32_t r = random31();
        // Picks j from i to count - 1. With i = 0 and count = 5 the divisor is 429496730, so r =
        // 1000000000 gives j = 2, and the largest 31-bit r gives 4; the + 1 is what keeps it from
        // reaching 5.
        const unsigned j = i + r / (2147483647u / (count - i) + 1);
        std::swap(values[i], values[j]);
    }
}

// Leaves each food from 1 to 5 in the list once, so she never asks for the same food again after
// getting it. Only the first three are needed, and requestedFood() still has a valid entry after
// the third.
void Phase_3::shuffleRequests() {
    for (int f = 0; f < kFoodCount; ++f) requestOrder[f] = f + 1;
    // A fresh bound before each pass; at least two passes.
    for (int pass = 0;; ++pass) {
        // The bound lies between 2 and 15, so there are never more than 15 passes.
        const int bound = 2 + int(random32() % 14);
        if (pass >= bound) break;
        shuffle(requestOrder.data(), kFoodCount);
    }
    for (int food : requestOrder) log("THINKING ITEM : %d", food);
}

// ---- building -------------------------------------------------------------------------

bool Phase_3::buildScene() {
    // Set first, because buildKitchen adds it to the menu button's height.
    if (isIphone5) topOffset = 130;
    // Must precede buildKitchen, which reads the order for the bubble and the checklist.
    shuffleRequests();
    buildKitchen();
    createPanel();
    createPopup();
    return true;
}

void Phase_3::buildKitchen() {
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "P3_BG.png", Vec2(win.width / 2, win.height / 2), 0);

    bubble = createSprite(this, "P3_ThinkingPopup.png", design(502.8f, 759.59f), 2);
    // With the anchor in the lower left corner, that corner stays put while the bubble swells and
    // shrinks.
    bubble->setAnchorPoint(Vec2(0, 0));
    bubble->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(1.0f, 1.0f), ScaleTo::create(1.0f, 0.9f))));
    bubbleFood = createSprite(bubble, getFormatedString("P3_Panel_Item_%d.png", requestOrder[0]),
                              Vec2(106.83f, 139.77f), 2);

    // Shows the three wanted foods in the order she will ask for them, so evaluateMeal can tick
    // them by requestIndex.
    if (checkList) {
        for (int i = 0; i < kFeedingsToFinish; ++i)
            checkList->changeItem(i, getFormatedString("P3_checkListTool_%d.png", requestOrder[i]));
    }

    kittenShadow = createSprite(this, "Level_Char_shadow.png", design(478.84f, 425.14f), 0);
    kittenShadow->setScale(4.5f);
    kitten =
        createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.0f, design(479.84f, 369.23f), 0);
    kitten->setScaleX(-0.85f);  // she faces the panel
    kitten->setScaleY(0.85f);
    // This does not mark her busy, so idel_animation is free to replace it on the next frame.
    kitten->setAnimation(1, "Idle", false);
    SetUpKittenLook(kitten, KittenLook::CleanBySubstr);

    // The local name hides plate(), which reads plateGroup[0] and gives null until that is filled
    // below.
    Sprite* plate = createSprite(this, "P3_Plate_Served.png", plateSpot(), 3);
    // Scale 0 hides the plate and also keeps touchBegan from taking it; closePopup grows it once a
    // food is matched.
    plate->setScale(0);
    plate->setTag(kFreeTag);
    plateGroup[0] = plate;
    const Size ps = plate->getContentSize();
    for (int i = 1; i <= kPlateLayers; ++i) {
        // Food 2 is the one with pictures for all six layers. closePopup puts in the real pictures
        // and heights. As children of the plate, the layers travel with it.
        plateGroup[i] = createSprite(plate, getFormatedString("P3_Plate_Item_2_%d.png", i - 1),
                                     Vec2(ps.width / 2, ps.height), 0);
        // Hung by the top edge, so a layer being eaten shrinks up towards her mouth.
        plateGroup[i]->setAnchorPoint(Vec2(0.5f, 1.0f));
    }

    arrow = createSprite(this, "Common_ArrowIndication.png", kParked, 5);
    // Its position is the middle of its lower edge, and it turns and pulses about that point.
    arrow->setAnchorPoint(Vec2(0.5f, 0));
    arrow->setRotation(45);
    arrow->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1.1f), ScaleTo::create(0.3f, 1.0f))));

    // Depth 19 keeps it just under the popup.
    menuButton = createSprite(this, "Setting_Menu.png", Vec2(60, win.height - 60 + topOffset), 19);
}

void Phase_3::createPanel() {
    const Size win = Director::getInstance()->getWinSize();
    panel = createSprite(this, "P1_Side_panel.png", Vec2(-5, win.height / 2 - 50), 5);
    // Anchored at the middle of its left edge, so x = -5 tucks that edge slightly off the screen.
    panel->setAnchorPoint(Vec2(0, 0.5f));
    const Size s = panel->getContentSize();
    upButton = createSprite(panel, "P1_Up_Button.png", Vec2(s.width / 2 - 20, s.height - 25));
    downButton = createSprite(panel, "P1_Down_button.png", Vec2(s.width / 2 - 20, 35));
    for (int i = 0; i < kFoodCount; ++i) {
        panelItems[i] =
            createSprite(panel, getFormatedString("P3_Panel_Item_%d.png", i + 1), panelSlot(i), 1);
        // Scale also tells which page is showing: touchBegan and nextStep treat a food above 0.5
        // as present.
        if (i >= 3) panelItems[i]->setScale(0);  // foods 4 and 5 wait on the second page
    }
    // The page changes at once, with the tap sound, the buttons tested in the panel's points.
    Pager::Layout paging;
    paging.turn = Pager::Turn::Flip;
    paging.press = Pager::Press::None;
    paging.lock = 0;
    paging.nextSounds = paging.previousSounds = {"Other button.mp3"};
    // Runs at each test, not now, so it reads the touch of that moment. The buttons are the
    // panel's children, while lastTouchPoint is in the layer's points.
    paging.hit = [this](Node* button) {
        const Vec2 inPanel = panel->convertToNodeSpace(convertToWorldSpace(lastTouchPoint));
        return button->getBoundingBox().containsPoint(inPanel);
    };
    // The split after food 3 must agree with the hidden foods above and with the button nextStep
    // points to.
    pager.build(paging, upButton, downButton,
                {{panelItems[0], panelItems[1], panelItems[2]}, {panelItems[3], panelItems[4]}});
}

// ---- the kitten -----------------------------------------------------------------------

void Phase_3::setCahrAnimation(const std::string& anim, const std::string& sound) {
    // Cuts off her previous sound so that bites and verdict do not overlap; 0 means none has been
    // started.
    if (kittenSoundId) AudioEngine::shared().stopEffect(kittenSoundId);
    kittenSoundId = playSound(sound);
    if (!kitten) return;
    // Also cancels the tag change still waiting from the move before, which would free her in the
    // middle of this one.
    kitten->stopAllActions();
    kitten->setTag(kBusyTag);
    kitten->setAnimation(1, anim, false);
    // Once the animation has run its length she is free, and the next frame's idel_animation takes
    // over.
    kitten->runAction(Sequence::create(DelayTime::create(GetAnimationDuration(kitten, anim)),
                                       TagChangeAction::create(kFreeTag)));
}

void Phase_3::idel_animation() {
    // Called every frame, so the busy tag is what lets a move play to its end.
    if (!kitten || kitten->getTag() == kBusyTag) return;
    std::string anim;
    // One time in four she makes a listed move, about 5% for each; otherwise it is one of the two
    // eating idles, about 37.5% each.
    if ((random32() & 3) == 0) {
        anim = kIdleMoves[random32() % 5];
        if (anim == "Random1") playSound("Cat_Random1.mp3");
    } else {
        anim = (random32() % 2) ? "Eat_Idle_EB" : "Eat_Idle";
    }
    kitten->stopAllActions();
    kitten->setTag(kBusyTag);
    kitten->setAnimation(1, anim, false);
    kitten->runAction(Sequence::create(DelayTime::create(GetAnimationDuration(kitten, anim)),
                                       TagChangeAction::create(kFreeTag)));
}

// ---- helpers --------------------------------------------------------------------------

void Phase_3::hideUI() {
    // Hidden during a drag; touchBegan tests visibility, so the button cannot be pressed then
    // either.
    if (menuButton) menuButton->setVisible(false);
}

// Called as a panel food or a popup piece is let go or reaches its target.
void Phase_3::showUI() {
    if (menuButton) menuButton->setVisible(true);
}

void Phase_3::UINevigate(int target) {
    // Any other target is ignored; the menu button passes 1 after its 0.6 s press animation.
    if (target != 1) return;
    log("GO TO Level Screen");
    leaveToMap();
}
