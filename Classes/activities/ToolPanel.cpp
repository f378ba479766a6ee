/*
 * Builds a panel of numbered tools spread over pages and handles picking, putting away and paging.
 * Tools count from 1, so slot 0 of the lists stays empty and 0 can mean "none". State is kept on
 * the sprites themselves: tag 1 marks a tool in hand, scale 0 a tool on a hidden page, and opacity
 * 255 a paging button that works. The owner, an activity layer, supplies the hit test, the input
 * lock and the hand's way home.
 */
#include "activities/ToolPanel.h"

#include "activities/ActivityFrame.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

void ToolPanel::build(Layout layout) {
    _layout = std::move(layout);
    page = 0;
    // homes[0] is only a placeholder: nine entries make eight tools, numbered 1 to 8.
    const int n = int(_layout.homes.size()) - 1;
    panel = createSprite(&_owner, _layout.panelPicture,
                         design(_layout.panelAt.x, _layout.panelAt.y), _layout.panelZ);
    tools.assign(n + 1, nullptr);
    hands.assign(n + 1, nullptr);
    for (int i = 1; i <= n; ++i) {
        tools[i] = createSprite(&_owner, getFormatedString(_layout.toolPicture.c_str(), i), home(i),
                                _layout.toolZ);
        tools[i]->setTag(0);
    }
    // Starts at page 1 because page 0 is the one shown first. At scale 0 the other tools can be
    // neither seen nor touched.
    for (size_t p = 1; p < _layout.pages.size(); ++p)
        for (int i : _layout.pages[p]) tools[i]->setScale(0);
    downButton = createSprite(&_owner, _layout.downPicture,
                              Vec2(POSX * _layout.downAt.x, POSY * _layout.downAt.y + I5_Height),
                              _layout.buttonZ);
    // 255 means the button works and 150 that it does not; pagingTouch() reads this back, so a
    // fade on the button would also switch it off.
    downButton->setOpacity(_layout.pages.size() > 1 ? 255 : 150);
    upButton = createSprite(&_owner, _layout.upPicture,
                            Vec2(POSX * _layout.upAt.x, POSY * _layout.upAt.y - I5_Height),
                            _layout.buttonZ);
    upButton->setOpacity(150);
    // Without hand pictures every entry of hands stays null, and putAway() must not be used.
    if (_layout.handPicture.empty()) return;
    for (int i = 1; i <= n; ++i)
        hands[i] = createSprite(&_owner, getFormatedString(_layout.handPicture.c_str(), i),
                                ActivityFrame::kParked, _layout.handZ);
}

Vec2 ToolPanel::home(int i) const {
    const Vec2 p = _layout.homes[i];
    return design(p.x, p.y);
}

int ToolPanel::toolUnderTouch() const {
    // The lowest number wins where boxes overlap. A tool with a running action is passed over,
    // which covers a fresh pick, a page change and the wait in putAway().
    for (int i = 1; i <= toolCount(); ++i)
        if (_owner.containsTouch(tools[i]) && tools[i]->getNumberOfRunningActions() == 0) return i;
    return 0;
}

int ToolPanel::toolInHand() const {
    for (int i = 1; i <= toolCount(); ++i)
        if (tools[i]->getTag() == 1) return i;
    return 0;
}

void ToolPanel::pick(int i, bool hide) {
    const float M = meanScale();
    playSound("Tool Entry & Exit 4.mp3");
    playSound("Tap Button.mp3");
    if (_layout.tapSoundOnPick) TapSound();
    Sprite* tool = tools[i];
    tool->runAction(MoveBy::create(1.5f, Vec2(0, 0)));  // busy: no second pick for 1.5 s
    // Runs alongside the wait above and is over after 0.5 s, back at the normal size M.
    tool->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * M), ScaleTo::create(0.3f, M)));
    MyEffect::ShakingJelly(tool, 0.1f, 0.1f);
    tool->setTag(1);
    if (hide) tool->setVisible(false);
}

void ToolPanel::putAway(int i, float wait) {
    tools[i]->setTag(0);
    // The tool reappears after the wait, and until then the running delay also keeps it from being
    // picked again.
    tools[i]->runAction(Sequence::create(DelayTime::create(wait), Show::create()));
    _owner.Touch_End_MovingSprite(hands[i], home(i));
}

void ToolPanel::showPage(int p, int from, int to) {
    const float M = meanScale();
    // Shrinks every page from "from" to "to", both included, so page p must lie outside that range
    // or its tools would get two opposite scalings.
    for (int q = from; q <= to; ++q)
        for (int i : _layout.pages[q]) tools[i]->runAction(ScaleTo::create(0.2f, 0));
    for (int i : _layout.pages[p]) tools[i]->runAction(ScaleTo::create(0.2f, M));
}

bool ToolPanel::pagingTouch() {
    const float M = meanScale();
    auto press = [M, this](Sprite* button) {
        if (_layout.tapSoundOnPaging) TapSound();
        playSound("Tap Button.mp3");
        button->runAction(
            Sequence::create(ScaleTo::create(0.2f, 0.9f * M), ScaleTo::create(0.2f, M)));
    };
    const int last = int(_layout.pages.size()) - 1;
    if (_owner.containsTouch(downButton) && downButton->getOpacity() == 255) {
        press(downButton);
        // The page is raised first, so the lines below work with the new one. With three pages the
        // second press makes page 2, which equals last, and the button dims.
        ++page;
        log("counteris111 %d", page);
        if (page == last) downButton->setOpacity(150);
        upButton->setOpacity(255);
        // The 0.5 s lock outlasts the 0.4 s press and the 0.2 s scaling, so no touch lands halfway
        // through a page change.
        _owner.Touch_Method(0.5f);
        showPage(page, 0, page - 1);
        return true;
    }
    if (_owner.containsTouch(upButton) && upButton->getOpacity() == 255) {
        press(upButton);
        downButton->setOpacity(255);
        // Here page still holds the old number and is lowered only at the end. Going up from page
        // 1 leads to page 0, so the button dims and showPage(0, 1, last) hides all the later
        // pages.
        if (page == 1) upButton->setOpacity(150);
        _owner.Touch_Method(0.5f);
        showPage(page - 1, page, last);
        --page;
        return true;
    }
    return false;
}
