// The bath's scene: tub and toys, the kitten with her tufts and bubble spots,
// the probes, the plate, the side panel with its seven tools in three pages,
// and the germs and paw close-ups.
#include "activities/bath/Phase1_CatCleanView.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/HintAnimation.h"

using namespace ww;

namespace {

// Slot 0 is a filler, as tufts are numbered from 1. Tufts 1 to 5 stand on the left and 6 to 10 on
// the right; buildPlayArea, the dryer and the scissors rely on this grouping, so the order must be
// kept.
const Vec2 kTuftPositions[Phase1_CatCleanView::kTuftCount + 1] = {
    {},         {276, 439}, {288, 378}, {392, 287}, {394, 248}, {410, 212},
    {512, 453}, {506, 395}, {551, 329}, {563, 293}, {569, 248}};

const Vec2 kBubblePositions[Phase1_CatCleanView::kBubbleCount + 1] = {
    {},         {453, 555}, {374, 558}, {297, 544}, {491, 502}, {496, 412}, {438, 404},
    {382, 405}, {370, 510}, {310, 403}, {253, 420}, {246, 493}, {287, 375}, {341, 354},
    {409, 349}, {476, 356}, {512, 455}, {514, 352}, {551, 317}, {564, 273}, {571, 222},
    {636, 248}, {493, 257}, {503, 322}, {441, 301}, {373, 293}, {319, 294}, {331, 244},
    {337, 181}, {396, 228}, {455, 212}, {428, 259}, {403, 175}, {519, 211}, {312, 145},
    {372, 133}, {410, 113}, {456, 145}, {517, 153}, {578, 180}, {631, 209}, {374, 459}};

// Indexed by tool number, with slot 0 unused. Places recur, such as 79, 714 for tools 1 and 4,
// because those tools sit on different pages of the panel.
const Vec2 kToolHomes[Phase1_CatCleanView::kToolCount + 1] = {
    {}, {79, 714}, {79, 499}, {79, 280}, {79, 714}, {79, 492}, {79, 279}, {79, 716}};

// Germs count from 0, unlike the tufts, bubbles, claws and tools. This is only the starting place;
// germWander soon moves each one on.
const Vec2 kGermHomes[Phase1_CatCleanView::kGermCount] = {
    {214, 686}, {376, 526}, {221, 325}, {576, 650}, {516, 312}};

// A point base + (r mod spanX, r mod spanY), with a fresh draw for each.
Vec2 wanderPoint(float x, int spanX, float y, int spanY) {
    // The span is exclusive and must not be 0: x 214 with span 21 gives 214 to 234. The offset is
    // added before design(), so it is in the same units as the base.
    const float dx = float(random32() % uint32_t(spanX));
    const float dy = float(random32() % uint32_t(spanY));
    return design(x + dx, y + dy);
}

// Each germ roams for ever between two points drawn once.
ActionInterval* germWander(int germ) {
    // Each leg takes one second however far apart the points lie, so the drawn distance sets the
    // germ's speed.
    auto move = [](Vec2 p) { return MoveTo::create(1.0f, p); };
    switch (germ) {
        case 0: {
            const Vec2 a = wanderPoint(214, 21, 686, 11), b = wanderPoint(204, 41, 656, 41);
            return RepeatForever::create(
                Sequence::create(move(a), DelayTime::create(0.5f), move(b)));
        }
        case 1: {
            const Vec2 a = wanderPoint(346, 51, 506, 31), b = wanderPoint(336, 51, 500, 27);
            return RepeatForever::create(
                Sequence::create(move(a), move(b), DelayTime::create(1.0f)));
        }
        case 2: {
            const Vec2 a = wanderPoint(211, 31, 305, 31), b = wanderPoint(221, 41, 315, 41);
            return RepeatForever::create(
                Sequence::create(move(a), move(b), DelayTime::create(0.7f)));
        }
        case 3: {
            const Vec2 a = wanderPoint(556, 21, 620, 41), b = wanderPoint(566, 21, 610, 51);
            return RepeatForever::create(Sequence::create(move(a), DelayTime::create(0.3f), move(b),
                                                          DelayTime::create(0.5f)));
        }
        default: {
            const Vec2 a = wanderPoint(516, 31, 312, 31), b = wanderPoint(500, 37, 302, 51);
            return RepeatForever::create(Sequence::create(move(a), DelayTime::create(0.4f), move(b),
                                                          DelayTime::create(0.3f)));
        }
    }
}
}  // namespace

ActivityFrame::Settings Phase1_CatCleanView::settings() {
    Settings s;
    s.className = kClassName;
    s.openingLine = "oh what a mess use all the tools to cleaning him up.mp3";
    s.voiceLines.assign(kToolLines + 1, kToolLines + kToolCount + 1);
    s.voiceLines.push_back("ow kill those germs.mp3");
    s.praise.lines = standardPraiseLines();
    s.idleCases = standardIdleCases();
    s.checkListLevel = 1;
    // Eight tasks share these seven items, because the two paws are ticked together as item 6.
    s.checkListItems = 7;
    s.ending.line = "You were of great help,Thank you so much.mp3";
    return s;
}

// settings() runs before the base class is constructed, so it must not read members of the object.
Phase1_CatCleanView::Phase1_CatCleanView() : ActivityFrame(settings()) {}

Phase1_CatCleanView* Phase1_CatCleanView::create() {
    return makeAutoreleased<Phase1_CatCleanView>();
}

Scene* Phase1_CatCleanView::createScene() {
    return makeLayerScene<Phase1_CatCleanView>();
}

Vec2 Phase1_CatCleanView::toolHome(int i) {
    const Vec2 p = kToolHomes[i];
    return design(p.x, p.y);
}

// Goes through the whole of taskDone, so a slot that nothing sets would keep the answer false for
// good.
bool Phase1_CatCleanView::allTasksDone() const {
    for (bool done : taskDone)
        if (!done) return false;
    return true;
}

bool Phase1_CatCleanView::buildScene() {
    buildPlayArea();
    buildPanel();
    buildGermsPopup();
    buildPawPopup(RightPaw);
    buildPawPopup(LeftPaw);
    return true;
}

void Phase1_CatCleanView::buildPlayArea() {
    const float M = meanScale();
    const Size win = Director::getInstance()->getWinSize();
    background = createSprite(this, "P1_BackGround.png", Vec2(win.width / 2, win.height / 2), 0);
    duck = createSprite(this, "P1_Duck_toy.png", design(686, 520), 0);

    for (int t = 1; t <= kTuftCount; ++t) {
        tufts[t] = createSprite(this, "P1_Cat_hair.png",
                                design(kTuftPositions[t].x, kTuftPositions[t].y), 0);
        // The anchor is the edge next to her body, right for tufts 1 to 5 and left for the others,
        // so that the dryer's turns swing a tuft about its root.
        if (t <= 5) {
            tufts[t]->setAnchorPoint(Vec2(1, 0.5f));
        } else {
            tufts[t]->setAnchorPoint(Vec2(0, 0.5f));
            tufts[t]->setFlippedX(true);  // the picture turned, so the tuft still grows outwards
        }
    }

    shadow = createSprite(this, "Level_Char_shadow.png", design(482, 154), 0);
    shadow->setScale(5.5f);

    kitten = createSkeletonAnimation(this, "Cat.json", "Cat.atlas", 1.2f, design(487, 70), 0);
    kitten->setScaleX(-1.2f);
    kitten->setAnimation(1, "Idle", true);
    SetUpKittenLook(kitten, KittenLook::Bath);

    for (int b = 1; b <= kBubbleCount; ++b) {
        bubbles[b] = createSprite(this, "Shower_Bubble3.png",
                                  design(kBubblePositions[b].x, kBubblePositions[b].y), 0);
        // Visibility is the record of lather: the soap shows a spot, the shower hides it, and both
        // skip spots already in the state they bring about.
        bubbles[b]->setVisible(false);
        // Two draws from 0 to 1 give each bubble its own pulse, 0.3 to 0.6 s each way (a draw of
        // 0.5 gives 0.45 s), so the bubbles do not beat together. The pulse runs on while a bubble
        // is hidden.
        const float u1 = float(random32()) / 4294967295.0f;
        const float u2 = float(random32()) / 4294967295.0f;
        bubbles[b]->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(0.3f + 0.3f * u1, 0.9f * M),
                                                   ScaleTo::create(0.3f + 0.3f * u2, 0.7f * M))));
    }

    showerProbe = createSprite(this, "DummyForShower.png", kParked, -1);

    // The tweezers read the positions of these hidden markers to place their hint arrows; the
    // leaves seen in her fur are slots of the kitten's skeleton.
    const Vec2 markers[3] = {{}, {320, 572}, {433, 589}};
    for (int k = 1; k <= 2; ++k) {
        leafMarkers[k] = createSprite(this, getFormatedString("P1_Leaf_%d.png", k),
                                      design(markers[k].x, markers[k].y), 0);
        leafMarkers[k]->setScale(0.5f);
        leafMarkers[k]->setVisible(false);
    }

    showerSpray = AddParticle(this, "shower_view1_particle.plist", kParked, false, false, 30);
    clawSparks = AddParticle(this, "NailParticle.plist", kParked, true, false, 3000000);
    if (clawSparks) clawSparks->setScale(2.0f);

    // One small probe stands for the working end of the tweezers, soap, nail cutter and scissors.
    // Their carry steps move it and ask overlaps() about it, and their release steps park it.
    toolProbe = createSprite(this, "P1_Leaf_2.png", kParked, -100000);
    toolProbe->setScale(0.2f);

    plate = createSprite(this, "P1_plate.png", design(960, 151), 0);
    plateLeaf = createSprite(plate, "P1_Leaf_2.png", Vec2(169, 57), 0);
    plateLeaf->setVisible(false);

    scheduleRandomIdle();
}

void Phase1_CatCleanView::buildPanel() {
    ToolPanel::Layout layout = ToolPanel::sidePanel();
    layout.toolPicture = "P1_PanelTool_%d.png";
    layout.handPicture = "P1_UseTool_%d.png";
    layout.pages = {{Tweezers, Comb, Soap}, {Shower, Dryer, NailCutter}, {Scissors}};
    layout.homes.assign(std::begin(kToolHomes), std::end(kToolHomes));
    toolPanel.build(layout);
    // Must follow build(), which sets up the tools that the rules are written into; the dryer's
    // hand sprite used below comes from it too.
    giveToolsTheirRules();
    Sprite* dryer = toolPanel.tools[Dryer].hand;
    const Size size = dryer->getContentSize();
    // Hung on the dryer's hand, so the air moves with it and turns round when dryerRules flips the
    // sprite.
    dryerAir =
        AddParticle(dryer, "Dryer.plist", Vec2(size.width / 8, size.height - 35), false, false, 0);
}

void Phase1_CatCleanView::buildGermsPopup() {
    germsPopup = Layer::create();
    addChild(germsPopup, 1000);
    germsPopup->setPosition(0, 0);
    // Scale 0 is the closed state. The popup is built once, then opened and closed by scaling,
    // which is why kills are kept between openings.
    germsPopup->setScale(0);
    germsPicture = createSprite(germsPopup, "P1_Germs_popup.png", design(387, 485), 0);
    germsClose = createSprite(germsPopup, "P1_Germs_closeButton.png", design(664, 821), 0);
    for (int g = 0; g < kGermCount; ++g) {
        const std::string name = getFormatedString("Germ_%d", g);
        germs[g] = createSkeletonAnimation(germsPopup, name + ".json", name + ".atlas", 1.0f,
                                           design(kGermHomes[g].x, kGermHomes[g].y), 0);
        germs[g]->setAnimation(1, "Idle", true);
        // The wandering starts now and goes on while the popup is closed, so an opening finds the
        // germs anywhere on their paths.
        germs[g]->runAction(germWander(g));
    }
    // A loop of its own puts all die pictures after all germs in the child order, not each just
    // after its own germ.
    for (int g = 0; g < kGermCount; ++g)
        dieImages[g] =
            createSprite(germsPopup, getFormatedString("P1_Die_Img_%d.png", g), kParked, 0);
}

void Phase1_CatCleanView::buildPawPopup(int paw) {
    Layer* popup = Layer::create();
    addChild(popup, 1000);
    popup->setPosition(0, 0);
    popup->setScale(0);
    pawPopups[paw] = popup;
    pawPictures[paw] = createSprite(popup, "P1_Nail_popup.png", design(415, 482), 0);
    if (paw == LeftPaw) pawPictures[paw]->setScale(-1, 1);

    struct ClawPlace {
        Vec2 pos;
        float sx, sy;
    };
    // Claws 1 to 3 get smaller, by factors of 1, 0.85 and 0.7; the left paw's negative x scales
    // mirror the same picture.
    const ClawPlace right[kClawCount + 1] = {{},
                                             {{425, 494}, POSX, POSY},
                                             {{328, 517}, 0.85f * POSY, 0.85f * POSY},
                                             {{246, 544}, 0.7f * POSY, 0.7f * POSY}};
    const ClawPlace left[kClawCount + 1] = {{},
                                            {{404, 500}, -1, POSY},
                                            {{503, 514}, -0.85f, 0.85f * POSY},
                                            {{583, 544}, -0.7f, 0.7f * POSY}};
    for (int j = 1; j <= kClawCount; ++j) {
        const ClawPlace& c = paw == RightPaw ? right[j] : left[j];
        Sprite* claw = createSprite(popup, "P1_NailClose_1.png", design(c.pos.x, c.pos.y), 0);
        claw->setScale(c.sx, c.sy);
        const Size s = claw->getContentSize();
        Sprite* cut = createSprite(claw, "P1_NailClose_2.png", Vec2(s.width / 2, s.height / 2), 0);
        cut->setVisible(false);
        claws[paw][j] = claw;
        cutClawImages[paw][j] = cut;
    }
}

// ---- hints and ticks ------------------------------------------------------------------

void Phase1_CatCleanView::showHint(int k, Vec2 p, float rotation, int direction) {
    HintAnimation* h = hint(k);
    if (!h) return;
    h->ShowArrowHint(p, rotation, 0, direction);
    if (h->arrow->getOpacity() == 255) h->arrow->setScale(0.5f);
}

void Phase1_CatCleanView::hideHint(int k) {
    if (HintAnimation* h = hint(k)) h->HideHint();
}

void Phase1_CatCleanView::tick(int item) {
    if (checkList) checkList->setTickMarkOnTool(item);
}
