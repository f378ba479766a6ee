/*
 * Pages groups of pictures behind two buttons, whose opacity is the record of which one may be
 * pressed. touch() looks for a lit button under the finger and calls turn(), which answers the
 * press, locks input, changes the page number, runs the layout's hook, relights the buttons and
 * animates the change through show() and comeIn(). build() comes first, since the rest work from
 * the layout and pages it stores.
 */
#include "activities/Pager.h"

#include "activities/ActivityFrame.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

void Pager::build(Layout layout, Sprite* previousButton, Sprite* nextButton,
                  std::vector<std::vector<Node*>> pages) {
    _layout = std::move(layout);
    previous = previousButton;
    next = nextButton;
    setPages(std::move(pages));
}

// Scales are left alone, so the caller decides what is visible until the next turn() or open().
void Pager::setPages(std::vector<std::vector<Node*>> pages) {
    _pages = std::move(pages);
    page = 0;
    light();
}

bool Pager::lit(const Sprite* button) const {
    // Exactly 255 counts as lit, so a layout's dim must stay below it or a dimmed button would
    // still turn pages.
    return button && button->getOpacity() == kLit;
}

bool Pager::hits(Node* button) const {
    return _layout.hit ? _layout.hit(button) : _owner.containsTouch(button);
}

void Pager::light() {
    // With firstPage 1, this button is dim on page 1, so a touch can't lead back to page 0.
    if (previous) previous->setOpacity(page > _layout.firstPage ? kLit : _layout.dim);
    if (next) next->setOpacity(page < pageCount() - 1 ? kLit : _layout.dim);
}

void Pager::dimBoth() {
    if (previous) previous->setOpacity(_layout.dim);
    if (next) next->setOpacity(_layout.dim);
}

bool Pager::touch() {
    if (lit(next) && hits(next)) {
        turn(+1);
        return true;
    }
    if (lit(previous) && hits(previous)) {
        turn(-1);
        return true;
    }
    return false;
}

void Pager::pressed(Sprite* button, const std::vector<std::string>& sounds) {
    for (const std::string& sound : sounds) playSound(sound);
    const float M = meanScale();
    switch (_layout.press) {
        case Press::None:
            break;
        case Press::Pop:
            button->runAction(
                Sequence::create(ScaleTo::create(0.2f, 0.9f * M), ScaleTo::create(0.2f, M)));
            break;
        case Press::Jelly:
            MyEffect::ShakingJelly(button, 0.2f, 0);
            break;
        case Press::Tap:
            TapEffect(button);
            break;
    }
}

// Makes no range check: touch() arrives only through a lit button, and other callers must keep
// page + delta within the pages, because show() indexes them directly.
void Pager::turn(int delta) {
    pressed(delta > 0 ? next : previous, delta > 0 ? _layout.nextSounds : _layout.previousSounds);
    if (_layout.lock > 0) _owner.Touch_Method(_layout.lock);
    const int from = page;
    page += delta;
    // Runs after page has changed, so the hook reads the new number.
    if (_layout.turned) _layout.turned(delta);
    light();
    show(page, from);
}

void Pager::open(int p, float scale) {
    page = p;
    comeIn(p, scale);
    light();
}

void Pager::comeIn(int p, float scale) {
    const float M = meanScale();
    for (Node* n : _pages[p]) {
        switch (_layout.turn) {
            case Turn::Slide:
                n->runAction(ScaleTo::create(0.2f, scale > 0 ? scale : M));
                break;
            case Turn::Grow:
                n->runAction(ScaleTo::create(0.5f, scale > 0 ? scale : 1.0f));
                break;
            case Turn::Pop:
                n->runAction(EaseBackOut::create(ScaleTo::create(0.3f, scale > 0 ? scale : M)));
                break;
            case Turn::Flip:
                n->setScale(scale > 0 ? scale : 1.0f);
                break;
        }
    }
}

void Pager::show(int p, int from) {
    const int last = pageCount() - 1;
    switch (_layout.turn) {
        case Turn::Slide: {
            // Every page on the side it comes from shrinks away.
            const int lo = p > from ? 0 : p + 1;
            // From page 0 to 1 the range is 0 to 0; back from 2 to 1 of three pages it is 2 to 2.
            const int hi = p > from ? p - 1 : last;
            for (int q = lo; q <= hi; ++q)
                for (Node* n : _pages[q]) n->runAction(ScaleTo::create(0.2f, 0));
            comeIn(p, 0);
            break;
        }
        case Turn::Grow:
        case Turn::Pop:
            // The incoming page is zeroed too, so comeIn() grows it from nothing.
            for (const auto& pictures : _pages)
                for (Node* n : pictures) n->setScale(0);
            comeIn(p, 0);
            break;
        case Turn::Flip:
            for (int q = 0; q <= last; ++q)
                for (Node* n : _pages[q]) n->setScale(q == p ? 1.0f : 0.0f);
            break;
    }
}
