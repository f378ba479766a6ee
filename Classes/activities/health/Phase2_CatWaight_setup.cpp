// The clinic: the room, the height board and the weighing machine, the cards,
// the kitten and the hanging meat, the two-page side panel, the eye close-ups
// and the x-ray's see-through copy; the frame values and the checklist icon.
#include <iterator>

#include "activities/health/Phase2_CatWaight.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SettingPanel.h"

using namespace ww;

namespace {

const Vec2 kToolHomes[Phase2_CatWaight::kToolCount + 1] = {
    {}, {79, 714}, {79, 499}, {79, 280}, {79, 714}, {79, 492}, {79, 279}};

// Where the checklist icon waits while an eye close-up covers the room.
const Vec2 kIconAway{1200, 570};
const Vec2 kIconHome{700, 570};
// The ending's burst, in the middle of the screen.
const Vec2 kBurstAt{384, 512};

Label* resultLabel(Sprite* card, const char* text) {
    Label* label = Label::create(text, "ARLRDBD_0.TTF", 40);
    if (!label) return nullptr;
    label->setTextColor(Color4B{0, 0, 0, 255});
    label->setPosition(Vec2(99, 57));
    card->addChild(label, 5);
    return label;
}
}  // namespace

ActivityFrame::Settings Phase2_CatWaight::settings() {
    Settings s;
    s.className = kClassName;
    // A lock holds only the clinic's own touches: the back key, the checklist
    // and the pause panel stay alive.
    s.lockScope = LockScope::OwnListener;
    s.openingLine = "come here my sweety.mp3";
    s.voiceLines = {"lets measure the height adjust the slider  by pressing stop.mp3",
                    "use the wiat machine to check the wait.mp3",
                    "check tha temperature useing thermometer.mp3",
                    "use the stethoscope to check the heart beat.mp3",
                    "we need to check your eyes.mp3",
                    "time for an xray.mp3",
                    "need eye drops.mp3",
                    "ha ha so heavy.mp3"};
    s.praise.lines = standardPraiseLines();
    s.idleCases = standardIdleCases();
    s.putAwayFlight = 0.3f;  // a tool flies home (eased back-out)
    // The clinic's layering: the checklist under the tools in the hand, the
    // hints under the eye close-ups, the bursts with the pause panel (which
    // stays above them).
    s.checkListLevel = 2;
    s.checkListItems = 6;
    s.checkListZ = 50;
    s.checkListIcon = kIconHome;
    s.hintZOrders.assign(kHintCount, 200);
    s.burstLayerZ = 1000;
    // Straight to the map: every sound stops, no closing line, the burst, no
    // wait, a 1.5 s fade.
    s.ending.stopAllEffects = true;
    s.ending.burstPosition = design(kBurstAt.x, kBurstAt.y);
    s.ending.delay = 0;
    s.ending.fade = 1.5f;
    return s;
}

Phase2_CatWaight::Phase2_CatWaight() : ActivityFrame(settings()) {}

Phase2_CatWaight* Phase2_CatWaight::create() {
    return makeAutoreleased<Phase2_CatWaight>();
}

Scene* Phase2_CatWaight::createScene() {
    return makeLayerScene<Phase2_CatWaight>();
}

Vec2 Phase2_CatWaight::toolHome(int i) {
    const Vec2 p = kToolHomes[i];
    return design(p.x, p.y);
}

bool Phase2_CatWaight::allTasksDone() const {
    for (int i = 1; i <= kToolCount; ++i)
        if (!done[i]) return false;
    return true;
}

bool Phase2_CatWaight::buildScene() {
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "P2_bg.png", Vec2(win.width / 2, win.height / 2), 0);
    Create_PlayArea();
    CreateSidePanel();
    buildEyePopup(RightEye);
    buildEyePopup(LeftEye);
    buildXray();
    return true;
}

void Phase2_CatWaight::Create_PlayArea() {
    const float M = meanScale();
    probe = createSprite(this, "P1_Leaf_2.png", kParked, -100000);
    probe->setScale(0.2f);

    heightBoard =
        createSprite(this, getFormatedString("P2_UseTool_%d.png", 1), design(543, 636), 0);
    heightBoard->setVisible(false);
    heightMarker = createSprite(heightBoard, "P2_UseTool_1_1.png", Vec2(149, 513), 2);
    stopLine = createSprite(heightBoard, "P2_StopLine.png", Vec2(146, 442), 5);
    weighingMachine =
        createSprite(this, getFormatedString("P2_UseTool_%d.png", 2), design(543, 636), 0);
    weighingMachine->setVisible(false);

    stopButton = createSprite(this, "P2_Stop_Btn.png", design(389, 108), 0);
    stopButton->setVisible(false);
    stopButton->runAction(
        RepeatForever::create(Sequence::create(EaseBackIn::create(ScaleTo::create(0.7f, 1.2f * M)),
                                               EaseBackOut::create(ScaleTo::create(0.3f, M)))));

    weightCard = createSprite(this, "P2_weight_Scale.png", design(499, 902), 5);
    weightCard->setScale(0);
    weightText = resultLabel(weightCard, "68lb");
    heightCard = createSprite(this, "P2_weight_Scale.png", design(315, 800), 5);
    heightCard->setScale(0);
    heightText = resultLabel(heightCard, "13.7''");

    xrayPicture = createSprite(this, "P2_Xray.png", design(503, 361), 2);
    xrayPicture->setVisible(false);
    xrayPicture->setScale(1.0f, 0.9f);

    kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.0f, design(487, 70), 0);
    kitten->setScale(-1.2f, 1.2f);  // mirrored: she faces the panel
    kitten->setAnimation(1, "Idle", true);
    SetUpKittenLook(kitten, KittenLook::Clean);
    kittenShadow = createSprite(kitten, "Level_Char_shadow.png", Vec2(1, 70), -1);
    kittenShadow->setScale(4.5f);

    // Hung from above the screen; it unrolls downwards while the thermometer is out.
    hangingMeat = createSprite(this, "P2_hanging-meat.png", design(300, 1378), 2);
    hangingMeat->setAnchorPoint(Vec2(0.5f, 1.0f));
    hangingMeat->setScaleY(0);

    heartbeatCard = createSprite(this, "P2_HB_Popup.png", design(545, 361), 2);
    heartbeatCard->setFlippedX(true);
    heartbeatCard->setScale(0);
    heartbeatPicture = createSprite(heartbeatCard, "P2_HB_Animation_1.png", Vec2(99, 62), 2);
    temperatureCard = createSprite(this, "P2_HB_Popup.png", design(548, 586), 2);
    temperatureCard->setFlippedX(true);
    temperatureCard->setScale(0);
    temperaturePicture = createSprite(temperatureCard, "P4_Temp_anim_1.png", Vec2(92, 60), 0);

    scheduleRandomIdle();
}

void Phase2_CatWaight::CreateSidePanel() {
    ToolPanel::Layout layout = ToolPanel::sidePanel();
    layout.toolPicture = "P2_PanelTool_%d.png";
    layout.pages = {{HeightBoard, WeighingMachine, Thermometer}, {Stethoscope, EyeDrops, Xray}};
    layout.homes.assign(std::begin(kToolHomes), std::end(kToolHomes));
    layout.tapSoundOnPick = true;
    layout.paging.nextSounds =
        layout.paging.previousSounds = {"Other button.mp3", "Tap Button.mp3"};
    layout.toolZ = layout.buttonZ = 0;
    toolPanel.build(layout);
    // What the hand carries; the eye drops carry their panel tool itself.
    auto& tools = toolPanel.tools;
    tools[Thermometer].hand =
        createSprite(this, getFormatedString("P2_UseTool_%d.png", 3), kParked, 300);
    tools[Stethoscope].hand =
        createSprite(this, getFormatedString("P2_UseTool_%d.png", 4), kParked, 300);
    tools[Xray].hand = createSprite(this, "P2_UseTool_6.png", kParked, 300);
    tools[HeightBoard].hand = createSprite(this, "P2_UseTool_7.png", kParked, 300);
    tools[WeighingMachine].hand = createSprite(this, "P2_UseTool_8.png", kParked, 300);
    giveToolsTheirRules();
}

void Phase2_CatWaight::buildEyePopup(int eye) {
    const bool left = eye == LeftEye;
    Layer* popup = Layer::create();
    addChild(popup, 10000);
    popup->setPosition(0, 0);
    popup->setScale(0);
    eyePopups[eye] = popup;

    Sprite* backdrop = createSprite(popup, "P2_black.png", design(384, 512), 0);
    backdrop->setScaleY(left ? 1.0f : 1.5f);
    Sprite* eye1 = createSprite(popup, getFormatedString("P2_eye_%d.png", 1), design(412, 423), 0);
    Sprite* eye2 = createSprite(popup, getFormatedString("P2_eye_%d.png", 2), design(407, 427), 0);
    redParts[eye] =
        createSprite(popup, "P1_red_Eye_part.png", left ? design(443, 488) : design(375, 485), 0);
    if (left) {
        eye1->setFlippedX(true);
        eye2->setFlippedX(true);
        redParts[eye]->setFlippedX(true);
    }
    droppers[eye] =
        createSprite(popup, "P2_droper.png", left ? design(79, 512) : design(663, 581), 0);
    droppers[eye]->setTag(0);
    drops[eye] = createSprite(droppers[eye], "P2_Eye_drop.png", Vec2(41, 14), 0);
}

void Phase2_CatWaight::buildXray() {
    // Where the frame is drawn it erases what lies under it.
    xrayFrame = createSprite(this, "Clinic_XrayFrame_Back.png", design(1132, 612), 1);
    xrayFrame->setVisible(false);
    xrayFrame->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});

    const Size win = Director::getInstance()->getWinSize();
    xrayCopy = RenderTarget::create(int(win.width), int(win.height));
    if (!xrayCopy) return;
    xrayCopy->setPosition(384, 512);
    xrayCopy->setAnchorPoint(Vec2(0.5f, 0.5f));
    xrayCopy->getSprite()->setBlendFunc(BlendFunc::alphaBlend());
    // Shown only while the viewer is in use, and cleared then: a clear now,
    // never seen, kept about 6 MB in use with the software driver.
    xrayCopy->setVisible(false);
    addChild(xrayCopy, 2);
}

// ---- every frame: the shadow and the checklist icon ---------------------------------------

void Phase2_CatWaight::everyFrame(float) {
    // The shadow stays under her paws: a skeleton's children are placed from
    // the corner of her figure's box, which moves as she moves.
    kittenShadow->setPosition(kitten->getAnchorPointInPoints() + Vec2(1, 70));
    const float right = eyePopups[RightEye]->getScaleX();
    const float left = eyePopups[LeftEye]->getScaleX();
    if (!checkList || !checkList->icon) return;
    if (right == 1.0f || left == 1.0f)
        checkList->icon->setPosition(design(kIconAway.x, kIconAway.y));
    else if (right == 0.0f && left == 0.0f)
        checkList->icon->setPosition(design(kIconHome.x, kIconHome.y));
}

void Phase2_CatWaight::tick(int item) {
    if (checkList) checkList->setTickMarkOnTool(item);
}

void Phase2_CatWaight::showHint(int k, Vec2 p, float rotation, int direction) {
    HintAnimation* h = hint(k);
    if (!h) return;
    h->ShowArrowHint(p, rotation, 0, direction);
    h->arrow->setScale(0.5f);
}

void Phase2_CatWaight::hideArrow(int k) {
    if (HintAnimation* h = hint(k)) h->HideArrowHint();
}
