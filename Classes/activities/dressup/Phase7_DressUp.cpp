// The dress-up's scene, its panel and tabs, putting outfits on the kitten,
// her idle life and her sounds, and the praise.
#include "activities/dressup/Phase7_DressUp.h"

#include <cstdio>
#include <cstring>

#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"
#include "toolkit/ParticleSetup.h"

using namespace ww;

namespace {
const char* const kButtonSound = "Other button.mp3";
const Color3B kSelectedTint{64, 147, 255};
const Color3B kWhite{255, 255, 255};
// dressUpTouch takes a tab only at opacity 255, so one step less marks the selected tab without a
// visible change.
constexpr uint8_t kSelected = 254;  // the selected tab's opacity: it cannot be chosen again
constexpr uint8_t kDimmed = 150;

// Indexed by category in the order dress, collar, hat, goggles, and held in design points;
// dropPoint converts them.
const Vec2 kDropPoints[Phase7_DressUp::kCategoryCount] = {
    {489, 419}, {406, 457}, {394, 700}, {409, 593}};

// Indexed by category. The dress tab starts out selected, so its line is first heard when the
// child comes back to it from another tab.
const char* const kTabVocals[Phase7_DressUp::kCategoryCount] = {
    "pick a beautiful dress.mp3", "choose a fancy collar.mp3", "select a suitable hat.mp3",
    "choose some funcky glasses.mp3"};

// IdleAnimationPlay picks with random32() % 7, so a name added or removed here needs that number
// changed too.
const char* const kIdleList[] = {"Down", "Random2", "Happy2", "Happy", "Left", "Right", "Up"};

struct KittenSound {
    const char* key;
    const char* sound;
};
// The keys are searched for inside animation names and the longest match wins, so the order of the
// rows does not matter.
const KittenSound kKittenSounds[] = {
    {"Dress_Collar", "Cat_Dress_Collar.mp3"},
    {"Dress_Gogolas", "Cat_Dress_Gogolas.mp3"},
    {"Dress_Happy", "Cat_Dress_Happy.mp3"},
    {"Dress_Hat", "Cat_Dress_Hat.mp3"},
    {"Laugh", "Cat_Laugh.mp3"},
    {"Random2", "Cat_Random2.mp3"},
    {"Happy", "Cat_Happy.mp3"},
    {"Happy2", "Cat_Happy2.mp3"},
};

// The reaction to a new piece, and what follows it before the resting loop.
struct Reaction {
    const char* animation;
    bool laughs;
};
// Indexed by category; laughs queues "Laugh" straight after the reaction.
const Reaction kReactions[Phase7_DressUp::kCategoryCount] = {
    {"Dress_Happy", false}, {"Dress_Collar", true}, {"Dress_Hat", true}, {"Dress_Gogolas", true}};

const char* const kPraises[] = {
    "terrific.mp3",           "thats wonderful.mp3", "supercool.mp3",
    "hey thats suits me.mp3", "lovely.mp3",          "thats fabulous.mp3",
    "very stylish.mp3",       "thats beautiful.mp3", "marvellous.mp3"};

// Both numbers count from 0 in the code and from 1 in the file names: category 2, item 4 gives
// "ph7_PanelItem_3_5.png".
std::string itemFile(int category, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "ph7_PanelItem_%d_%d.png", category + 1, i + 1);
    return name;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------

ActivityFrame::Settings Phase7_DressUp::settings() {
    Settings s;
    s.className = kClassName;
    s.lockScope = LockScope::OwnListener;
    s.backKeyDelay = 1.0f;
    // The two opening lines and the four tab lines, spelled as in openingLine and kTabVocals; a
    // file renamed there has to be renamed here as well.
    s.voiceLines = {"its dressup time pick your favourite one.mp3",
                    "choose the one you like.mp3",
                    "pick a beautiful dress.mp3",
                    "choose a fancy collar.mp3",
                    "select a suitable hat.mp3",
                    "choose some funcky glasses.mp3"};
    // No checklist, pause panel or hints: the room has its own buttons.
    s.hasPausePanel = false;
    s.hintZOrders.clear();
    s.praise.lines.assign(std::begin(kPraises), std::end(kPraises));
    s.praise.coolDown = 7.0f;
    s.praise.oddGate = true;
    s.leaving.stopActions = true;
    return s;
}

std::string Phase7_DressUp::openingLine() {
    return random32() % 2 == 0 ? "its dressup time pick your favourite one.mp3"
                               : "choose the one you like.mp3";
}

bool Phase7_DressUp::buildScene() {
    category = 0;
    // Must be set before Create_PlayArea, which reads it. At 130 the top buttons move up from 960
    // to 1090 and the tabs move down from 94 to -36.
    topOffset = isIphone5 ? 130 : 0;
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "ph7_bg.png", Vec2(win.width / 2, win.height / 2), 0);
    // The squashed layer would flatten the room: scale it back.
    if (isIphone5) background->setScaleY(background->getScaleY() * 1.25f);
    const float top = 960.0f + float(topOffset);
    cameraButton = createSprite(this, "camera-button.png", design(698, top), 0);
    undressButton = createSprite(this, "ph7_retrybutton.png", design(170, top), 0);
    menuButton = createSprite(this, "Setting_Menu.png", design(70, top), 7);
    Create_PlayArea();
    return true;
}

// The row is i % 3 from the top, at heights 749, 516 and 283. Items 0, 3 and 6 therefore share one
// place, and their scale decides which page is seen there.
Vec2 Phase7_DressUp::itemPosition(int i) {
    return design(84, float((3 - i % 3) * 233 + 50));
}

Vec2 Phase7_DressUp::dropPoint(int c) {
    return design(kDropPoints[c].x, kDropPoints[c].y);
}

void Phase7_DressUp::Create_PlayArea() {
    table = createSprite(this, "ph7_table.png", design(469, 221), 0);

    // The panel, its arrows and the item frames share this layer so that takePhoto can hide them
    // together. The items are children of the room itself and are hidden one by one.
    panelGroup = Layer::create();
    addChild(panelGroup, 0);
    panel = createSprite(panelGroup, "ph7_panel.png", design(97, 492), 0);
    downButton = createSprite(panelGroup, "ph7_down.png", design(77, 135), 0);
    // The tag holds the page number that page() returns; the pager's turned callback and selectTab
    // keep it current.
    downButton->setTag(0);
    upButton = createSprite(panelGroup, "ph7_ip.png", design(77, 868), 0);
    const float frameY[3] = {720, 486, 253};
    for (int k = 0; k < 3; ++k)
        itemFrames[k] = createSprite(panelGroup, "ph7_button.png", design(78, frameY[k]), 0);

    const float tabX[kCategoryCount] = {260, 387, 515, 644};
    for (int c = 0; c < kCategoryCount; ++c) {
        char name[64];
        std::snprintf(name, sizeof name, "ph7_btnThumbNail_%d.png", c + 1);
        tabs[c] = createSprite(this, name, design(tabX[c], 94.0f - float(topOffset)), 0);
    }
    tabs[Dress]->setColor(kSelectedTint);
    tabs[Dress]->setOpacity(kSelected);

    for (int c = 0; c < kCategoryCount; ++c)
        for (int i = 0; i < kItemCount; ++i) {
            // All 36 items are made at once and stay; tabs and pages only change their scale. Just
            // the first three dresses start at full size.
            items[c][i] = createSprite(this, itemFile(c, i), itemPosition(i), 0);
            if (c != Dress || i >= 3) items[c][i]->setScale(0);
        }

    Pager::Layout paging;
    paging.turn = Pager::Turn::Pop;
    paging.press = Pager::Press::Tap;
    // Reads lastTouchPoint when the pager asks, so touchBegan must find the current point there
    // before pager.touch() runs.
    paging.hit = [this](Node* button) { return isObjectIntersect(lastTouchPoint, button, this); };
    paging.turned = [this](int) {
        downButton->setTag(pager.page);
        log("tag=%d", pager.page);
    };
    // Has to follow the item loop, because pagesOf hands the pager the sprites themselves.
    pager.build(paging, upButton, downButton, pagesOf(Dress));

    shadow = createSprite(this, "Level_Char_shadow.png", design(474, 311), 0);
    shadow->setScale(4.5f * meanScale());
    kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.0f, design(484, 249), 0);
    if (kitten) {
        // Mirrored left to right. takePhoto puts back this same -1.0 after the picture, so change
        // both together.
        kitten->setScaleX(-1.0f);
        // Track 1 is the one Hide_Show_Slot and IdleAnimationPlay use. Without looping it plays
        // once and hands over to whatever is queued behind it.
        kitten->setAnimation(1, "Idle_EB", false);
        SetUpKittenLook(kitten, KittenLook::Clean);
    }
}

// ---- touches ---------------------------------------------------------------------------

bool Phase7_DressUp::touchBegan() {
    const bool taken = dressUpTouch();
    // The item's lock switches our listener off, so the end of the very touch
    // that completed the fourth category never arrives: celebrate now.
    if (taken) celebrateOnce();
    return taken;
}

void Phase7_DressUp::touchEnded() {
    // Repeats the check made in touchBegan; the celebrated flag keeps the burst from playing
    // twice.
    celebrateOnce();
    log("Vec2(POSX*%.0f,POSY*%.0f)", lastTouchPoint.x / POSX, lastTouchPoint.y / POSY);
}

// Counts categories ever tried, not what she wears now: undressing leaves categoryUsed as it is.
// The flag is set even without a particle layer, and it also ends the pointing hand's hints.
void Phase7_DressUp::celebrateOnce() {
    bool all = true;
    for (bool used : categoryUsed) all = all && used;
    if (!all || celebrated) return;
    celebrated = true;
    if (particleLayer) particleLayer->ResetParticle(true, design(384, 512), 0.4f);
}

// An open frame comes first and blocks everything below it, then the menu button ends the touch.
// The camera and undress buttons do not return, so their touch still runs through the tabs, the
// pager and the items.
bool Phase7_DressUp::dressUpTouch() {
    const Vec2 p = lastTouchPoint;
    if (isFrameOpen()) {
        Node* close = getChildByTag(kCloseTag);
        if (close && isObjectIntersect(p, close, this)) {
            playSound(kButtonSound);
            Touch_Method(0.9f);
            TapEffect(close);
            closeFrame();
        }
        return false;  // nothing under the frame reacts
    }
    if (cameraButton->getBoundingBox().containsPoint(p)) takePhoto();
    // A running action means the 0.3 s press is still playing, and a second tap must not start it
    // again.
    if (menuButton->getBoundingBox().containsPoint(p) &&
        menuButton->getNumberOfRunningActions() == 0) {
        DisableTouch();
        // The back key must not start a second fade while the button is pressed.
        DisabledKeyBack();
        AudioEngine::shared().stopAllEffects();
        stopAllActions();
        // The photo's frame waits on a scheduled call, not on an action, so it is cancelled
        // separately; otherwise it could open while the room is leaving.
        cancelPendingFrame();
        Tap_Sound();
        const float m = meanScale();
        menuButton->runAction(Sequence::create(
            ScaleTo::create(0.2f, 0.8f * m), ScaleTo::create(0.1f, m), CallFunc::create([this] {
                if (leaveToMap()) return;
                EnableTouch();  // no map: the room takes the child back
                EnabledKeyBack();
            })));
        return false;
    }
    if (undressButton->getBoundingBox().containsPoint(p)) {
        playSound(kButtonSound);
        TapEffect(undressButton);
        HideAllSlot(kitten);
    }
    for (int c = 0; c < kCategoryCount; ++c)
        if (tabs[c]->getBoundingBox().containsPoint(p) && tabs[c]->getOpacity() == 255) {
            selectTab(c);
            // Leaves at once, because selectTab has changed category and the item loop below would
            // test the new category's items with the same touch.
            return true;
        }
    if (pager.touch()) return true;
    for (int i = 0; i < kItemCount; ++i)
        if (containsTouch(items[category][i])) applyItem(i);
    return true;
}

void Phase7_DressUp::selectTab(int c) {
    if (!tabVocalDone[c]) {
        tabVocalDone[c] = true;
        playVocal(kTabVocals[c]);
    }
    TapEffect(tabs[c]);
    Tap_Sound();
    category = c;
    Touch_Method(0.5f);
    downButton->setTag(0);
    pager.setPages(pagesOf(c));
    // The chosen tab gets both tints. The blue one runs 0.3 s against 0.15 s for the white, so it
    // finishes last and the tab settles on blue.
    for (Sprite* tab : tabs) {
        tab->setOpacity(255);
        tab->runAction(TintTo::create(0.15f, kWhite));
    }
    // Shrinks the items of all four categories, since the pager now knows only the new one's
    // pages. This has to come before pager.open(0), or the first page would be shrunk after
    // opening.
    for (auto& row : items)
        for (Sprite* item : row) item->setScale(0);
    tabs[c]->setOpacity(kSelected);
    tabs[c]->runAction(TintTo::create(0.3f, kSelectedTint));
    pager.open(0);
}

std::vector<std::vector<Node*>> Phase7_DressUp::pagesOf(int c) const {
    std::vector<std::vector<Node*>> pages(kPageCount);
    // Items 0 to 2 go to page 0, 3 to 5 to page 1 and 6 to 8 to page 2. kItemCount must not exceed
    // three times kPageCount, or the index runs past the last page.
    for (int i = 0; i < kItemCount; ++i) pages[i / 3].push_back(items[c][i]);
    return pages;
}

int Phase7_DressUp::page() const {
    return downButton ? downButton->getTag() : 0;
}

void Phase7_DressUp::applyItem(int i) {
    Touch_Method(0.5f);
    Tap_Sound();
    TapEffect(items[category][i]);
    // Set at the tap, not when the copy lands, because touchBegan checks for the celebration as
    // soon as this touch returns.
    categoryUsed[category] = true;
    const Vec2 drop = dropPoint(category);
    Sprite* copy = createSprite(this, itemFile(category, i), items[category][i]->getPosition(), 1);
    // The callback carries only i, and Hide_Show_Slot reads category when the copy lands 0.3 s
    // later. The 0.5 s lock above must outlast the flight, or a tab change on the way would dress
    // her from the wrong category.
    copy->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.3f, 1.2f * meanScale()), MoveTo::create(0.3f, drop)),
        CallFunc::create([this, i] { Hide_Show_Slot(i); }), RemoveSelf::create()));
    if (particleLayer) particleLayer->ResetParticle(false, drop, 0.4f);
}

// ---- the kitten --------------------------------------------------------------------------

std::vector<std::string> Phase7_DressUp::outfitSlots(int c, int i) {
    // Slot names count from 1. Item 2 of the dresses gives n = 3 and the slots Dress/3_Dress_1 to
    // Dress/3_Dress_3; item 4 gives n = 5 and stops after two.
    const int n = i + 1;
    char name[64];
    std::vector<std::string> out;
    switch (c) {
        case Dress:
            for (int piece = 1; piece <= 3; ++piece) {
                // Dresses 1, 2, 5 and 8 are made of two pieces, the others of three.
                if (piece == 3 && (n == 1 || n == 2 || n == 5 || n == 8)) break;
                std::snprintf(name, sizeof name, "Dress/%d_Dress_%d", n, piece);
                out.push_back(name);
            }
            break;
        case Collar:
            std::snprintf(name, sizeof name, "Collars/Collars_%d", n);
            out.push_back(name);
            break;
        case Hat:
            // The space before the underscore is part of the slot name passed to ShowSlot; keep
            // it.
            std::snprintf(name, sizeof name, "Hat/Hat _%d", n);
            out.push_back(name);
            break;
        default:
            // The zero is fixed text, which gives two digits only while n stays within 1 to 9.
            std::snprintf(name, sizeof name, "Gogolas/Gogolas_0%d", n);
            out.push_back(name);
            break;
    }
    return out;
}

void Phase7_DressUp::HideAllSlot(SkeletonAnimation* skeleton) {
    if (!skeleton) return;
    for (const char* group : {"Collars", "Dress", "Gogolas", "Hat"})
        HideSlotSubStr(skeleton, group);
}

void Phase7_DressUp::Hide_Show_Slot(int i) {
    Appreciation_Vocal();
    if (!kitten) return;
    const char* const groups[kCategoryCount] = {"Dress", "Collars", "Hat", "Gogolas"};
    // The whole group goes first: after a three-piece dress, a two-piece one would otherwise leave
    // pieces of the old dress showing.
    HideSlotSubStr(kitten, groups[category]);
    for (const std::string& slot : outfitSlots(category, i)) ShowSlot(kitten, slot);

    // A piece put on during the show-off still changes her slots and may be praised, but does not
    // restart the animation.
    if (kitten->getNumberOfRunningActions() > 0) return;  // still showing off the last piece
    const Reaction& r = kReactions[category];
    // setAnimation replaces what track 1 is playing, and the added ones wait their turn behind it.
    // The closing "Idle_EB" loops, so she keeps moving until IdleAnimationPlay queues more.
    kitten->setAnimation(1, r.animation, false);
    if (r.laughs) kitten->addAnimation(1, "Laugh", false, 0);
    kitten->addAnimation(1, "Idle", false, 0);
    kitten->addAnimation(1, "Idle_EB", true, 0);
    // This delay moves nothing; while it runs, the running-actions check above sees that she is
    // still busy.
    kitten->runAction(DelayTime::create(GetAnimationDuration(kitten, r.animation) +
                                        GetAnimationDuration(kitten, "Laugh")));
}

// "Dress_Happy" contains both "Happy" and "Dress_Happy", and the longer key picks
// Cat_Dress_Happy.mp3. "Idle" contains no key and gives nullptr, which means no sound.
const char* Phase7_DressUp::kittenSoundFor(const std::string& animation) {
    const KittenSound* best = nullptr;
    for (const KittenSound& k : kKittenSounds)
        if (animation.find(k.key) != std::string::npos &&
            (!best || std::strlen(k.key) > std::strlen(best->key)))
            best = &k;
    return best ? best->sound : nullptr;
}

void Phase7_DressUp::IdleAnimationPlay() {
    if (!kitten) return;
    const skel::TrackEntry* current = kitten->getCurrent(1);
    // Refills only when nothing is queued behind the current animation, so this per-frame call
    // does not pile up entries.
    if (!current || !current->next()) {
        kitten->addAnimation(1, kIdleList[random32() % 7], false, 0);
        kitten->addAnimation(1, "Idle", false, 0);
        kitten->addAnimation(1, "Idle_EB", false, 0);
        // Read again in case the track was empty and a queued animation has become the current
        // one.
        current = kitten->getCurrent(1);
    }
    // A sound starts only when the name changes, not on each frame. Silent animations are
    // remembered too, so "Happy", "Idle", "Happy" sounds twice.
    if (!current || current->animationName() == lastAnimation) return;
    lastAnimation = current->animationName();
    if (const char* sound = kittenSoundFor(lastAnimation)) {
        // Cuts off her previous sound so that two never overlap; an id of 0 means none has been
        // started yet.
        if (kittenSoundId) AudioEngine::shared().stopEffect(kittenSoundId);
        kittenSoundId = playSound(sound);
    }
}

// ---- sounds --------------------------------------------------------------------------------

void Phase7_DressUp::Tap_Sound() {
    playSound("Tap Button.mp3");
}
