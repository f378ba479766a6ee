/*
 * Runs the home screen from its first frame to the trip to the map. init() lets buildLayout() put
 * the nodes in their starting poses, several of them flattened, shrunk or parked off screen, and
 * then startTimeline() queues the actions and timers that bring them in; the timeline reaches the
 * nodes through the member pointers, so the layout must come first. Afterwards timers feed the
 * clouds and fidgets while touchBegan() answers taps. Tags, running actions and a disabled
 * listener or dispatcher serve as locks. Sharing has two halves joined by _shareSave:
 * shareScreen() starts the file write and openShareSheet() finishes it.
 */
#include "screens/MainScreen.h"

#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/sched/scheduler.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "screens/ParentsCorner.h"
#include "shell/Globals.h"
#include "shell/Routes.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/LocalZOrderAction.h"
#include "toolkit/TagChangeAction.h"

using namespace ww;

namespace {
// The title board's tag while its vocal may not be replayed, and after.
constexpr int kTitleBusyTag = 10;
constexpr int kTitleReadyTag = 1;
constexpr float kTitleLockTime = 3.0f;
// Longer than kShareSheetDelay, so input is still off when the share sheet is asked for: the sheet
// comes at 0.25 s, touches return at 3 s.
constexpr float kShareLockTime = 3.0f;
// The shared picture is written off the game's thread meanwhile.
constexpr float kShareSheetDelay = 0.25f;
const char* const kSharedPicture = "Image_Save.png";
constexpr float kIdleInterval = 3.0f;

const char* const kNurseSkeleton[2] = {"mainnnn.json", "mainnnn.atlas"};
const char* const kKittenSkeleton[2] = {"Cat.json", "Cat.atlas"};
// Skeletons are read at their file's own size and scaled as nodes.
constexpr float kSkeletonLoadScale = 1.0f;
// The biggest pictures besides the skeletons' pages, read ahead too.
const char* const kSkyPicture = "MS_sky-bg.png";
const char* const kClinicPicture = "MS_hospital.png";
const char* const kTitleBoardPicture = "MS_TitleBack.png";

// Both fidget timers run on this one screen and are told apart by key, so the two keys must
// differ.
const char* const kKittenIdleKey = "idel_animation";
const char* const kNurseIdleKey = "idel_animation_girl";

// Where the letters of the title sit on the title board, letter 1 first.
constexpr Vec2 kLetterPositions[13] = {{57, 264},  {107, 265}, {157, 249}, {256, 259}, {300, 273},
                                       {349, 251}, {396, 244}, {100, 205}, {207, 223}, {295, 221},
                                       {387, 175}, {474, 215}, {235, 80}};

// Maps random01() onto the range, so 0.25 between 2 and 4 gives 2.5.
float randomIn(float lo, float hi) {
    return lo + (hi - lo) * random01();
}

// A one-shot animation followed by a second one, on track 1.
void playPair(SkeletonAnimation* skeleton, const char* first, const char* second) {
    skeleton->setAnimation(1, first, false);
    // Queued behind the first on the same track. Neither of the two loops, so the fidget timer has
    // to supply the next pair.
    skeleton->addAnimation(1, second, false, 0);
}
}  // namespace

// The gate becomes a child of the scene and not of the screen's layer. It therefore misses the
// layer's squash and stays out of the shared picture, which captures the layer alone. Without a
// scene there is nothing to attach it to, and null is returned.
ww::Scene* MainScreen::createScene() {
    ww::Scene* scene = makeLayerScene<MainScreen>();
    if (scene) ParentsCorner::attachGate(scene);  // the grown-ups' way in, beside the screen
    return scene;
}

// The returned references keep the textures alive, so the caller must hold them until this
// screen's own nodes use them; shareScreen() shows that unused textures can be dropped from the
// cache. An atlas that is not available just adds no pages, and the rest is still read.
std::vector<RefPtr<Texture>> MainScreen::readAhead() {
    skel::SkeletonCache& skeletons = skel::SkeletonCache::shared();
    std::vector<RefPtr<Texture>> pictures;
    // The kitten first: the biggest skeleton and page.
    for (const char* const* files : {kKittenSkeleton, kNurseSkeleton}) {
        skeletons.prefetch(files[0], files[1], kSkeletonLoadScale);
        // Its pages, by the names the skeleton node will ask for.
        if (auto atlas = skeletons.atlas(files[1]))
            for (const skel::AtlasPage& page : atlas->pages())
                pictures.emplace_back(TextureCache::shared().addImage(page.name));
    }
    for (const char* name : {kSkyPicture, kClinicPicture, kTitleBoardPicture})
        pictures.emplace_back(TextureCache::shared().addImage(name));
    return pictures;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;

    demoClass::setMultiTouchOn(false);
    AudioEngine::shared().keepSounds({"WHISKERWELL.mp3"});  // the title says its name
    reportScreen();

    buildLayout();

    listenToTouches();
    // The share lock in touchBegan() switches the dispatcher off as a whole, so the screen makes
    // sure that it starts switched on.
    getEventDispatcher()->setEnabled(true);

    startTimeline();
    // Two clouds start at once because the repeating timer brings its first one only after its 5 s
    // interval. They leave from the same x and differ in height alone.
    GenerateCloud();
    GenerateCloud();
    return true;
}

void MainScreen::buildLayout() {
    const float T = topOffset;
    squashForTallScreen();

    // Depths on this screen: -2 the sky, -1 its particles and the clouds, 0 the kitten's shadow
    // and at first the title board, 2 the clinic, the characters and the play sign, 5 the three
    // left buttons. A new node needs a depth that fits this order.
    _sky = createSprite(this, kSkyPicture, 384, 512, -2);
    _sky->setScaleY(1.35f);  // still fills the screen under the squash
    AddParticle(this, "SkyParticle.plist", Vec2(384, 512), false, false, -1);
    _clinic = createSprite(this, kClinicPicture, 542, 521, 2);
    _dustbin = createSprite(this, "MS_Dustbeen.png", 719, 222, 2);

    _playBoard = createSprite(this, "MS_playy.png", 595, 614, 2);
    // Flattened to no height rather than made invisible. startTimeline() restores the scale after
    // 1 s, and shareScreen() is free to use the visible flag for its own purpose.
    _playBoard->setScaleY(0);
    // The sign hangs from its top edge and drops open.
    _playSign = createSprite(this, "MS_play.png", 600, 594, 2);
    // With this anchor the position names the middle of the top edge, so 594 is the height the
    // sign hangs from. The tap's particles, placed 100 below getPosition(), rely on that.
    _playSign->setAnchorPoint(Vec2(0.5f, 1.0f));
    _playSign->setScaleY(0);

    _bottle = createSprite(this, "MS_bottal.png", 378, 139, 2);

    // The three left buttons wait above the screen until they fly in.
    const Vec2 parked(57, 1250 + T);
    // With topOffset at 130 this is y 1380. The x of 57 becomes 54 in flight, since
    // startTimeline() gives the landing point in full.
    _shareButton = createSprite(this, "MS_share.png", parked, 5);
    _soundButton =
        createSprite(this, music == 0 ? "MS_sound-off.png" : "MS_sound-on.png", parked, 5);
    _vocalButton =
        createSprite(this, effects == 0 ? "MS_Vocal-off.png" : "MS_Vocal-on.png", parked, 5);

    // Starts small and at depth 0, behind the clinic; the timeline enlarges it and lifts it to
    // depth 2. The busy tag keeps taps from replaying the vocal before it has been heard.
    _titleBoard = createSprite(this, kTitleBoardPicture, 566, 794, 0);
    _titleBoard->setScale(0.75f);
    _titleBoard->setTag(kTitleBusyTag);
    for (int n = 1; n <= 13; ++n) {
        // Letters are children of the board, so kLetterPositions are in the board's own
        // coordinates and the letters fly, grow and wobble along with it. The file names count
        // from 1 and the arrays from 0.
        Sprite* letter = createSprite(_titleBoard, getFormatedString("MS_TitlePart%d.png", n),
                                      kLetterPositions[n - 1], n - 1);
        letter->setAnchorPoint(Vec2(0.5f, 0.9f));
        letter->setScale(0);
        _titleLetters[n - 1] = letter;
    }

    _nurse = createSkeletonAnimation(this, kNurseSkeleton[0], kNurseSkeleton[1], 0.93f,
                                     Vec2(-250, -130 - T), 2);
    if (_nurse) _nurse->setAnimation(1, "Idle", true);

    // Lies where the kitten will stop, x 559 against her 555, and does not walk in with her.
    _kittenShadow = createSprite(this, "Level_Char_shadow.png", 559, 37 - T, 0);
    _kittenShadow->setScale(4.0f);

    _kitten = createSkeletonAnimation(this, kKittenSkeleton[0], kKittenSkeleton[1], 0.7f,
                                      Vec2(1024, 2 - T), 2);
    if (_kitten) {
        _kitten->setScaleX(-0.7f);  // mirrored: she looks towards the nurse
        _kitten->setAnimation(1, "Idle", true);
        SetUpKittenLook(_kitten, KittenLook::Clean);  // clean and undressed
    }
}

// Every delay here counts from the moment of the call. The pieces overlap on purpose of timing
// alone: no step waits for another to report, so changing one duration means checking those that
// should follow it.
void MainScreen::startTimeline() {
    const float T = topOffset;

    // The play board appears and the sign drops open from its top edge.
    _playBoard->runAction(Sequence::create(DelayTime::create(1.0f),
                                           CallFunc::create([this] { _playBoard->setScaleY(1); })));
    _playSign->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackInOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f))));

    // The nurse and the kitten walk in.
    if (_nurse)
        _nurse->runAction(
            Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.25f, Vec2(350, -130 - T))));
    // While this sequence runs the kitten has a running action, and touchBegan() ignores taps on
    // her until it ends at 1.25 s. The nurse is held back in the same way.
    if (_kitten)
        _kitten->runAction(
            Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.25f, Vec2(555, 2 - T))));

    scheduleOnce([this](float) { moreButtonManage(); }, 1.0f, "moreButtonManage");
    scheduleOnce([this](float) { EnabledKeyBack(); }, 1.0f, "EnabledKeyBack");
    scheduleOnce(
        [this](float) {
            // The title is spoken at 1 s and the lock starts with it, so the board can first be
            // tapped at 4 s.
            playVoiceLine("WHISKERWELL.mp3");
            _titleBoard->runAction(Sequence::create(DelayTime::create(kTitleLockTime),
                                                    TagChangeAction::create(kTitleReadyTag)));
        },
        1.0f, "TitleVocal");

    // The title board flies in along a curve, growing to full size; half-way
    // it comes in front and starts to wobble.
    BezierConfig curve;
    curve.controlPoint_1 = Vec2(491, 898 + T);
    curve.controlPoint_2 = Vec2(406, 883 + T);
    curve.endPosition = Vec2(396, 841.46f + T);
    // Two separate actions run side by side on the board. This one moves and scales for 0.5 s,
    // while the next waits 0.25 s, changes the depth and starts the wobble, which turns the board
    // and so does not disturb the flight.
    _titleBoard->runAction(
        Spawn::create(ScaleTo::create(0.5f, 1.0f), BezierTo::create(0.5f, curve)));
    _titleBoard->runAction(
        Sequence::create(DelayTime::create(0.25f), LocalZOrderAction::create(2),
                         CallFunc::create([this] { buttonEffect(_titleBoard); })));

    // Each letter starts 0.1 s after the one before: letter 1 at 1.0 s, letter 13 at 2.2 s, which
    // is full size at 2.7 s.
    for (int n = 1; n <= 13; ++n) {
        _titleLetters[n - 1]->runAction(
            Sequence::create(DelayTime::create(1.0f + 0.1f * float(n - 1)),
                             EaseBackInOut::create(ScaleTo::create(0.5f, 1.0f))));
    }

    // The left buttons fly down one after another.
    struct Flight {
        Sprite* button;
        float wait;
        float endY;
    };
    // The lowest button goes first, so none has to pass one already in place. With topOffset at
    // 130 they land at 889, 994 and 1099, 105 apart, and each begins to wobble only after landing.
    for (const Flight& f : {Flight{_shareButton, 1.1f, 759}, Flight{_vocalButton, 1.3f, 864},
                            Flight{_soundButton, 1.4f, 969}}) {
        Sprite* button = f.button;
        button->runAction(
            Sequence::create(DelayTime::create(f.wait),
                             EaseBackInOut::create(MoveTo::create(1.0f, Vec2(54, f.endY + T))),
                             CallFunc::create([this, button] { buttonEffect(button); })));
    }

    // Both characters begin to fidget after 5 s, well after the walk-in ends at 1.25 s. That
    // matters because a fidget stops all actions of its character and would cut the walk short.
    schedule([this](float) { idel_animation(); }, kIdleInterval, Scheduler::kRepeatForever, 5.0f,
             kKittenIdleKey);
    schedule([this](float) { idel_animation_girl(); }, kIdleInterval, Scheduler::kRepeatForever,
             5.0f, kNurseIdleKey);
    schedule([this](float) { GenerateCloud(); }, 5.0f, "GenerateCloud");
}

void MainScreen::nevigate() {
    goToScene(routes::mapScene(), 1.0f, "The activity map");
}

// A cloud goes from x 1000 to -300 in 15 s and then removes itself, so nothing has to keep track
// of it. With a new one every 5 s about three are in the sky at a time.
void MainScreen::GenerateCloud() {
    const int y = Random::shared().nextInt(635, 1100);
    Sprite* cloud = createSprite(this, "MS_cloud.png", 1000, float(y), -1);
    cloud->runAction(Sequence::create(MoveBy::create(15.0f, Vec2(-1300, 0)), RemoveSelf::create()));
}

// Stopping the actions also ends the busy delay that a tap puts on the kitten, and clearing the
// tracks drops what was playing or queued, so the new pair starts at once. Only the first two
// fidgets have a sound.
void MainScreen::idel_animation() {
    if (!_kitten) return;
    _kitten->stopAllActions();
    _kitten->clearTracks();
    switch (Random::shared().nextInt(0, 4)) {
        case 0:
            playSound("Cat_Random1.mp3");
            playPair(_kitten, "Random1", "Idle_EB");
            break;
        case 1:
            playSound("Cat_Random2.mp3");
            playPair(_kitten, "Random2", "Idle_EB");
            break;
        case 2:
            playPair(_kitten, "Up", "Idle");
            break;
        case 3:
            playPair(_kitten, "Left", "Idle");
            break;
        default:
            playPair(_kitten, "Right", "Idle");
            break;
    }
}

void MainScreen::idel_animation_girl() {
    if (!_nurse) return;
    _nurse->stopAllActions();
    _nurse->clearTracks();
    switch (Random::shared().nextInt(0, 2)) {
        case 0:
            playPair(_nurse, "Lookaround", "Idle_EB");
            break;
        case 1:
            playPair(_nurse, "Idle", "Idle_EB");
            break;
        default:
            playPair(_nurse, "Idle_EB", "Idle");
            break;
    }
}

void MainScreen::moreButtonManage() {
    AudioEngine::shared().playBackgroundMusic("main screen.mp3", true);
    demoClass::ZentroPromotion_ShowHomeScreenPopup(true);
    demoClass::ZentroPromotion_ShowMoreButton();
}

void MainScreen::shareMoreButtonManage() {
    demoClass::ZentroPromotion_HideMoreButton();
    // Runs on this screen's own timer, for as long as the share lock lasts, so the button and the
    // touches come back together.
    scheduleOnce([](float) { demoClass::ZentroPromotion_ShowMoreButton(); }, kShareLockTime,
                 "ShareMoreButton");
}

// The turns of -5, 10 and -5 degrees add up to 0, so endless repeats never leave the node tilted.
// The durations are drawn once per call: buttons fall out of step with each other, but each keeps
// its own rhythm.
void MainScreen::buttonEffect(Node* node) {
    auto* wobble = Sequence::create(
        RotateBy::create(randomIn(0.3f, 0.6f), -5), RotateBy::create(randomIn(0.6f, 1.2f), 10),
        RotateBy::create(randomIn(0.3f, 0.6f), -5), DelayTime::create(randomIn(2.0f, 4.0f)));
    node->runAction(RepeatForever::create(wobble));
}

// Ends at scale 1.0 whatever the scale was before, so it suits only nodes whose resting size is 1.
void MainScreen::buttonTapEffect(Node* node) {
    node->runAction(Sequence::create(ScaleTo::create(0.3f, 0.9f), ScaleTo::create(0.3f, 1.0f)));
}

void MainScreen::Touch_Enable() {
    touchListener->setEnabled(true);
}

void MainScreen::Touch_Disable() {
    touchListener->setEnabled(false);
}

void MainScreen::backKey() {
    demoClass::getInstance();
}

// The first match wins, so the order of the branches settles overlaps: the kitten's box reaches x
// 419 to 619 and the nurse's 222 to 422, and a tap at x 420, y 100 goes to the kitten. Both
// characters are skipped if their skeleton did not load, and while an action still runs on them.
bool MainScreen::touchBegan() {
    PrintAllAnimation(_kitten);  // the kitten's animations and lengths, for the development log
    const Vec2 p = lastTouchPoint;
    auto& audio = AudioEngine::shared();

    if (boxContains(_playSign, p)) {
        demoClass::ZentroPromotion_HideMoreButton();
        buttonTapEffect(_playSign);
        playSound("particle 1.mp3");
        AddParticle(this, "eventPartical1.plist", _playSign->getPosition() - Vec2(0, 100), false,
                    true, 10000);
        // Keeps a second tap from queuing the journey again during the 1.5 s in which the
        // particles play. The listener is switched on again just before leaving.
        Touch_Disable();
        scheduleOnce(
            [this](float) {
                Touch_Enable();
                nevigate();
            },
            1.5f, "nevigate");
    } else if (boxContains(_soundButton, p)) {
        TapSound();
        buttonTapEffect(_soundButton);
        // The switch is kept as 0 or 1 outside this screen, and buildLayout() picks the button's
        // picture from it on the next visit. Flag, volume and picture must change together.
        music = music ? 0 : 1;
        audio.setBackgroundMusicVolume(music ? 1.0f : 0.0f);
        _soundButton->setTexture(music ? "MS_sound-on.png" : "MS_sound-off.png");
    } else if (boxContains(_vocalButton, p)) {
        TapSound();
        effects = effects ? 0 : 1;
        audio.setEffectsVolume(effects ? 1.0f : 0.0f);
        _vocalButton->setTexture(effects ? "MS_Vocal-on.png" : "MS_Vocal-off.png");
        buttonTapEffect(_vocalButton);
    } else if (boxContains(_shareButton, p)) {
        TapSound();
        // Nothing may be touched or pressed while the picture is shared.
        EventDispatcher* dispatcher = getEventDispatcher();
        // Stronger than Touch_Disable(), which silences only this screen's touch listener. The
        // timer that ends the lock is queued right after, before the picture is made, so input
        // returns even when sharing fails.
        dispatcher->setEnabled(false);
        scheduleOnce([dispatcher](float) { dispatcher->setEnabled(true); }, kShareLockTime,
                     "ShareUnlock");
        shareMoreButtonManage();
        buttonTapEffect(_shareButton);
        shareScreen();
    } else if (_titleBoard->getTag() != kTitleBusyTag && boxContains(_titleBoard, p)) {
        // Busy again for the length of the lock, so quick taps cannot pile up the vocal.
        _titleBoard->setTag(kTitleBusyTag);
        _titleBoard->runAction(Sequence::create(DelayTime::create(kTitleLockTime),
                                                TagChangeAction::create(kTitleReadyTag)));
        playVoiceLine("WHISKERWELL.mp3");
        buttonTapEffect(_titleBoard);
    } else if (_kitten && Rect(419, 42, 200, 250).containsPoint(p) &&
               _kitten->getNumberOfRunningActions() == 0) {
        _kitten->stopAllActions();
        _kitten->clearTracks();
        _kitten->setAnimation(1, "Tap", false);
        // The reaction's own length sets both the busy delay, which turns away further taps, and
        // the wait before the next fidget is due.
        const float length = GetAnimationDuration(_kitten, "Tap");
        _kitten->runAction(DelayTime::create(length));  // busy while she reacts
        playSound("Cat_Tap.mp3");
        schedule([this](float) { idel_animation(); }, kIdleInterval, Scheduler::kRepeatForever,
                 length, kKittenIdleKey);
    } else if (_nurse && Rect(222, 18, 200, 450).containsPoint(p) &&
               _nurse->getNumberOfRunningActions() == 0) {
        _nurse->stopAllActions();
        _nurse->clearTracks();
        _nurse->setAnimation(1, "Random", false);
        const float length = GetAnimationDuration(_nurse, "Random");
        _nurse->runAction(DelayTime::create(length));
        playSound("Nurse_Random.mp3");
        schedule([this](float) { idel_animation_girl(); }, kIdleInterval, Scheduler::kRepeatForever,
                 length, kNurseIdleKey);
    }
    return true;
}

// The order matters: free memory, draw the screen without its controls, show them again, then
// start the write. Every early return leaves the controls as they were, and the share sheet is
// queued only if a write has begun.
void MainScreen::shareScreen() {
    // Pictures no node shows any more go first: the capture needs room.
    // Those on screen stay cached, or asking for them again would load a
    // second copy of each.
    TextureCache::shared().removeUnusedTextures();

    const Size win = Director::getInstance()->getWinSize();
    RenderTarget* target = RenderTarget::create(int(win.width), int(win.height));
    if (!target) {
        log("MainScreen: no picture to share without a renderer");
        return;
    }
    // The shared picture shows the clinic, not the controls.
    Node* controls[] = {_playSign, _playBoard, _shareButton, _soundButton, _vocalButton};
    // Remembers each control's own state, so one that was already hidden is not shown by the
    // restore.
    bool shown[5];
    for (int i = 0; i < 5; ++i) {
        shown[i] = controls[i]->isVisible();
        controls[i]->setVisible(false);
    }
    // Only this layer is drawn, so what else hangs on the scene, such as the parents' gate, is not
    // in the picture.
    const bool drawn = target->capture({this});
    // Restored before the result is looked at, so a failed capture does not leave the screen
    // without its controls.
    for (int i = 0; i < 5; ++i) controls[i]->setVisible(shown[i]);
    if (!drawn) {
        log("MainScreen: no picture to share without a renderer");
        return;
    }
    // Written off the game's thread; the share sheet opens once the file is
    // whole (an older picture left in the folder must not be shared instead).
    if (_shareSave) _shareSave->finish();
    // Every save goes to the same file name, which is why an earlier one is finished first: two
    // writes must not overlap.
    _shareSave = target->saveToFileLater(kSharedPicture, false);
    if (_shareSave)
        scheduleOnce([this](float) { openShareSheet(); }, kShareSheetDelay, "ShareSheet");
}

void MainScreen::openShareSheet() {
    // Moving the pointer out empties the member, so the destructor and the next share do not
    // finish this save a second time. If there is no save, or it failed, the share sheet stays
    // shut.
    std::shared_ptr<PictureSave> save = std::move(_shareSave);
    if (!save || !save->finish()) {
        log("MainScreen: could not save %s", kSharedPicture);
        return;
    }
    demoClass::Open_Share_Sheet();
}

// A save is still held here if the screen goes away before the share sheet's timer has fired.
MainScreen::~MainScreen() {
    if (_shareSave) _shareSave->finish();  // what its write logged is said
}
