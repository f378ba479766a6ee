#include "toolkit/CaptionBar.h"

#include <climits>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/sched/scheduler.h"
#include "shell/ParentSettings.h"

using namespace ww;

namespace {
const char* const kFont = "ARLRDBD_0.TTF";      // the game's rounded lettering
constexpr float kLargest = 40, kSmallest = 26;  // font sizes, design points
constexpr float kPadX = 18, kPadY = 10;
const Color4B kCardColour{40, 28, 22, 225};     // the game's warm dark brown
const Color4B kTextColour{255, 255, 255, 255};  // white on it: high contrast
// Over everything the screen draws.
constexpr int kCardZ = INT_MAX - 1;

// The card's own kind, for the state dump.
class CaptionCard : public LayerColor {
public:
    const char* typeName() const override { return "CaptionCard"; }
};

// The screen showing now or coming in: the scene a transition brings in,
// or the one the director is about to run.
Scene* currentScene() {
    Director* d = Director::getInstance();
    Scene* s = d->getNextScene() ? d->getNextScene() : d->getRunningScene();
    if (auto* t = dynamic_cast<TransitionScene*>(s)) s = t->getInScene();
    return s;
}

// A screen's name: the class of its main layer.
std::string screenOf(const Scene* scene) {
    if (scene)
        for (const Node* child : scene->getChildren())
            if (!child->className().empty()) return child->className();
    return {};
}

CaptionBar* gBar = nullptr;  // made with the first caption shown

double roundMs(double t) {
    return std::round(t * 1000.0) / 1000.0;
}
double now() {
    return roundMs(Director::getInstance()->gameTime());
}
}  // namespace

// ---- where it goes ---------------------------------------------------------------------

CaptionBar::Band CaptionBar::bandFor(const std::string& screen) {
    // Chosen on each screen's pictures: decoration only under the band.
    struct Place {
        const char* screen;
        Band band;
    };
    static const Place places[] = {
        // the sky left of the house, under the title board and the side buttons
        {"MainScreen", {20, 440, 600, 750}},
        // below the speed bar's arrow are the bunting and the kitten: the floor
        {"Phase_5", {12, 756, 10, 112}},
        // the kitten leaps into the sky: the grass
        {"Phase6", {12, 756, 10, 112}},
        // the food she asks for is in the top corner: the floor
        {"Phase_3", {190, 756, 10, 112}},
        // between the outfit tabs and her table, right of the outfit panel (the
        // photo frame and its close button take the top)
        {"Phase7_DressUp", {196, 758, 112, 198}},
        // the corner's card fills the middle: under it
        {"ParentsCorner", {12, 756, 10, 112}},
    };
    for (const Place& p : places)
        if (screen == p.screen) return p.band;
    // The bath, the health check, nose care and the rest: the top, right of
    // the pause button (window, wall and ears below it).
    return {112, 758, 912, 1014};
}

// ---- the record ---------------------------------------------------------------------------

CaptionBar* CaptionBar::shared() {
    // Held for good: the card may hang on a screen while the game ends.
    if (gBar) return gBar->_label ? gBar : nullptr;
    gBar = [] {
        auto* b = new (std::nothrow) CaptionBar();
        if (!b) return b;
        b->_card = new (std::nothrow) CaptionCard();
        if (b->_card && b->_card->initWithColor(kCardColour))
            b->_label = Label::create("", kFont, kLargest, Size(), TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
        if (b->_label) {
            b->_label->setTextColor(kTextColour);
            b->_label->setAnchorPoint(Vec2(0.5f, 0.5f));
            b->_card->addChild(b->_label);
        }
        return b;
    }();
    return gBar && gBar->_label ? gBar : nullptr;
}

void CaptionBar::lineStarted(const std::string& file, unsigned id) {
    if (!ParentSettings::captionsShown()) return;
    if (CaptionBar* bar = shared()) bar->add(file, id);
}

void CaptionBar::add(const std::string& file, unsigned id) {
    Scene* scene = currentScene();
    if (!scene) return;
    const double t = now();
    // What showed on another screen goes with it.
    if (_card->getParent() != scene)
        for (size_t i = _current.size(); i-- > 0;) close(i, t, Gone::ScreenLeft);
    while (_current.size() >= kMostShown) close(0, t, Gone::NewerLine);
    Shown s;
    s.id = id;
    s.file = file;
    s.text = captionSentence(file);
    s.screen = screenOf(scene);
    s.from = t;
    _log.push_back(s);
    _current.push_back({_log.size() - 1, id, Director::getInstance()->getTotalFrames()});
    moveTo(scene);
    redraw(t);
    follow(true);
}

void CaptionBar::close(size_t i, double at, Gone why) {
    Shown& s = _log[_current[i].logIndex];
    s.until = at;
    s.gone = why;
    _current.erase(_current.begin() + long(i));
}

void CaptionBar::follow() {
    const double t = now();
    const unsigned frame = Director::getInstance()->getTotalFrames();
    bool changed = false;
    Scene* scene = currentScene();
    if (_card->getParent() != scene) {
        // A line said while the next screen was being set up (the frame
        // before it took over) belongs to it; the others went with theirs.
        for (size_t i = _current.size(); i-- > 0;)
            if (!scene || _current[i].startFrame + 1 < frame) close(i, t, Gone::ScreenLeft);
        for (const Current& c : _current) _log[c.logIndex].screen = screenOf(scene);
        if (!_current.empty()) moveTo(scene);
        changed = true;
    }
    for (size_t i = _current.size(); i-- > 0;)
        if (!AudioEngine::shared().isEffectPlaying(_current[i].id)) {
            close(i, t, Gone::LineEnded);
            changed = true;
        }
    if (_current.empty()) {
        _card->removeFromParentAndCleanup(false);
        follow(false);
    } else if (changed) {
        redraw(t);
    }
}

void CaptionBar::follow(bool on) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Anew each time: a reset of the director may have dropped it.
    scheduler->unscheduleUpdate(this);
    // After every other update, so that a line stopped this frame goes this frame.
    if (on) scheduler->scheduleUpdate(this, INT_MAX, false, [this](float) { follow(); });
}

void CaptionBar::moveTo(Scene* scene) {
    if (_card->getParent() == scene) return;
    _card->removeFromParentAndCleanup(false);
    scene->addChild(_card, kCardZ);
    _screen = screenOf(scene);
}

void CaptionBar::redraw(double at) {
    while (!layOut() && _current.size() > 1) close(0, at, Gone::NewerLine);
}

bool CaptionBar::layOut() {
    std::string all;
    for (const Current& c : _current) all += (all.empty() ? "" : "\n") + _log[c.logIndex].text;
    const Band b = bandFor(_screen);
    const float width = b.right - b.left, room = b.top - b.bottom - 2 * kPadY;
    _label->setDimensions(width - 2 * kPadX, 0);
    _label->setString(all);
    // As large as fits the band.
    bool fits = false;
    for (float size = kLargest; size >= kSmallest && !fits; size -= 2) {
        _label->setFontSize(size);
        fits = _label->getContentSize().height <= room;
    }
    const float height = _label->getContentSize().height + 2 * kPadY;
    _card->setContentSize(Size(width, height));
    _card->setPosition(b.left, (b.bottom + b.top - height) / 2);
    _label->setPosition(width / 2, height / 2);
    return fits;
}

const char* CaptionBar::goneText(Gone why) {
    switch (why) {
        case Gone::Showing:
            return "";
        case Gone::LineEnded:
            return "line ended";
        case Gone::ScreenLeft:
            return "screen left";
        case Gone::NewerLine:
            return "newer line";
    }
    return "";
}

// ---- what it shows -----------------------------------------------------------------------

// The readers make nothing: without a caption shown there is no bar.

std::vector<CaptionBar::Shown> CaptionBar::showing() {
    std::vector<Shown> shown;
    if (CaptionBar* bar = gBar)
        for (const Current& c : bar->_current) shown.push_back(bar->_log[c.logIndex]);
    return shown;
}

std::string CaptionBar::text() {
    CaptionBar* bar = gBar;
    return bar && !bar->_current.empty() ? bar->_label->getString() : std::string();
}

const std::vector<CaptionBar::Shown>& CaptionBar::log() {
    static const std::vector<Shown> none;
    CaptionBar* bar = gBar;
    return bar ? bar->_log : none;
}

CaptionBar::OutOfThePicture::OutOfThePicture() {
    if (gBar && gBar->_card && gBar->_card->isVisible()) {
        gBar->_card->setVisible(false);
        _hid = true;
    }
}

CaptionBar::OutOfThePicture::~OutOfThePicture() {
    if (_hid) gBar->_card->setVisible(true);
}

void CaptionBar::clearLog() {
    CaptionBar* bar = gBar;
    if (!bar || !bar->_label) return;
    const double t = now();
    for (size_t i = bar->_current.size(); i-- > 0;) bar->close(i, t, Gone::LineEnded);
    bar->_card->removeFromParentAndCleanup(false);
    bar->follow(false);
    bar->_log.clear();
}
