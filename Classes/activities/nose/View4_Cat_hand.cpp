// Nose care's next step for the pointing hand: the check-up light over the
// nose, then the first step not yet done, each tool from the bar (or the
// bar's page button) to where it works: the spray, the laser onto a patch and
// over the close-up's spots, the dropper onto each injury, the cotton bud from
// each to the plate, the trimmer rubbed over each tuft, the tweezers round the
// wandering germ and onto the plate.
#include <cmath>

#include "activities/nose/View4_Cat.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

namespace {
// Where the finger takes each tool (design points); the tools hang at their
// own offsets from it.
const Vec2 kNoseAt{406, 530};
const Vec2 kSprayAt{349, 600};
const Vec2 kPatchAt[3] = {{}, {329, 600}, {518, 600}};  // LeftSide, RightSide
// In the close-up: the laser taken up and passed over the four spots.
const Vec2 kLaserSweep[] = {{410, 100}, {370, 497}, {522, 502}, {509, 301}, {346, 330}, {400, 400}};
// The dropper's finger over injuries 1 to 4; the bud's is kBudOffset from it.
const Vec2 kInjuryAt[View4_Cat::kInjuryCount + 1] = {
    {}, {326, 691}, {369, 556}, {616, 639}, {526, 597}};
const Vec2 kBudOffset{45, -230};
const Vec2 kPlateAt{97, 330};
const Vec2 kGermPlateAt{200, 380};
const float kTuftX[2] = {300, 527};  // left, right
constexpr float kTuftY = 600;

int pageOf(int n) {
    return n == View4_Cat::CheckUp ? 0 : n <= View4_Cat::Dropper ? 1 : 2;
}
}  // namespace

std::optional<HandStep> View4_Cat::nextStep() const {
    auto at = [](Vec2 p) { return design(p.x, p.y); };
    if (isPopupOpen()) {
        if (popup->getNumberOfRunningActions() > 0 || laserFiring) return std::nullopt;
        std::vector<Vec2> way;
        for (Vec2 p : kLaserSweep) way.push_back(at(p));
        return HandStep::drag(way);
    }
    if (toolInHand != 0) return std::nullopt;
    int n = 1;
    while (n <= kToolCount && stepDone[n] == 1) ++n;
    if (n > kToolCount) return std::nullopt;
    const int page = toolPanel.pager.page;
    if (pageOf(n) != page) {
        const Sprite* button = pageOf(n) > page ? toolPanel.pager.next : toolPanel.pager.previous;
        return HandStep::tap(placeOf(button));
    }
    const Sprite* t = tool(n);
    if (t->getNumberOfRunningActions() > 0) return std::nullopt;
    const Vec2 from = t->getPosition();
    switch (n) {
        case CheckUp:
            return HandStep::drag(from, at(kNoseAt));
        case Spray:
            return HandStep::drag(from, at(kSprayAt));
        case Laser:
            return HandStep::drag(from,
                                  at(kPatchAt[leftPatchOpened != LeftSide ? LeftSide : RightSide]));
        case Dropper:
            for (int i = 1; i <= kInjuryCount; ++i)
                if (injuries[i]->getOpacity() == kUntreated)
                    return HandStep::drag(from, at(kInjuryAt[i]));
            return std::nullopt;
        case CottonBud:
            for (int i = 1; i <= kInjuryCount; ++i)
                if (injuries[i]->getOpacity() == kDropped)
                    return HandStep::drag({from, at(kInjuryAt[i] + kBudOffset), at(kPlateAt)});
            return std::nullopt;
        case Trimmer: {
            // Rubbed over the tuft still standing, in short strokes.
            const float x = kTuftX[leftTrims > kTrimGone ? 1 : 0];
            std::vector<Vec2> way{from};
            for (int k = 0; k < 60; ++k) way.push_back(at({x + (k % 2 ? 15.0f : -15.0f), kTuftY}));
            return HandStep::drag(way);
        }
        case Tweezers: {
            if (!germ->isVisible()) return std::nullopt;
            // The tips (the tweezers' lower-left corner) round the germ where
            // it is now, then onto the plate, held there while it slides out.
            const Rect box = boxInLayer(t);
            const Vec2 tips = t->getPosition() - box.origin + Vec2(0, -POSX * I5_Width);
            const Vec2 g = germ->getPosition() + tips;
            std::vector<Vec2> way{from, g};
            for (int k = 0; k < 8; ++k) {
                const float a = float(k) * 0.785f;
                way.push_back(g + Vec2(30 * std::cos(a), 30 * std::sin(a)));
            }
            for (int k = 0; k < 12; ++k)
                way.push_back(at(kGermPlateAt + Vec2(k % 2 ? 10.0f : 0, 0)));
            return HandStep::drag(way);
        }
    }
    return std::nullopt;
}
