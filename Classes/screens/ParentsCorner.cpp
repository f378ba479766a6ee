/*
 * Puts a settings panel for grown-ups over the home screen, reached through a gate that
 * attachGate() hangs on the scene and whose callback calls openOn(). init() builds the rows and
 * enters each button in _controls with the action it triggers; a touch looks its button up there,
 * and the action runs on release. The values live in ParentSettings: rows read them when built,
 * and every tap writes them at once, so closing has nothing to save. While the panel is on the
 * scene it takes the touches and keys, and PlayTimeReminder is told that a parent is present.
 */
#include "screens/ParentsCorner.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/platform/host_bridge.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_utils.h"
#include "shell/ParentGate.h"
#include "shell/PlayTimeReminder.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {

const char* const kFont = "ARLRDBD_0.TTF";  // the game's rounded lettering
const Color4B kInk{90, 58, 42, 255};        // the house outline brown
const Color4B kSoftInk{120, 92, 74, 255};
// Above the home screen and its gate.
constexpr int kCornerZ = 20;
// Below kCornerZ, so the open corner covers the gate that led to it.
constexpr int kGateZ = 10;
constexpr int kLevelStep = 10;

// The corner is squashed like every screen: a point given in pixels of a
// tall phone's screen, x from the left and y from the top, in its points.
Vec2 at(float x, float fromTop) {
    // The layer is squashed to 0.8 about its middle, so the 1024 points of the screen's height
    // show 1280 of its own, from -128 to 1152. The top edge is therefore 1152, and at(384, 640)
    // gives (384, 512), the centre.
    return Vec2(x, 1152 - fromTop);
}

// Gives null if the label cannot be made, so callers that keep the result must test it. Depth 3
// puts the lettering above the card at 1 and the buttons at 2.
Label* text(Node* parent, const std::string& s, float size, Vec2 p, Vec2 anchor,
            const Color4B& colour = kInk, float width = 0,
            TextHAlignment align = TextHAlignment::LEFT) {
    Label* label = Label::create(s, kFont, size, Size(width, 0), align);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(p);
    parent->addChild(label, 3);
    return label;
}

// The indexes follow the order of the names given to buildChoices(): 0 with voice off, 1 always, 2
// never. showOf() is the way back, and the three have to change together.
int indexOf(ParentSettings::Show when) {
    return when == ParentSettings::Show::Always ? 1 : when == ParentSettings::Show::Never ? 2 : 0;
}

ParentSettings::Show showOf(int index) {
    return index == 1   ? ParentSettings::Show::Always
           : index == 2 ? ParentSettings::Show::Never
                        : ParentSettings::Show::WithVocalSwitch;
}

}  // namespace

ParentsCorner* ParentsCorner::create() {
    return makeAutoreleased<ParentsCorner>();
}

ParentGate* ParentsCorner::attachGate(Scene* homeScene) {
    if (!homeScene) return nullptr;
    // The gate is a child of this same scene, which is how it can hold a plain pointer to it.
    ParentGate* gate = ParentGate::create([homeScene] { openOn(homeScene); });
    if (!gate) return nullptr;
    gate->setScaleY(0.8f);  // the screens' squash
    // The gate is outside any squashed layer, so the squash is worked out by hand: 100 from the
    // top gives 1024 - 80 = 944, the same height at() leads to inside a squashed screen.
    gate->setPosition(Vec2(kGateX, 1024 - 0.8f * kGateFromTop));
    gate->setVisible(false);
    gate->runAction(Sequence::create(DelayTime::create(kGateShownAfter), Show::create()));
    homeScene->addChild(gate, kGateZ);
    return gate;
}

// At most one corner is open on a scene: if a child of that type is found, nothing is added and
// null comes back. The scene itself must not be null.
ParentsCorner* ParentsCorner::openOn(Node* scene) {
    for (Node* child : scene->getChildren())
        if (dynamic_cast<ParentsCorner*>(child)) return nullptr;
    ParentsCorner* corner = create();
    if (!corner) return nullptr;
    scene->addChild(corner, kCornerZ);
    playSound("pop up Window open.mp3");
    return corner;
}

bool ParentsCorner::init() {
    if (!Layer::init()) return false;
    setScaleY(0.8f);  // the screens' tall-phone squash

    // Covers the whole squashed height, from -128 up to 1152, and starts fully transparent so that
    // the fade darkens the home screen gradually.
    if (auto* dim = LayerColor::create(Color4B{40, 30, 20, 0}, 768, 1280)) {
        dim->setPosition(Vec2(0, -128));
        dim->runAction(FadeTo::create(0.2f, 120));
        addChild(dim, 0);
    }
    Sprite* card = Sprite::create("Parents_Card.png");
    // The card and the close button are the two pictures the corner cannot do without, and init()
    // fails if one is missing. Other pictures are left out when they cannot be loaded.
    if (!card) return false;
    card->setPosition(at(384, 640));
    card->setScale(0.94f);
    card->runAction(EaseBackOut::create(ScaleTo::create(0.25f, 1.0f)));
    addChild(card, 1);

    _close = Sprite::create("Parents_Close.png");
    if (!_close) return false;
    _close->setPosition(at(690, 66));
    addChild(_close, 2);
    // _pressed points into this vector, so it may grow only while init() builds the corner. An
    // entry added during a touch could move the others and leave that pointer dangling.
    _controls.push_back({_close, [this] { close(); }});

    buildLevel(Level::Music, "Music", 150);
    buildLevel(Level::Voice, "Voice and sounds", 280);
    buildChoices(Row::Captions, "Captions", 424, {"With voice off", "Always", "Never"}, true);
    buildChoices(Row::Hand, "Pointing hand", 552, {"With voice off", "Always", "Never"}, true);
    buildChoices(Row::Gentle, "Gentle mode: wider timing for the youngest", 680, {"Off", "On"},
                 true);
    buildChoices(Row::PlayTime, "Play-time reminder", 826, {"Off", "15 min", "30 min", "45 min"},
                 false, 66);

    // A look at the nap the reminder brings, for a parent to see (or show).
    _showMe = Sprite::create("Parents_Small.png");
    if (_showMe) {
        _showMe->setPosition(at(628, 826));
        addChild(_showMe, 2);
        text(_showMe, "Show me", 24, Vec2(84, 25), Vec2(0.5f, 0.5f), Color4B{255, 255, 255, 255});
        _controls.push_back({_showMe, [this] {
                                 // Closing comes first: it takes the corner off the scene, and
                                 // onExit() reports the parent gone before the nap is asked for.
                                 // The corner outlives this call because touchEnded() holds a
                                 // reference.
                                 close();
                                 PlayTimeReminder::fallAsleepNow();
                             }});
    }

    heading("Where the photos are kept", 980);
    _photos = text(this, photosSentence(), 20, at(48, 1006), Vec2(0, 1), kSoftInk, 672);
    // The sentence above may wrap to a varying number of lines with the paths in it, so its
    // measured height decides: 96 high puts the next text at 1116. Without that label a fixed 1120
    // is used.
    const float below = _photos ? 1006 + _photos->getContentSize().height + 14 : 1120;
    text(this, kPrivacySentence, 20, at(48, below), Vec2(0, 1), kInk, 672);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);  // the home screen behind takes none
    touches->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    touches->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
    touches->onTouchCancelled = [this](Touch*, Event*) { _pressed = nullptr; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = EventListenerKeyboard::create();
    // Presses are stopped as well as releases, so a listener behind the corner does not see half
    // of a key stroke.
    keys->onKeyPressed = [](KeyCode, Event* e) { e->stopPropagation(); };
    keys->onKeyReleased = [this](KeyCode key, Event* e) {
        e->stopPropagation();  // not the home screen's back key meanwhile
        // close() removes the corner from its parent, which may drop the last other reference
        // while this handler is still running.
        RefPtr<ParentsCorner> keep(this);
        if (key == KeyCode::BACK) close();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Paired with onExit(), so the reminder learns of the parent's leaving however the corner goes, by
// close() or along with its scene.
void ParentsCorner::onEnter() {
    Layer::onEnter();
    PlayTimeReminder::setParentPresent(true);
}

void ParentsCorner::onExit() {
    PlayTimeReminder::setParentPresent(false);
    Layer::onExit();
}

void ParentsCorner::close() {
    // Lets only the first call through, so the closing sound plays once. Removal comes last
    // because the corner may not live beyond it unless the caller holds a reference, as both
    // callers with a touch or key in hand do.
    if (_closing) return;
    _closing = true;
    playSound("pop up Window close.mp3");
    removeFromParent();
}

// ---- building ----------------------------------------------------------------------------

Label* ParentsCorner::heading(const std::string& s, float fromTop) {
    return text(this, s, 28, at(48, fromTop), Vec2(0, 0.5f));
}

void ParentsCorner::buildLevel(Level level, const char* title, float fromTop) {
    heading(title, fromTop);
    const float y = fromTop + 56;
    LevelRow& row = _levels[int(level)];
    if (Sprite* track = Sprite::create("Parents_LevelBack.png")) {
        track->setPosition(at(384, y));
        addChild(track, 2);
    }
    if (Sprite* fillPicture = Sprite::create("Parents_LevelFill.png")) {
        row.fill = ProgressBar::create(fillPicture);
        if (row.fill) {
            // Midpoint at the left and change along x only make the bar fill from left to right.
            row.fill->setMidpoint(Vec2(0, 0.5f));
            row.fill->setBarChangeRate(Vec2(1, 0));
            row.fill->setPosition(at(384, y));
            addChild(row.fill, 2);
        }
    }
    row.value = text(this, "", 24, at(384, y), Vec2(0.5f, 0.5f));
    row.minus = Sprite::create("Parents_Minus.png");
    row.plus = Sprite::create("Parents_Plus.png");
    // The same loop makes both buttons, which differ only in place and in the sign of the step.
    // The step is copied into the action by name, as the loop's variables are gone when it runs.
    for (auto [button, x, by] :
         {std::tuple{row.minus, 88.0f, -kLevelStep}, std::tuple{row.plus, 680.0f, kLevelStep}}) {
        if (!button) continue;
        button->setPosition(at(x, y));
        addChild(button, 2);
        _controls.push_back({button, [this, level, by = by] { changeLevel(level, by); }});
    }
    // Must come after the bar and the label exist; the label was made empty and gets its first
    // text here.
    showLevel(level);
}

void ParentsCorner::buildChoices(Row row, const char* title, float fromTop,
                                 const std::vector<std::string>& names, bool wide, float below) {
    heading(title, fromTop);
    ChoiceRow& r = _rows[int(row)];
    r.wide = wide;
    // Three wide ones 232 apart, or four 168 apart, from the card's left.
    const float step = wide ? 232 : 168, first = wide ? 152 : 132;
    for (size_t i = 0; i < names.size(); ++i) {
        Sprite* b = Sprite::create(wide ? "Parents_ChoiceWide.png" : "Parents_Choice.png");
        if (!b) continue;
        b->setPosition(at(first + step * float(i), fromTop + below));
        addChild(b, 2);
        const Size size = b->getContentSize();
        text(b, names[i], 24, Vec2(size.width / 2, size.height / 2 + 1), Vec2(0.5f, 0.5f));
        r.buttons.push_back(b);
        _controls.push_back({b, [this, row, i] { choose(row, int(i)); }});
    }
    int now = 0;
    switch (row) {
        case Row::Captions:
            now = indexOf(ParentSettings::captions());
            break;
        case Row::Hand:
            now = indexOf(ParentSettings::hand());
            break;
        case Row::Gentle:
            now = ParentSettings::gentleMode() ? 1 : 0;
            break;
        case Row::PlayTime:
            // The names of this row must stand in the order of kPlayTimeChoices, since choose()
            // uses the button's index there. A stored time that matches none of the four leaves
            // the index at 0, which shows Off.
            for (int k = 0; k < 4; ++k)
                if (ParentSettings::kPlayTimeChoices[k] == ParentSettings::playTimeMinutes())
                    now = k;
            break;
    }
    showChoice(row, now);
}

// Each place has its own fallback, so a host that is absent or names only one of the two still
// gives a whole sentence.
std::string ParentsCorner::photosSentence() {
    HostBridge::PicturePlaces places;
    if (HostBridge* host = getHostBridge()) places = host->picturePlaces();
    if (places.kept.empty()) places.kept = FileUtils::shared().writablePath();
    if (places.gallery.empty()) places.gallery = "the device's photo gallery";
    return "The dress-up photo is kept as MyImage.png in\n" + places.kept +
           "\nand the camera puts a copy of each photo in\n" + places.gallery;
}

// ---- what the controls show and do -------------------------------------------------------

void ParentsCorner::showLevel(Level level) {
    // Read back from the settings instead of being passed in, so the row shows what was stored and
    // not merely what was asked for.
    const int percent =
        level == Level::Music ? ParentSettings::musicLevel() : ParentSettings::voiceLevel();
    LevelRow& row = _levels[int(level)];
    if (row.fill) row.fill->setPercentage(float(percent));
    if (row.value) row.value->setString(std::to_string(percent) + " %");
}

void ParentsCorner::showChoice(Row row, int index) {
    ChoiceRow& r = _rows[int(row)];
    for (size_t i = 0; i < r.buttons.size(); ++i) {
        const bool on = int(i) == index;
        r.buttons[i]->setTexture(r.wide
                                     ? (on ? "Parents_ChoiceWideOn.png" : "Parents_ChoiceWide.png")
                                     : (on ? "Parents_ChoiceOn.png" : "Parents_Choice.png"));
        // The tag is the row's only record of what is lit; chosen() reads it. An index that fits
        // no button leaves the row unlit, and chosen() then gives -1.
        r.buttons[i]->setTag(on ? 1 : 0);
    }
}

int ParentsCorner::chosen(Row row) const {
    const ChoiceRow& r = _rows[int(row)];
    for (size_t i = 0; i < r.buttons.size(); ++i)
        if (r.buttons[i]->getTag() == 1) return int(i);
    return -1;
}

Sprite* ParentsCorner::choice(Row row, int index) const {
    const ChoiceRow& r = _rows[int(row)];
    return index >= 0 && size_t(index) < r.buttons.size() ? r.buttons[size_t(index)] : nullptr;
}

void ParentsCorner::changeLevel(Level level, int by) {
    if (level == Level::Music) {
        ParentSettings::setMusicLevel(ParentSettings::musicLevel() + by);
    } else {
        ParentSettings::setVoiceLevel(ParentSettings::voiceLevel() + by);
        // Played only after the new level is set, or it would be heard at the old one.
        playVoiceLine("lovely.mp3");  // a line to hear the new level by
    }
    showLevel(level);
}

// Stores the choice first and then relights the row, so each tap takes effect at once.
void ParentsCorner::choose(Row row, int index) {
    switch (row) {
        case Row::Captions:
            ParentSettings::setCaptions(showOf(index));
            break;
        case Row::Hand:
            ParentSettings::setHand(showOf(index));
            break;
        case Row::Gentle:
            ParentSettings::setGentleMode(index == 1);
            break;
        case Row::PlayTime:
            ParentSettings::setPlayTimeMinutes(ParentSettings::kPlayTimeChoices[index]);
            break;
    }
    showChoice(row, index);
}

// ---- touches -----------------------------------------------------------------------------

ParentsCorner::Control* ParentsCorner::controlAt(Vec2 p) {
    // The boxes are in the coordinates of the corner, because every control is its direct child.
    // The point must be converted to that space first, which also undoes the squash. If boxes
    // overlap, the control entered first wins.
    for (Control& c : _controls)
        if (c.node->getBoundingBox().containsPoint(p)) return &c;
    return nullptr;
}

bool ParentsCorner::touchBegan(Touch* touch) {
    // Stays null for a touch beside the buttons, and touchEnded() then does nothing.
    _pressed = controlAt(convertToNodeSpace(touch->getLocation()));
    if (_pressed) _pressed->node->setScale(0.94f);
    return true;  // every touch is the corner's while it is open
}

void ParentsCorner::touchEnded(Touch* touch) {
    RefPtr<ParentsCorner> keep(this);  // closing lets go of the corner
    // Cleared before the action runs, since that action may close the corner and no press should
    // be left over.
    Control* pressed = std::exchange(_pressed, nullptr);
    if (!pressed) return;
    // Full size again before the test below, which measures the scaled box: a button 100 wide
    // would lose 3 on each side at 0.94, and a release near its edge would miss.
    pressed->node->setScale(1.0f);
    // A finger that slides off the button before lifting cancels the tap, and so does one that
    // ends on a different button.
    if (controlAt(convertToNodeSpace(touch->getLocation())) != pressed) return;
    TapSound();
    pressed->act();
}
