// How each examination ends: the cards' counts, the height and weight results,
// the eye close-ups and their drops, the x-ray and its see-through copy.
#include "activities/health/Phase2_CatWaight.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/animation.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ProgressMeter.h"
#include "toolkit/SettingPanel.h"
#include "toolkit/SoundAction.h"

using namespace ww;

namespace {

// Six frames of 0.5 s: "<pattern>" with n = 1 to 6.
Animate* cardFrames(const char* pattern) {
    // A Sequence that puts a callback after this animation reaches it 6 x 0.5 = 3 s after the
    // start.
    Animation* animation = Animation::create();
    for (int n = 1; n <= 6; ++n) animation->addSpriteFrameWithFile(getFormatedString(pattern, n));
    animation->setDelayPerUnit(0.5f);
    return Animate::create(animation);
}

// "ha ha so heavy.mp3" is heard to its end before the praise.
constexpr float kHeavyLineLength = 2.0f;
}  // namespace

// ---- temperature and heartbeat --------------------------------------------------------

void Phase2_CatWaight::ThermometerPopup() {
    // moveTool starts the count again each time the tip comes back to her mouth. Stopping the old
    // one first leaves a single sequence running, so one count cannot give two results.
    temperaturePicture->stopAllActions();
    temperaturePicture->runAction(Sequence::create(
        cardFrames("P4_Temp_anim_%d.png"), CallFunc::create([this] { temperatureResult(); })));
}

void Phase2_CatWaight::HBPopUP() {
    // The count lives on this picture, so stopping the picture's actions is also how releaseTool
    // cancels the result when the stethoscope is let go.
    heartbeatPicture->stopAllActions();
    heartbeatPicture->runAction(Sequence::create(cardFrames("P2_HB_Animation_%d.png"),
                                                 CallFunc::create([this] { heartbeatResult(); })));
}

void Phase2_CatWaight::temperatureResult() {
    examDone(Thermometer);
    Touch_Method(1);
    showPausePanel();
    playSound("Number finely Done.mp3");
    putThermometerAway();
    handBack(Thermometer);
}

void Phase2_CatWaight::heartbeatResult() {
    examDone(Stethoscope);
    showPausePanel();
    Touch_Method(1);
    putStethoscopeAway();
    handBack(Stethoscope);
}

// ---- height and weight --------------------------------------------------------------------

void Phase2_CatWaight::resetKitten() {
    // Undoes the 0.8 scale of liftKitten; the negative x keeps her mirrored towards the panel.
    kitten->setScale(-1.2f, 1.2f);
    kitten->setTag(0);
    kitten->setPosition(design(487, 70));
    // With the board or machine gone there is nothing to lift her onto, so touches on her are
    // ignored until boardOrMachineSetUp allows them again.
    kittenLiftable = false;
}

void Phase2_CatWaight::boardAway() {
    toolPanel.tools[HeightBoard].icon->setVisible(true);
    heightBoard->runAction(Sequence::create(MoveTo::create(0.3f, design(900, 670)), Hide::create(),
                                            Place::create(design(543, 636))));
}

void Phase2_CatWaight::machineAway() {
    toolPanel.tools[WeighingMachine].icon->setVisible(true);
    weighingMachine->runAction(Sequence::create(MoveTo::create(0.3f, design(900, 636)),
                                                Hide::create(), Place::create(design(543, 636))));
}

void Phase2_CatWaight::sendBoardAway() {
    boardAway();
    heightMarker->stopAllActions();
    heightMarker->setPosition(Vec2(149, 513));
    stopButton->setVisible(false);
    // Off the board, she fidgets as on the floor again.
    unschedule("CatHeightRandomAnimation");
    scheduleRandomIdle();
    resetKitten();
}

void Phase2_CatWaight::sendMachineAway() {
    machineAway();
    resetKitten();
}

void Phase2_CatWaight::FirstToolCurrPos() {
    boardAway();
    resetKitten();
    examDone(HeightBoard);
}

void Phase2_CatWaight::CatMoveCuurentPos() {
    playVocal("ha ha so heavy.mp3");
    machineAway();
    resetKitten();
    scheduleOnce([this](float) { examDone(WeighingMachine); }, kHeavyLineLength, "WeightPraise");
}

// ---- eyes --------------------------------------------------------------------------------------

void Phase2_CatWaight::openEyePopup(int eye) {
    popupOpened(eyePopups[eye], nullptr);
    if (checkList) checkList->icon->setPosition(design(1200, 570));
    runAction(Sequence::create(DelayTime::create(1.0f),
                               SoundAction::create("pop up Window open.mp3", 0.39f, 1)));
    dropLanded[eye] = false;
    Touch_Method(1);
    eyePopups[eye]->runAction(ScaleTo::create(0.5f, 1.0f));
    Sprite* icon = toolPanel.tools[EyeDrops].icon;
    icon->setTag(0);
    icon->setLocalZOrder(1);
    Touch_End_MovingSprite(icon, toolHome(EyeDrops));
    hideArrow(1);
    hideArrow(2);
}

bool Phase2_CatWaight::moveDropper(int eye) {
    Sprite* dropper = droppers[eye];
    dropper->setPosition(lastTouchPoint - Vec2(0, 50));
    if (!overlaps(dropper, hint(1)->arrow)) return false;
    playThrottled("liquid drop.mp3", 0.21f);
    Sprite* drop = drops[eye];
    if (drop->getNumberOfRunningActions() == 0)
        drop->runAction(Sequence::create(MoveTo::create(0.5f, drop->getPosition() - Vec2(0, 50)),
                                         Place::create(Vec2(41, 14))));
    if (redParts[eye]->getNumberOfRunningActions() == 0) {
        redParts[eye]->runAction(Sequence::create(DelayTime::create(3.0f), Hide::create()));
        eyeTreated[eye] = true;
    }
    // One close-up opening closes once, however many moves the drop lands on.
    if (!dropLanded[eye]) {
        dropLanded[eye] = true;
        eyePopups[eye]->runAction(Sequence::create(
            DelayTime::create(3.5f), CallFunc::create([this] { closeEyePopup(); }),
            ScaleTo::create(0.1f, 0.0f)));
    }
    if (eye == LeftEye && checkList) checkList->icon->setPosition(design(1200, 570));
    return true;
}

void Phase2_CatWaight::closeEyePopup() {
    hideArrow(1);
    popupClosed();
    if (checkList) checkList->icon->setPosition(design(700, 570));
    if (eyeTreated[RightEye] && eyeTreated[LeftEye]) examDone(EyeDrops);
}

// ---- x-ray ------------------------------------------------------------------------------------

void Phase2_CatWaight::finishXray() {
    xrayProgress = 0;
    ProgressMeter::done(this, kXrayMeter);
    if (checkList) checkList->setPositionX(checkList->getPositionX() - 500);
    showPausePanel();
    examDone(Xray);
    playSound("X-ray Scan Preblam find.mp3");
    Touch_Method(1);
    handBack(Xray);
    stopXrayDrawing();
}

void Phase2_CatWaight::stopXrayDrawing() {
    // The picture's Show waits 0.1 s after the pick. If the viewer is let go sooner, a Show left
    // running would bring the bones up over the kitten.
    xrayPicture->stopAllActions();
    xrayFrame->stopAllActions();
    xrayPicture->setVisible(false);
    xrayFrame->setPosition(design(1132, 612));
    unschedule("draw_taxture");
    xrayDrawing = false;
    // Put away, the copy is hidden rather than blended, empty, over the whole
    // room each frame; the next sweep clears it before drawing. (A clear here
    // that nobody sees left about 9 MB more in use after the room had gone,
    // on the software driver.)
    if (xrayCopy) xrayCopy->setVisible(false);
    if (Scene* s = getScene()) s->setScaleY(savedSceneScale);
}

// The copy is drawn as the room stands unsquashed, one point a pixel, and
// shown through the layer's squash like everything else.
void Phase2_CatWaight::clear_texture() {
    Scene* s = getScene();
    if (!xrayCopy || !s || !xrayCopy->clear(0, 0, 0, 0)) return;  // nothing draws
    xrayCopy->setVisible(true);
    savedSceneScale = s->getScaleY();
    s->setScaleY(1);
    const float squash = getScaleY();
    setScaleY(1);
    const auto& tools = toolPanel.tools;
    xrayCopy->capture({background, toolPanel.panel, tools[1].icon, tools[2].icon, tools[3].icon,
                       tools[4].icon, tools[5].icon, tools[6].icon, toolPanel.pager.next,
                       toolPanel.pager.previous, kitten});
    setScaleY(squash);
    s->setScaleY(savedSceneScale);
}

// The viewer's window erases the copy: the x-ray picture beneath shows there.
void Phase2_CatWaight::draw_taxture() {
    Scene* s = getScene();
    if (!xrayCopy || !s) return;
    savedSceneScale = s->getScaleY();
    s->setScaleY(1);
    const float squash = getScaleY();
    setScaleY(1);
    xrayCopy->capture({xrayFrame});  // with all four colour channels written
    setScaleY(squash);
    s->setScaleY(savedSceneScale);
}
