/*
 * Builds the map screen, keeps its kittens, trees, signboards and clouds moving, and turns a touch
 * or the back key into a change of scene. The tables below fix where everything stands, and one
 * index, the ActivityId as an integer, links a vignette's table row, its built sprites and the
 * activity it opens. A touch first gets its visual effect, then the listeners go off, and the
 * scene changes half a second later. If the new scene can't be had, the listeners come back and
 * the map carries on.
 */
#include "screens/LevelScreen.h"

#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

namespace {
struct TreeSpot {
    Vec2 pos;
    int z;
};
constexpr TreeSpot kTrees[LevelScreen::kTreeCount] = {
    {{248, 95}, 0},  {{409, 10}, 0},  {{571, 5}, 2},   {{617, 168}, 0}, {{756, 250}, 0},
    {{363, 320}, 0}, {{655, 362}, 1}, {{745, 418}, 2}, {{229, 428}, 0}, {{376, 447}, 0},
    {{89, 483}, 2},  {{58, 621}, 2},  {{2, 523}, 0},   {{758, 744}, 0}, {{550, 853}, 0},
    {{393, 895}, 0}, {{188, 836}, 0}, {{731, -74}, 0}, {{14, -19}, 0},  {{4, 263}, 0},
    {{713, 865}, 0}, {{728, 576}, 0}};

// The skeleton name also picks the behaviour: buildLayout treats "Cat_F" as a walker with its own
// scale, and any other name as an idling kitten.
struct KittenSpot {
    const char* skeleton;  // data file name without ".json" / ".atlas"
    Vec2 pos;
};
constexpr KittenSpot kKittens[LevelScreen::kKittenCount] = {
    {"Cat_UI", {346, 814}}, {"Cat_UI", {586, 623}}, {"Cat_UI", {202, 572}},
    {"Cat_F", {489, 460}},  {"Cat_UI", {228, 250}}, {"Cat_UI", {403, 115}}};
// The kitten next to the bath keeps its leaves and dirt.
constexpr int kDirtyKitten = 2;

struct VignetteSprite {
    int number;
    Vec2 pos;
    int z;
};
// Both the sign and hit numbers must occur in the sprites list, because buildVignette finds the
// two sprites by number and then uses them without a null check.
struct VignetteDef {
    const char* pattern;
    int layerZ;
    std::vector<VignetteSprite> sprites;
    int sign;    // number of the signboard
    int hit;     // number of its hidden copy
    Rect area;   // also opens the activity
    Vec2 burst;  // where the particles go
};

// In the order the finger is tested on them (the order of ActivityId).
const VignetteDef kVignettes[kActivityCount] = {
    {"Bath_View_%d.png",
     0,
     {{0, {370, 563}, 0},
      {1, {370, 563}, 0},
      {3, {195, 596}, 0},
      {4, {195, 598}, 2},
      {5, {279, 604}, 0},
      {6, {167, 535}, 0},
      {7, {117, 610}, 0}},
     0,
     1,
     Rect(106, 568, 219, 75),
     {199, 612}},
    {"Cardio_View_%d.png",
     0,
     {{0, {489, 492}, 2},
      {1, {490, 472}, 0},
      {2, {386, 430}, 0},
      {3, {386, 430}, 0},
      {4, {605, 530}, 0}},
     2,
     3,
     Rect(437, 438, 304, 195),
     {598, 539}},
    {"Dressup_View_%d.png",
     1,
     {{1, {652, 77}, 8}, {2, {652, 77}, 8}, {3, {501, 260}, 7}},
     1,
     2,
     Rect(399, 127, 284, 262),
     {535, 263}},
    {"Food_View_%d.png",
     0,
     {{0, {485, 692}, 1},
      {1, {484, 694}, 1},
      {3, {531, 652}, 1},
      {4, {680, 667}, 1},
      {5, {605, 773}, 1}},
     0,
     1,
     Rect(530, 680, 207, 172),
     {614, 785}},
    {"Height_Weight_View_%d.png",
     0,
     {{0, {310, 861}, 0}, {1, {310, 861}, 0}, {2, {357, 852}, 0}, {3, {431, 885}, 0}},
     0,
     1,
     Rect(368, 825, 144, 160),
     {438, 896}},
    {"Jumping_View_%d.png",
     0,
     {{0, {234, 252}, 1},
      {1, {91, 184}, 1},
      {2, {91, 184}, 1},
      {3, {231, 259}, 1},
      {4, {157, 352}, 0}},
     1,
     2,
     Rect(51, 268, 230, 180),
     {188, 387}},
    {"Nose_view_%d.png",
     0,
     {{0, {172, 682}, 1}, {1, {172, 682}, 1}, {2, {155, 794}, 0}},
     0,
     1,
     Rect(67, 729, 178, 150),
     {160, 828}},
};

// The order the vignettes are laid on the map.
constexpr ActivityId kBuildOrder[kActivityCount] = {
    ActivityId::DressUp, ActivityId::Trampoline, ActivityId::Treadmill,  ActivityId::Bath,
    ActivityId::Feeding, ActivityId::NoseCare,   ActivityId::HealthCheck};

// Leaves time for the tap effect to show before the fade begins.
constexpr float kLeaveDelay = 0.5f;
constexpr float kFadeTime = 1.0f;

// Maps a 0 to 1 random number linearly onto the range: for 0.5 and 1.0, a draw of 0.4 gives 0.7.
float randomIn(float lo, float hi) {
    return lo + (hi - lo) * random01();
}
}  // namespace

bool LevelScreen::init() {
    if (!Layer::init()) return false;

    AudioEngine::shared().keepSounds({});  // the map says nothing
    reportScreen();

    runAction(
        Sequence::create(CallFunc::create([] {
                             AudioEngine::shared().playBackgroundMusic("level  screen.mp3", true);
                         }),
                         DelayTime::create(1.0f),
                         CallFunc::create([] { demoClass::ZentroPromotion_ShowMoreButton(); })));

    buildLayout();

    // The back key waits a second; touches are open at once.
    addListeners(false);
    // The key must match the one in removeListeners, or leaving within the first second would let
    // this timer arm the back key again.
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");
    getEventDispatcher()->setEnabled(true);

    // Has to follow buildLayout, which fills in the sign and hit pointers that this call and
    // BoardEffects use.
    HideBoard();
    BoardEffects();
    squashForTallScreen();
    schedule([this](float dt) { PlayAnimations(dt); }, "PlayAnimations");

    AddParticle(this, "SkyParticle.plist", Vec2(384, 512), false, false, 100);
    GenerateCloud();
    // The direct call above gives the first cloud at once, as the timer first fires after 4 s. A
    // cloud lives 15 s, so after the start three or four are present at a time.
    schedule([this](float) { GenerateCloud(); }, 4.0f, "GenerateCloud");
    return true;
}

void LevelScreen::addListeners(bool backKeyOn) {
    listenToBackKey(backKeyOn);
    listenToTouches();
}

void LevelScreen::removeListeners() {
    // On the way out the back key is not armed again.
    unschedule("EnabledKeyBack");
    stopListening();
}

// Four legs, out to 2 degrees, back, out to -2 and back, last 2 to 4 s together. Ending at 0 lets
// the sequence repeat without a jump. The times are drawn once per call, so one object keeps its
// rhythm while different objects fall out of step.
ActionInterval* LevelScreen::swaySequence() {
    return Sequence::create(
        RotateTo::create(randomIn(0.5f, 1.0f), 2), RotateTo::create(randomIn(0.5f, 1.0f), 0),
        RotateTo::create(randomIn(0.5f, 1.0f), -2), RotateTo::create(randomIn(0.5f, 1.0f), 0));
}

void LevelScreen::buildLayout() {
    _background = createBackground(this, "Map_bg.png", nullptr);
    _backButton = createSprite(this, "levelback.png", 70, 948 + 3 * I5_Width, 50);

    for (int i = 0; i < kKittenCount; ++i)
        createSprite(this, "Level_Char_shadow.png", kKittens[i].pos + Vec2(0, 10), 0);
    for (int i = 0; i < kKittenCount; ++i) {
        const std::string name = kKittens[i].skeleton;
        _walker[i] = name == "Cat_F";
        const float scale = _walker[i] ? 0.15f : 0.4f;
        SkeletonAnimation* kitten = createSkeletonAnimation(this, name + ".json", name + ".atlas",
                                                            scale, kKittens[i].pos, 1);
        _kittens[i] = kitten;
        // A kitten whose skeleton could not be created stays null in the array, and PlayAnimations
        // skips it too.
        if (!kitten) continue;
        kitten->setScaleX(-scale);  // mirrored
        if (_walker[i]) {
            kitten->setAnimation(0, "Walk", false);  // walks on the spot
        } else {
            if (i != kDirtyKitten)
                for (const char* slot :
                     {"Leaf_1", "Leaf_2", "Durt_1", "Durt_2", "Durt_3", "Durt_4"})
                    HideSlot(kitten, slot);
            // Played once, not looped, so that PlayAnimations can follow it with a different idle
            // each time.
            kitten->setAnimation(0, "Idle", false);
        }
    }

    for (int i = 0; i < kTreeCount; ++i) {
        Sprite* tree = createSprite(this, "Level_tree.png", kTrees[i].pos, kTrees[i].z);
        // The sway turns about the anchor, so a point low on the tree makes the crown swing more
        // than the foot.
        tree->setAnchorPoint(Vec2(0.5f, 0.25f));
        tree->runAction(RepeatForever::create(swaySequence()));
        _trees[i] = tree;
    }
    createSprite(this, "Level_tree2.png", 18, 444, 0);
    createSprite(this, "Level_tree2.png", 741, 167, 0);
    createSprite(this, "Level_Dog_House.png", 171, 67, 0);
    createSprite(this, "Level_Fountain.png", 60, 144, 0);

    // Among layers of equal z, the one added later is drawn on top, so this order matters as well
    // as layerZ.
    for (ActivityId id : kBuildOrder) buildVignette(id);
}

void LevelScreen::buildVignette(ActivityId id) {
    const VignetteDef& def = kVignettes[int(id)];
    Vignette& v = _vignettes[int(id)];
    v.layer = Layer::create();
    addChild(v.layer, def.layerZ);
    for (const VignetteSprite& s : def.sprites) {
        Sprite* sprite =
            createSprite(v.layer, getFormatedString(def.pattern, s.number), s.pos, s.z);
        if (s.number == def.sign) v.sign = sprite;
        if (s.number == def.hit) v.hit = sprite;
    }
    // The sign and its hidden copy share one anchor, so that they stay aligned; it also makes the
    // sign swing from its bottom edge.
    v.sign->setAnchorPoint(Vec2(0.6f, 0));
    v.hit->setAnchorPoint(Vec2(0.6f, 0));
}

void LevelScreen::HideBoard() {
    for (Vignette& v : _vignettes) v.hit->setVisible(false);
}

// The easing covers the whole four-leg sway as one action, not each leg. Only the sign sways; the
// hidden copy stays still as a steady touch target.
void LevelScreen::BoardEffects() {
    for (Vignette& v : _vignettes)
        v.sign->runAction(RepeatForever::create(EaseBackOut::create(swaySequence())));
}

void LevelScreen::PlayAnimations(float) {
    for (int i = 0; i < kKittenCount; ++i) {
        SkeletonAnimation* kitten = _kittens[i];
        if (!kitten) continue;
        skel::TrackEntry* current = kitten->getCurrent(0);
        // With an animation already waiting behind the current one there is nothing to do. Without
        // this test, every call would lengthen the queue.
        if (current && current->next()) continue;
        // The upper bound is inclusive, hence the -1; idleAnimations must not be empty.
        const std::string& name =
            _walker[i]
                ? std::string("Walk")
                : idleAnimations[Random::shared().nextInt(0, int(idleAnimations.size()) - 1)];
        kitten->addAnimation(0, name, false, 0);
    }
}

void LevelScreen::GenerateCloud() {
    // The cloud drifts from x 1000 to -300 at a random height, then removes itself, so clouds
    // don't pile up.
    const int y = Random::shared().nextInt(300, 1000);
    Sprite* cloud = createSprite(this, "Level_Cloud.png", 1000, float(y), 30);
    cloud->runAction(Sequence::create(MoveBy::create(15.0f, Vec2(-1300, 0)), RemoveSelf::create()));
}

void LevelScreen::DisableTouch() {
    if (touchListener) touchListener->setEnabled(false);
}

bool LevelScreen::touchBegan() {
    const Vec2 p = lastTouchPoint;

    // A button still playing its tap effect is passed over, and the touch goes on to the
    // vignettes.
    if (_backButton->getNumberOfRunningActions() == 0 &&
        _backButton->getBoundingBox().containsPoint(p)) {
        demoClass::ZentroPromotion_HideMoreButton();
        TapSound();
        ScaleInOutEffectOnce(_backButton);
        // Must come before the delayed change, so that a second tap during the wait can't schedule
        // another one.
        removeListeners();
        scheduleOnce(
            [this](float) {
                // No home screen: the map takes the child back.
                if (!goToScene(routes::homeScene(), kFadeTime, "The home screen"))
                    addListeners(true);
            },
            kLeaveDelay, "LeaveToHome");
        return true;
    }

    for (int i = 0; i < int(kActivityCount); ++i) {
        const Vignette& v = _vignettes[i];
        const Vec2 inVignette = touchIn(v.layer);
        // Either test opens the activity: the hidden copy, checked in the vignette's own layer, or
        // the area, checked against the plain touch point. A touch at (200, 600) lies in the first
        // row's area, x 106 to 325 and y 568 to 643, so it opens ActivityId 0. The break makes the
        // first match win where targets overlap.
        if (isObjectIntersect(inVignette, v.hit, v.layer) || kVignettes[i].area.containsPoint(p)) {
            openActivity(ActivityId(i));
            break;
        }
    }
    return true;
}

void LevelScreen::openActivity(ActivityId id) {
    const Vignette& v = _vignettes[int(id)];
    demoClass::ZentroPromotion_HideMoreButton();
    ScaleInOutEffectOnce(v.sign);
    ScaleInOutEffectOnce(v.hit);
    AddParticle(this, "ToolCompleteParticle.plist", kVignettes[int(id)].burst, false, true, 500);
    playSound("particle 1.mp3");

    // Tested after the effects, so even an activity without a scene answers the tap with its
    // bounce, particles and sound.
    if (!hasActivityScene(id)) {
        // Not built yet: the map stays and keeps listening.
        log("LevelScreen: %s is not in the game yet", activityClassName(id));
        return;
    }
    removeListeners();
    scheduleOnce(
        [this, id](float) {
            // The activity could not be built: the map takes the child back.
            if (!goToScene(createActivityScene(id), kFadeTime, activityClassName(id)))
                addListeners(true);
        },
        kLeaveDelay, "LeaveToActivity");
}

// Leaves at once, with no delay for a tap effect. Input and sounds are switched off only after the
// change is accepted, so a refusal needs nothing restored, unlike the touch paths, which remove
// the listeners first.
void LevelScreen::backKey() {
    // The home screen first: without it the map stays as it is.
    if (!goToScene(routes::homeScene(), kFadeTime, "The home screen")) return;
    DisableTouch();
    DisabledKeyBack();
    AudioEngine::shared().stopAllEffects();
}
