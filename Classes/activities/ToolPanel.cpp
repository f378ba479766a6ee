/*
 * Builds a panel of tools from a Layout and runs the cycle of using one: pick() marks the icon
 * with tag 1, carry() and release() find the tool by that tag and run its rule, and putAway()
 * clears it. The icon's tag is thus the record of which tool is in the hand. build() must run
 * first; it also hands the icons, grouped by page, to the Pager, which turns the pages.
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

ToolPanel::Layout ToolPanel::sidePanel() {
    Layout layout;
    // The tall-screen offset I5_Height lowers the down button and lifts the up one.
    layout.nextAt = Vec2(POSX * 77, POSY * 124 + I5_Height);
    layout.previousAt = Vec2(POSX * 77, POSY * 845 - I5_Height);
    return layout;
}

void ToolPanel::build(Layout layout) {
    _layout = std::move(layout);
    // A side panel's page count goes to the development log as it grows.
    if (_layout.tagsInHand && !_layout.paging.turned)
        _layout.paging.turned = [this](int delta) {
            if (delta > 0) log("counteris111 %d", pager.page);
        };
    // homes[0] is a placeholder: eight entries make tools 1 to 7, and the picture patterns get the
    // same numbers.
    const int n = int(_layout.homes.size()) - 1;
    panel = createSprite(&_owner, _layout.panelPicture,
                         design(_layout.panelAt.x, _layout.panelAt.y), _layout.panelZ);
    tools.assign(n + 1, Tool{});
    for (int i = 1; i <= n; ++i) {
        Tool& t = tools[i];
        t.home = design(_layout.homes[i].x, _layout.homes[i].y);
        t.icon = createSprite(&_owner, getFormatedString(_layout.toolPicture.c_str(), i), t.home,
                              _layout.toolZ);
        if (_layout.tagsInHand) t.icon->setTag(0);
    }
    if (!_layout.outlinePicture.empty())
        for (int i = 1; i <= n; ++i) {
            const Vec2 at = _layout.outlineHomes[i];
            tools[i].outline =
                createSprite(&_owner, getFormatedString(_layout.outlinePicture.c_str(), i),
                             design(at.x, at.y), _layout.outlineZ);
        }
    // The first page shows; the others wait at scale 0.
    std::vector<std::vector<Node*>> pages;
    for (size_t p = 0; p < _layout.pages.size(); ++p) {
        std::vector<Node*> pictures;
        // An outline joins its icon's page so both scale together; the numbers listed must lie
        // within 1 to n.
        for (int i : _layout.pages[p]) {
            pictures.push_back(tools[i].icon);
            if (tools[i].outline) pictures.push_back(tools[i].outline);
        }
        if (p > 0)
            for (Node* picture : pictures) picture->setScale(0);
        pages.push_back(std::move(pictures));
    }
    Sprite* next = createSprite(&_owner, _layout.nextPicture, _layout.nextAt, _layout.buttonZ);
    Sprite* previous =
        createSprite(&_owner, _layout.previousPicture, _layout.previousAt, _layout.buttonZ);
    pager.build(_layout.paging, previous, next, std::move(pages));
    // Without a hand picture each hand stays null here, and the activity must set it before
    // putAway() passes it on.
    if (_layout.handPicture.empty()) return;
    for (int i = 1; i <= n; ++i)
        tools[i].hand = createSprite(&_owner, getFormatedString(_layout.handPicture.c_str(), i),
                                     ActivityFrame::kParked, _layout.handZ);
}

int ToolPanel::toolUnderTouch() const {
    // Any running action counts as busy: pick()'s 1.5 s marker, a page still scaling in, or the
    // wait in putAway().
    for (int i = 1; i <= toolCount(); ++i)
        if (_owner.containsTouch(tools[i].icon) && tools[i].icon->getNumberOfRunningActions() == 0)
            return i;
    return 0;
}

int ToolPanel::toolInHand() const {
    for (int i = 1; i <= toolCount(); ++i)
        if (tools[i].icon->getTag() == 1) return i;
    return 0;
}

void ToolPanel::pick(int i) {
    const float M = meanScale();
    playSound("Tool Entry & Exit 4.mp3");
    playSound("Tap Button.mp3");
    if (_layout.tapSoundOnPick) TapSound();
    Sprite* icon = tools[i].icon;
    icon->runAction(MoveBy::create(1.5f, Vec2(0, 0)));  // busy: no second pick for 1.5 s
    icon->runAction(Sequence::create(ScaleTo::create(0.2f, 0.9f * M), ScaleTo::create(0.3f, M)));
    MyEffect::ShakingJelly(icon, 0.1f, 0.1f);
    icon->setTag(1);
    if (!tools[i].staysInView) icon->setVisible(false);
    // Comes last, so the rule finds the tag and visibility already set.
    if (tools[i].pick) tools[i].pick();
}

int ToolPanel::carry() {
    const int i = toolInHand();
    if (i && tools[i].carry) tools[i].carry();
    return i;
}

int ToolPanel::release() {
    // Read before the rule runs, so the number is still returned when the rule itself puts the
    // tool away.
    const int i = toolInHand();
    if (i && tools[i].release) tools[i].release();
    return i;
}

void ToolPanel::putAway(int i, float wait) {
    tools[i].icon->setTag(0);
    // The wait also keeps the icon busy, so the tool can't be picked again until it ends.
    tools[i].icon->runAction(Sequence::create(DelayTime::create(wait), Show::create()));
    _owner.Touch_End_MovingSprite(tools[i].hand, tools[i].home);
}
