// The treadmill's scene: the gym, the machine with its belt, the two press
// buttons, the time bar at the bottom, the speed bar with its windows, the
// pointer and the two markers at the top, the two kittens (one walking, one
// standing for the endings), the dimmer and the replay button.
#include "activities/treadmill/Phase_5.h"
#include "engine/actions/action_interval.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {
// A bar-type progress of the picture at 100 %, growing from the midpoint's side.
ProgressBar* makeBar(const char* file, Vec2 midpoint) {
    Sprite* picture = Sprite::create(file);
    ProgressBar* bar = picture ? ProgressBar::create(picture) : nullptr;
    if (!bar) return nullptr;
    bar->setType(ProgressBar::Type::BAR);
    bar->setMidpoint(midpoint);
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(100);
    return bar;
}

Vec2 centreOf(Node* node) {
    const Size s = node->getContentSize();
    return Vec2(s.width / 2, s.height / 2);
}

const Color4B kSecondsColour{153, 3, 35, 255};
}  // namespace

ActivityFrame::Settings Phase_5::settings() {
    Settings s;
    s.className = kClassName;
    // Its lock switches only its own listener.
    s.lockScope = LockScope::OwnListener;
    s.backKeyDelay = 1.0f;
    s.openingLine = "watchout for the top bar to mainain the speed.mp3";
    s.openingDelay = 1.0f;
    s.voiceLines = {"to controll the speed press left and right.mp3", "amazing work.mp3",
                    "good going.mp3", "ow thats cleaver.mp3"};
    // Its own menu button instead of the pause panel; no checklist, praise
    // or idle play: the run itself is the activity.
    s.hasPausePanel = false;
    // The burst layer and two hints are there, though the run uses neither.
    s.burstLayerZ = 100;
    s.hintZOrders = {10, 40};
    // A won run: the cheer is the treadmill's own (view_Complet); the frame
    // only waits 3 s and fades to the map in 1 s, input left on.
    s.ending.burst = false;
    s.ending.dispatchOff = false;
    s.ending.delay = 3.0f;
    s.ending.fade = 1.0f;
    return s;
}

float Phase_5::topRowLift() {
    return 3.0f * I5_Width;
}

bool Phase_5::buildScene() {
    const float Y = topRowLift();
    menuButton = createSprite(this, "Setting_Menu.png", design(70, 950 + Y), 6);

    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "Ph_5_bg.png", Vec2(win.width / 2, win.height / 2), 0);
    // The gym keeps filling the screen when the layer is squashed.
    if (isIphone5) background->setScaleY(background->getScaleY() * 1.25f);
    buildTreadmill();
    buildBars();
    buildKittens();

    dimmer = createSprite(this, "PopUp_Bg.png", design(384, 512), 20);
    dimmer->setVisible(false);
    replayButton = createSprite(this, "Ph_5_reset.png", design(421, 345), 20);
    replayButton->setVisible(false);
    const float M = meanScale();
    replayButton->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.5f, 0.8f * M), ScaleTo::create(0.5f, M))));

    successParticles = AddParticle(this, "HeartParticle.plist", design(384, 169), true, false, 20);
    progressParticles =
        AddParticle(this, "ParticleProgress1.plist", design(219, 82), true, false, 20);

    scheduleOnce([this](float) { replay_View(); }, 0.2f, "replay_View");
    return true;
}

void Phase_5::buildTreadmill() {
    treadmill = createSprite(this, "cardio-Machines.png", design(407, 473), 0);
    createSprite(treadmill, "Machines_shadow.png", centreOf(treadmill), -1);
    belt = createSprite(this, "Machine_Animaiotn_1.png", design(407, 473), 0);
    leftPress = createSprite(this, "Ph_5_PRESS.png", design(172, 201), 0);
    rightPress = createSprite(this, "Ph_5_PRESS.png", design(624, 201), 0);
}

void Phase_5::buildBars() {
    const float Y = topRowLift();
    timeBar = createSprite(this, "B_progress-bar.png", design(360, 81), 10);
    timeFill = makeBar("B_progress_bar_inner.png", Vec2(0, 1));
    if (timeFill) {
        timeFill->setPercentage(0);
        timeFill->setPosition(centreOf(timeBar));
        timeBar->addChild(timeFill);
    }
    unitLabel = Label::createWithTTF("s", "ahronbd_0.ttf", 40);
    unitLabel->setTextColor(kSecondsColour);
    unitLabel->setPosition(Vec2(96, 69));
    // The number ends just before the "s", however many digits it has (centred,
    // "2 s" gaped and "20s" touched).
    secondsLabel = Label::createWithTTF("1", "ahronbd_0.ttf", 50);
    secondsLabel->setTextColor(kSecondsColour);
    secondsLabel->setAnchorPoint(Vec2(1, 0.5f));
    secondsLabel->setPosition(Vec2(96 - unitLabel->getContentSize().width / 2 - 6, 70));
    timeBar->addChild(secondsLabel);
    timeBar->addChild(unitLabel);

    speedBar = createSprite(this, "Top_Progress_Back.png", design(400, 945 + Y), 10);
    createSprite(speedBar, "Top_Progress_second.png", centreOf(speedBar), 0);
    firstWindow = makeBar("Top_Progress_main.png", Vec2(0, 1));
    if (firstWindow) {
        firstWindow->setPosition(centreOf(speedBar));
        speedBar->addChild(firstWindow);
    }
    laterWindow = makeBar("Top_Progress_second copy.png", Vec2(1, 0));
    if (laterWindow) {
        laterWindow->setPosition(design(336, 944 + Y));
        laterWindow->setScale(POSX, POSY);
        laterWindow->setOpacity(0);
        addChild(laterWindow, 15);
    }

    pointer = createSprite(this, "Ph5_Erow.png", design(kPointerStart, 908 + Y), 20);
    leftMarker = createSprite(this, "Ph5_Erow.png", design(kLeftStart, 908 + Y), 20);
    leftMarker->setVisible(false);
    rightMarker = createSprite(this, "Ph5_Erow.png", design(kRightStart, 908 + Y), 20);
    rightMarker->setVisible(false);
}

void Phase_5::buildKittens() {
    kittenShadow = createSprite(this, "Level_Char_shadow.png", design(411, 470), 0);
    kittenShadow->setScale(4.5f);

    // A skeleton that cannot be read leaves its kitten out; the run goes on.
    walkingKitten =
        createSkeletonAnimation(this, "Cat_F.json", "Cat_F.atlas", 1, design(406, 409), 0);
    if (walkingKitten) {
        walkingKitten->setAnimation(1, "Walk", true);
        walkingKitten->setTimeScale(0.3f);
    }
    kitten = walkingKitten;

    standingKitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1, design(406, 409), 0);
    if (standingKitten) {
        standingKitten->setAnimation(1, "After_Walk", true);
        standingKitten->setScale(0);
        SetUpKittenLook(standingKitten, KittenLook::Clean);
    }
}
