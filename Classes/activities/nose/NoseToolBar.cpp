/*
 * Pages are shown and hidden by scale alone: the sprites stay on the layer at their rest points,
 * and a page turn sets them to 0 with ScaleFunc before growPage brings one page's range back.
 * build has to run first, because the other instance methods use the sprites it creates. A
 * button's opacity doubles as its enabled state: the page methods set it and litHit reads it.
 */
#include "activities/nose/NoseToolBar.h"

#include "engine/actions/action_interval.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

namespace {
// Rest points on the bar before the bar's lift of 3 x I5_Width. The laser
// stands far below with only its head showing; its outline is 400 above it.
const Vec2 kHomes[NoseToolBar::kToolCount + 1] = {{},         {397, 163}, {142, 126}, {373, -300},
                                                  {610, 208}, {171, 218}, {393, 126}, {593, 172}};

float lift() {
    return 3.0f * I5_Width;
}
}  // namespace

Vec2 NoseToolBar::toolHome(int n) {
    return design(kHomes[n].x, kHomes[n].y - lift());
}

Vec2 NoseToolBar::shadowHome(int n) {
    const Vec2 home = toolHome(n);
    // toolHome has already been through design, so these offsets carry POSY themselves. For the
    // laser, -300 + 400 puts the outline at 100 before the lift.
    return n == 3 ? home + Vec2(0, POSY * 400) : home - Vec2(0, POSY * 3);
}

void NoseToolBar::build(Node* layer) {
    _layer = layer;
    page = 0;
    bar = createSprite(layer, "Phase4_panel.png", design(385, 70 - lift()), 0);
    for (int n = 1; n <= kToolCount; ++n) {
        tools[n] = createSprite(layer, getFormatedString("tool_%d.png", n), toolHome(n), 5);
        shadows[n] =
            createSprite(layer, getFormatedString("Tool%d_shadow.png", n), shadowHome(n), 0);
        if (n != 1) {
            tools[n]->setScale(0);
            shadows[n]->setScale(0);
        }
    }
    next = createSprite(layer, "Btn_next.png", design(725, 163 - lift()), 1);
    next->setOpacity(kDim);
    previous = createSprite(layer, "Btn_prv.png", design(42, 163 - lift()), 1);
    previous->setOpacity(kDim);
}

void NoseToolBar::ScaleFunc() {
    for (int n = 1; n <= kToolCount; ++n) {
        tools[n]->setScale(0);
        shadows[n]->setScale(0);
    }
}

void NoseToolBar::growPage(int p, float s) {
    for (int n = firstTool(p); n <= lastTool(p); ++n) {
        tools[n]->runAction(ScaleTo::create(0.5f, s));
        shadows[n]->runAction(ScaleTo::create(0.5f, s));
    }
}

void NoseToolBar::openAfterCheckUp() {
    page = 1;
    growPage(1, 1.1f);
    next->setOpacity(kLit);
    previous->setOpacity(kDim);
}

bool NoseToolBar::litHit(Sprite* button, Vec2 p) const {
    return button->getOpacity() == kLit && isObjectIntersect(p, button, _layer);
}

bool NoseToolBar::nextHit(Vec2 p) const {
    return litHit(next, p);
}

bool NoseToolBar::previousHit(Vec2 p) const {
    return litHit(previous, p);
}

// Meant to follow a true nextHit: next is dim on page 2, which keeps page from reaching 3, where
// no range would grow back after ScaleFunc.
void NoseToolBar::nextPage() {
    MyEffect::ShakingJelly(next, 0.2f, 0);
    ++page;
    ScaleFunc();
    if (page == 1) {
        growPage(1, 1.0f);
        previous->setOpacity(kDim);
    } else if (page == 2) {
        growPage(2, 1.0f);
        previous->setOpacity(kLit);
        next->setOpacity(kDim);
    }
}

void NoseToolBar::previousPage() {
    MyEffect::ShakingJelly(previous, 0.2f, 0);
    // Set outright rather than counted down, so page 0 with its single tool is not returned to.
    page = 1;
    ScaleFunc();
    growPage(1, 1.0f);
    next->setOpacity(kLit);
    previous->setOpacity(kDim);
}
