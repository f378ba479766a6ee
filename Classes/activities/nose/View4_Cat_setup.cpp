// The nose-care scene: the close-up face and what the check-up reveals, the
// tool bar, the pieces the tools carry, the back key and the ending.
#include "activities/nose/View4_Cat.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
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
// Slot 0 is an empty filler, so an injury's number 1 to kInjuryCount is its index here, in
// injuries and in kInjuryHints. The values are design units and go through design() when the
// sprites are made.
const Vec2 kInjuryPositions[View4_Cat::kInjuryCount + 1] = {
    {}, {291, 541}, {334, 406}, {581, 489}, {491, 447}};

// A bubble swells and settles for ever, five steps of d.
Action* bubblePulse(float d) {
    // A round ends at 1.1 and the next one begins by scaling to 1.1, so from the second round on
    // the bubble rests swollen for one step between rounds. With d = 2 a round takes 10 seconds,
    // the first 2 of them still.
    return RepeatForever::create(Sequence::create(
        ScaleTo::create(d, 1.1f), ScaleTo::create(d, 1.0f), ScaleTo::create(d, 1.1f),
        ScaleTo::create(d, 1.0f), ScaleTo::create(d, 1.1f)));
}
}  // namespace

ActivityFrame::Settings View4_Cat::settings() {
    Settings s;
    s.className = kClassName;
    s.lockScope = LockScope::WholeDispatch;
    // EnabledKeyBack creates the listener, a second after set-up.
    s.backKeyForm = BackKeyForm::CreatedWhenEnabled;
    s.backKeyDelay = 1.0f;
    s.openingLine = "ow dear he need some help.mp3";
    s.openingDelay = 1.0f;
    // The same seven files, in tool order, are named again in kInstructionLines, which is where
    // instructionLine takes them from. A renamed recording has to be changed in both lists.
    s.voiceLines = {"time for nose check up.mp3",
                    "use the spray to clean the nose.mp3",
                    "use the laser to get rid of them.mp3",
                    "use the dropper.mp3",
                    "use the cotton bud to clean the nose.mp3",
                    "trim those unwanted hair.mp3",
                    "use the twizzer to get rid of bugs.mp3"};
    // The bursts under the pause panel, over the face and the close-up. The
    // hints, the pause panel and the checklist are laid over the face: the
    // arrows pass under a carried tool.
    s.burstLayerZ = 100;
    s.pausePanelZ = 100;
    // takeTool raises a tool to 10 while it is carried, which is what puts it over these arrows at
    // 4.
    s.hintZOrders.assign(kHintCount, 4);
    s.overTheScene = {Piece::Hints, Piece::PausePanel, Piece::CheckList};
    // The checklist sits 150 higher than elsewhere, over the tool bar; its
    // icon stays where the list first puts it and its sheet opens lower down.
    s.checkListLevel = 4;
    s.checkListItems = kToolCount;
    s.checkListIcon = Vec2(768 - 60, 180);
    s.checkListLift = 150;
    s.checkListSheet = Vec2(384, 350);
    // Everything pending is cancelled and touches go off at once; four
    // seconds later the whole kitten and the burst, two more and the map.
    s.ending.unscheduleAll = true;
    s.ending.burstDelay = 4.0f;
    s.ending.delay = 6.0f;
    s.ending.fade = 0.5f;
    // Leaving by the back key drops every listener of the game first.
    s.leaving.removeAllListeners = true;
    s.leaving.fade = 1.0f;
    return s;
}

View4_Cat* View4_Cat::create() {
    return makeAutoreleased<View4_Cat>();
}

namespace {
// Rest points on the bar before the bar's lift of 3 x I5_Width. The laser
// stands far below with only its head showing; its outline is 400 above it.
const Vec2 kBarHomes[View4_Cat::kToolCount + 1] = {{},         {397, 163}, {142, 126}, {373, -300},
                                                   {610, 208}, {171, 218}, {393, 126}, {593, 172}};

float barLift() {
    return 3.0f * I5_Width;
}

// A place on the bar in design units, lifted with it.
Vec2 onBar(Vec2 p) {
    // The lift is subtracted, so a positive I5_Width gives a smaller y: with a lift of 30, a home
    // at y 208 ends up at 178. The result is still in design units.
    return Vec2(p.x, p.y - barLift());
}

// The laser's home lies at y -300, so its outline goes to y 100 before the lift. The others sit 3
// lower than their tool, for example 123 under a tool at 126.
Vec2 outlineOnBar(int n) {
    const Vec2 home = onBar(kBarHomes[n]);
    return n == View4_Cat::Laser ? home + Vec2(0, 400) : home - Vec2(0, 3);
}
}  // namespace

// Tools are sent back here after use, and buildBar lays them out from the same table, so a tool
// returns exactly to where it started. Unlike onBar, the result has been through design() and can
// go straight to setPosition.
Vec2 View4_Cat::toolHome(int n) {
    const Vec2 p = onBar(kBarHomes[n]);
    return design(p.x, p.y);
}

void View4_Cat::sceneBuilt() {
    if (isIphone5) {
        // The background and the bar still fill the screen's width and bottom.
        background->setScaleY(1.26f);
        toolPanel.panel->setScaleY(1.26f);
    }
    const Size win = Director::getInstance()->getWinSize();
    openingBurst = AddParticle(this, "eventPartical1.plist", Vec2(win.width / 2, win.height / 2),
                               false, false, 10000);
    if (openingBurst) openingBurst->setScale(POSX, POSY);
}

// The order matters: buildPlayObjects hangs sprites on the tweezers and the dropper, so the bar
// must exist by then, and Leftnose hangs the close-up's pieces on the popup that buildPlayObjects
// makes.
bool View4_Cat::buildScene() {
    buildFace();
    buildBar();
    buildPlayObjects();
    Leftnose();
    return true;
}

// Apart from the background and the kitten, the sprites made here start hidden. noseVisiblefunc
// shows them when the check-up light reaches the nose, except kittenShadow, which waits for the
// ending. The germ and the bubbles already run their loops while hidden.
void View4_Cat::buildFace() {
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "View4Mainbg.png", Vec2(win.width / 2, win.height / 2), 0);

    kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.0f, design(206, -200), 0);
    kitten->setScale(2.5f);
    kitten->setAnimation(1, "Idle", true);
    SetUpKittenLook(kitten, KittenLook::Clean);

    kittenShadow = createSprite(this, "Level_Char_shadow.png", design(380, 456), 1);
    kittenShadow->setScale(5.0f);
    kittenShadow->setVisible(false);

    nose = createSprite(this, "Cat_nose.png", design(409, 481), 0);
    nose->setVisible(false);
    standL = createSprite(this, "Stand_L.png", design(-35, 481), 0);
    standL->setVisible(false);
    standR = createSprite(this, "Stand_R.png", design(850, 481), 0);
    standR->setVisible(false);

    germ = createSprite(this, "nose_guams.png", design(404, 580), 4);
    germ->setScale(0.5f);
    germ->setVisible(false);
    // One round takes 10.5 seconds. The first leg starts from the sprite's own place at (404,
    // 580), each later round from the last stop at (373, 599), so the path closes without a jump.
    germ->runAction(RepeatForever::create(Sequence::create(
        MoveTo::create(2.0f, design(481, 596)), MoveTo::create(5.5f, design(406, 536)),
        MoveTo::create(3.0f, design(373, 599)))));

    const float bubbleX[2] = {297, 530};
    const float bubbleStep[2] = {3.0f, 2.0f};
    for (int b = 0; b < 2; ++b) {
        bubbles[b] = createSprite(this, "germs-bubble.png", design(bubbleX[b], 744), 2);
        // An anchor of 1.5 lies half a picture height above the top edge, so the bubble hangs
        // below its position and swells about that point, moving downwards as it grows.
        bubbles[b]->setAnchorPoint(Vec2(0.5f, 1.5f));
        bubbles[b]->setVisible(false);
        bubbles[b]->runAction(bubblePulse(bubbleStep[b]));
    }

    leftHair = createSprite(this, "Left_hair1.png", design(297, 452), 1);
    leftHair->setVisible(false);
    rightHair = createSprite(this, "Right_hair1.png", design(525, 453), 1);
    rightHair->setVisible(false);

    patches[LeftSide] = createSprite(this, "big_injary.png", design(249, 477), 0);
    patches[RightSide] = createSprite(this, "big_injary.png", design(553, 541), 0);
    // A patch's scale is its state: 1 means it can still be opened by the laser, and finishPopup
    // sets 0 once it is cleared. Animating the scale would upset the == 1 test in laserOnPatch.
    for (int s = LeftSide; s <= RightSide; ++s) patches[s]->setVisible(false);
    // The tools read an injury's progress from its opacity, which goes from kUntreated to kDropped
    // to kDirtTaken, so it must not be faded for looks.
    for (int i = 1; i <= kInjuryCount; ++i) {
        injuries[i] = createSprite(this, "injary.png",
                                   design(kInjuryPositions[i].x, kInjuryPositions[i].y), 0);
        injuries[i]->setVisible(false);
    }

    mist1 = AddParticle(this, "shower_view1_particle.plist", design(345, 542), true, false, 0);
    mist2 = AddParticle(this, "shower_view2_particle 2.plist", design(459, 529), true, false, 0);
}

void View4_Cat::buildBar() {
    ToolPanel::Layout layout;
    layout.panelPicture = "Phase4_panel.png";
    layout.panelAt = onBar(Vec2(385, 70));
    layout.toolPicture = "tool_%d.png";
    layout.outlinePicture = "Tool%d_shadow.png";
    // The pages count from 0: the check-up light is alone on page 0, and page 2 holds the cotton
    // bud, the trimmer and the tweezers. laserBackToBar tests for that page 2, so moving tools
    // between pages affects it too.
    layout.pages = {{CheckUp}, {Spray, Laser, Dropper}, {CottonBud, Trimmer, Tweezers}};
    // One entry more than there are tools, so the tool number is the index and entry 0 stays
    // unused.
    layout.homes.assign(kToolCount + 1, Vec2());
    layout.outlineHomes.assign(kToolCount + 1, Vec2());
    for (int n = 1; n <= kToolCount; ++n) {
        layout.homes[n] = onBar(kBarHomes[n]);
        layout.outlineHomes[n] = outlineOnBar(n);
    }
    layout.nextPicture = "Btn_next.png";
    layout.previousPicture = "Btn_prv.png";
    layout.nextAt = design(725, 163 - barLift());
    layout.previousAt = design(42, 163 - barLift());
    layout.toolZ = 5;
    layout.buttonZ = 1;
    layout.tagsInHand = false;
    Pager::Layout& paging = layout.paging;
    paging.turn = Pager::Turn::Grow;
    paging.press = Pager::Press::Jelly;
    paging.dim = kBarDim;
    paging.firstPage = 1;  // the check-up's page is left for good
    paging.lock = 0.8f;
    paging.nextSounds = {"Other button.mp3", "Tool Entry.mp3"};
    paging.previousSounds = {"Other button.mp3", "Tool Exit.mp3"};
    paging.hit = [this](Node* button) { return isObjectIntersect(lastTouchPoint, button, this); };
    paging.turned = [this](int delta) {
        if (delta > 0) budInHand->setVisible(false);
    };
    toolPanel.build(layout);
    toolPanel.pager.dimBoth();  // until the check-up is done
    // Only the lambdas are stored here. They use plate, budInHand, dropFrame and germCarrier,
    // which buildPlayObjects makes afterwards, so none of them may run before buildScene has
    // finished.
    giveToolsTheirRules();
}

void View4_Cat::buildPlayObjects() {
    const Size win = Director::getInstance()->getWinSize();
    const float w = float(I5_Width);
    clippings = AddParticle(this, "nailPieces.plist", design(150, 229), true, false, 0);

    // The germ has three sprites with one picture: germ wanders over the nose, this one hangs in
    // the tweezers and moves with them, and germCarrier takes the germ to the plate.
    tweezersGerm = createSprite(tool(Tweezers), "nose_guams.png", Vec2(10, 10), 5);
    tweezersGerm->setScale(0.5f);
    tweezersGerm->setVisible(false);

    dimmer = createSprite(this, "Complete_PopupBg.png", Vec2(win.width / 2, win.height / 2), 6);
    dimmer->setVisible(false);
    popup = Layer::create();
    // The dimmer at 6 covers the bar's tools at 5, and the close-up at 7 lies over the dimmer.
    addChild(popup, 7);
    popup->setPosition(0, 0);
    // Scale 0 is the closed state; openPopup grows the close-up to 1 and closing shrinks it back.
    popup->setScale(0);
    closeButton = createSprite(popup, "nosepopup_close-button.png", design(581, 808), 0);

    budInHand = createSprite(this, "Tool_Use5.png", tool(CottonBud)->getPosition(), 4);
    budInHand->setVisible(false);
    // The plate waits beyond the left edge. The cotton bud and the tweezers each slide it in when
    // they need it and send it back to this same x.
    plate = createSprite(this, "plate.png", design(-200 - 2 * w, 327), 3);

    drop1 = createSprite(tool(Dropper), "Tooluse_Drop.png", Vec2(25, 5), 4);
    drop2 = createSprite(tool(Dropper), "Tooluse_Drop.png", Vec2(25, 5), 4);
    drop1->setScale(0);
    drop2->setScale(0);
    dropFrame = createSprite(tool(Dropper), "Dropframe1.png", Vec2(25, 90), 0);
    dropFrame->setVisible(false);

    // This sprite stays hidden and serves only for its box: laserMoved keeps it a little up and
    // left of the finger and tests the four spots against it.
    laserProbe = createSprite(this, "Minigame_injary1.png", design(50, 300), 5);
    laserProbe->setScale(0.5f);
    laserProbe->setVisible(false);
    germCarrier = createSprite(this, "nose_guams.png", design(674, 300), 3);
    germCarrier->setScale(0.5f);
    germCarrier->setVisible(false);
}

// ---- flow ---------------------------------------------------------------------------

void View4_Cat::PutSound() {
    playSound("Tap Button.mp3");
}

void View4_Cat::Tap_Sound() {
    playSound("Other button.mp3");
}

void View4_Cat::noseVisiblefunc() {
    for (Node* n :
         std::initializer_list<Node*>{nose, standL, standR, germ, bubbles[0], bubbles[1], leftHair,
                                      rightHair, patches[LeftSide], patches[RightSide]})
        n->setVisible(true);
    for (int i = 1; i <= kInjuryCount; ++i) injuries[i]->setVisible(true);
}

// Runs 3 seconds after sprayMoved, inside its lock of 3.5 seconds, so the spray cannot be taken
// before it is home. It has to send the spray home itself, because sprayMoved has already emptied
// toolInHand and letGo will not do it.
void View4_Cat::Stopparticle() {
    stopParticle(mist1);
    stopParticle(mist2);
    tool(Spray)->setTexture(getFormatedString("tool_%d.png", Spray));
    tool(Spray)->setPosition(toolHome(Spray));
    AudioEngine::shared().stopAllEffects();
}

// Slot 0 belongs to no tool and is skipped; a single step not at 1 makes the answer false.
bool View4_Cat::allTasksDone() const {
    for (int n = 1; n <= kToolCount; ++n)
        if (stepDone[n] != 1) return false;
    return true;
}

// Only the checklist changes here. The callers set stepDone themselves, and that is what
// allTasksDone reads.
void View4_Cat::tick(int n) {
    if (checkList) checkList->setTickMarkOnTool(n);
}

void View4_Cat::endingShown() {
    // A tool still held when the ending comes gets no letGo here, so its actions are stopped and
    // its bar place and picture are restored directly.
    if (toolInHand != 0) {
        tool(toolInHand)->stopAllActions();
        tool(toolInHand)->setPosition(toolHome(toolInHand));
        tool(toolInHand)->setTexture(getFormatedString("tool_%d.png", toolInHand));
    }
    AudioEngine::shared().stopAllEffects();
    kittenShadow->setVisible(true);
    nose->setVisible(false);
    standL->setVisible(false);
    standR->setVisible(false);
    // The kitten has been the big close-up face at 2.5 behind everything. At level 2 it stands
    // over its own shadow, which is at 1, and it returns to its natural size.
    kitten->setLocalZOrder(2);
    kitten->setScale(1.0f);
    kitten->setPosition(design(400, 400));
}
