// The trampoline's scene: the garden, the trampoline and its broken halves,
// the kitten, the gauge and its marker, the progress bar, the dimmer, the
// start prompt and the two buttons.
#include "activities/trampoline/Phase6.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/animation.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/user_default.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {
// A file name, used both in the settings and in sceneBuilt, so its spelling has to match the sound
// file.
const char* const kOpeningLine = "make him jump by tapping on the trampolline.mp3";
// "Repeated 4294967295 times": for as long as anyone plays.
constexpr unsigned kEndless = 4294967295u;

// Extra height, in design units, for the top row: the gauge, its overlay, the marker and the menu
// button.
float topOffset() {
    return 3.0f * I5_Width;
}
}  // namespace

// Static because the constructor hands the result to ActivityFrame before any member of Phase6
// exists.
ActivityFrame::Settings Phase6::settings() {
    Settings s;
    s.className = kClassName;
    s.lockScope = LockScope::OwnListener;
    s.backKeyForm = BackKeyForm::CreatedWhenEnabled;
    s.backKeyDelay = 1.0f;
    s.voiceLines = {kOpeningLine, "wow you are doing fine.mp3"};
    // Its own menu and retry buttons; no checklist, bursts or hints.
    s.hasPausePanel = false;
    s.hasBurstLayer = false;
    s.hintZOrders.clear();
    s.praise.lines = {"amazing work.mp3", "good going.mp3", "ow thats cleaver.mp3",
                      "wonderful job.mp3", "wow you are doing fine.mp3"};
    s.praise.coolDown = 4.0f;
    // Won: the cheer, and the map a second later; touches stay with the round.
    s.ending.line = "wow you are doing fine.mp3";
    s.ending.burst = false;
    s.ending.dispatchOff = false;
    s.ending.delay = 1.0f;
    s.ending.fade = 1.0f;
    s.leaving.removeAllListeners = true;
    return s;
}

void Phase6::sceneBuilt() {
    jumpProgress = 0;
    UserDefault* store = UserDefault::getInstance();
    // Read and cleared in one go, so the flag counts for a single round and the next ordinary
    // visit gets its introduction. StartAction uses the kitten, the prompt, the dimmer and the
    // marker, so it can run only once buildScene has made them.
    if (store->getBoolForKey(kRetryKey, false)) {
        // A retry: straight back into the game, no introduction.
        store->setBoolForKey(kRetryKey, false);
        store->flush();
        StartAction();
    } else {
        currentVocal = playVoiceLine(kOpeningLine);
    }
    // The squashed layer would flatten the garden: scale it back.
    if (isIphone5 && background) background->setScaleY(background->getScaleY() * 1.25f);
}

// Sprites with the same z-order are drawn in the order they are added, so the order here matters:
// the kitten comes after the broken back half and before the front half, which makes her sit
// inside the torn mat. Returning false leaves everything after her unmade.
bool Phase6::buildScene() {
    const Size win = Director::getInstance()->getWinSize();
    background =
        createSprite(this, "JumpingView_BG_Ipad.png", Vec2(win.width / 2, win.height / 2), 0);
    floorShadow = createSprite(this, "JumpingView_Shadow.png", design(373, 326), 0);
    trampoline = createSprite(this, "JumpingView_Step_1.png", design(384, 318), 0);
    brokenBack = createSprite(this, "JumpingView_Step_BackPart_1.png", design(406, 365), 0);
    brokenBack->setVisible(false);
    if (!buildKitten()) return false;
    brokenFront = createSprite(this, "JumpingView_Step_BackPart_2.png", design(406, 365), 0);
    brokenFront->setVisible(false);

    bounceAnimation = Animation::create();
    for (const char* frame :
         {"JumpingView_Step_1.png", "JumpingView_Step_2.png", "JumpingView_Step_1.png"})
        bounceAnimation->addSpriteFrameWithFile(frame);
    // Three frames of 0.05 make the 0.15 seconds that the game subtracts from jumpDuration; change
    // them together or the mat no longer dips at the landing.
    bounceAnimation->setDelayPerUnit(0.05f);

    buildGaugeAndProgress();

    dimmer = createSprite(this, "Complete_PopupBg.png", design(384, 512), 50);
    // Opacity 1 of 255 can hardly be seen, yet isPlaying stays false until StartAction sets 0.
    dimmer->setOpacity(1);

    startPrompt = Label::create("Tap It", "Arial Black.ttf", 50);
    // the game's lettering: sunny yellow with the warm dark outline
    startPrompt->setTextColor(Color4B{255, 213, 74, 255});
    startPrompt->enableOutline(Color4B{90, 58, 42, 255}, 5);
    startPrompt->setPosition(design(384, 250));
    addChild(startPrompt, 100);
    // The pulse stays between 0.8 and 1, never 0, so the prompt counts as waiting until
    // StartAction stops it.
    startPrompt->runAction(
        Repeat::create(EaseBounceInOut::create(Sequence::create(ScaleTo::create(0.5f, 0.8f),
                                                                ScaleTo::create(0.5f, 1.0f))),
                       kEndless));

    // Called after the dimmer is added: the retry button shares z-order 50 and so is drawn over
    // it, while the menu button at 6 lies beneath.
    buildButtons();
    return true;
}

bool Phase6::buildKitten() {
    kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.0f, design(389, 302), 0);
    if (!kitten) return false;  // the loader has said why; no scene without her
    kitten->setTag(kMayJumpTag);
    // The negative x scale mirrors her.
    kitten->setScaleX(-0.7f);
    kitten->setScaleY(0.7f);
    // This loop has nothing queued behind it, so the first randomAnimation adds the playlist after
    // it.
    kitten->setAnimation(1, "Idle", true);
    SetUpKittenLook(kitten, KittenLook::Clean);
    // Sets the pace of the whole game: the bounce, both leaps, and the delays before the win and
    // the crack. It has to be longer than 0.15 seconds, since the mat's wait is jumpDuration -
    // 0.15.
    jumpDuration = GetAnimationDuration(kitten, "Jump_Slow");
    playlist = {"Idle", "Idle_EB", "Idle", "Idle_EB"};
    return true;
}

void Phase6::buildGaugeAndProgress() {
    const float Y = topOffset();
    gauge = createSprite(this, "Jumping_Progress_3.png", design(389, 964 + Y), 5);
    gaugeOverlay = createSprite(this, "Jumping_Progress_2.png", design(389, 964 + Y), 5);
    // Starts at 340, just inside the good zone. The first run to 560 takes 0.4 seconds, so a tap
    // within about the first 0.2 seconds is already a good one.
    marker = createSprite(this, "Jumping_Progress_1.png", design(340, 920 + Y), 5);
    marker->setScale(0.48f);
    progressFrame = createSprite(this, "JumpingView_Progerss_1.png", design(384, 73), 5);

    progressFill = ProgressBar::create(Sprite::create("JumpingView_Progerss_2.png"));
    progressFill->setType(ProgressBar::Type::BAR);
    // With the midpoint at the left edge and change along x only, the bar grows from left to right
    // at full height; 30 percent shows its left three tenths.
    progressFill->setMidpoint(Vec2(0, 0.5f));
    progressFill->setBarChangeRate(Vec2(1, 0));
    progressFill->setPercentage(0);
    progressFill->setPosition(design(437, 73));
    progressFill->setScale(POSX, POSY);
    addChild(progressFill, 5);

    progressParticles =
        AddParticle(this, "ParticleProgress.plist", design(241, 76), true, false, 6);
    successParticles = AddParticle(this, "HeartParticle.plist", design(384, 169), true, false, 10);
}

void Phase6::buildButtons() {
    // Parked at x 1252, beyond the 768-wide design area, until LevelFailed brings it to 384. The
    // pointing hand takes an x below 768 as the sign that it has come in.
    retryButton = createSprite(this, "Setting_Retry.png", design(1252, 512), 50);
    menuButton = createSprite(this, "Setting_Menu.png", design(70, 950 + topOffset()), 6);
}
