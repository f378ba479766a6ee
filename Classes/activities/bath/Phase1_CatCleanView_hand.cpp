// The bath's next step for the pointing hand: the first task not yet done,
// the panel's page first (its button when the tool is on another page), each
// tool from the panel to where it works: the tweezers to a leaf and on to the
// plate, the comb to her coat and then each germ of the close-up, the soap and
// the shower over the next spots, the dryer's strokes, the nail cutter to a paw
// and over its claws, the scissors over the tufts.
#include "activities/bath/Phase1_CatCleanView.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"

using namespace ww;

namespace {
using Bath = Phase1_CatCleanView;

// The finger's offset from what each tool tests (design points).
const Vec2 kTweezersTips{80, 30};               // the probe is this far below-left of the finger
const Vec2 kLeafArrow{0, 50};                   // a leaf's arrow above its marker
const Vec2 kPlateArrow{623, 163};               // where the tweezers lay the leaf
const Vec2 kCombAt{391, 141};                   // the comb's teeth in her coat
const Vec2 kShowerSpray{-50, 200};              // the spray lands above-left of the finger
const Vec2 kScissorsBlades{0, 150};             // the blades are above the finger
const Vec2 kPawAt[2] = {{352, 0}, {424, -10}};  // RightPaw, LeftPaw: the cutter's head on it
const Vec2 kClawAt[2][Bath::kClawCount + 1] = {{{}, {425, 374}, {328, 397}, {246, 424}},
                                               {{}, {404, 380}, {503, 394}, {583, 424}}};
constexpr int kSpotsAStroke = 10;  // the soap's and the shower's spots in one stroke

int pageOf(int tool) {
    return (tool - 1) / 3;
}

// A few moves in place: the finger waits there a moment (a close-up opening,
// a count adding up).
void stay(std::vector<Vec2>& way, Vec2 p, int strokes, float apart = 1) {
    for (int k = 0; k < strokes; ++k) way.push_back(p + Vec2(k % 2 ? apart : 0, 0));
}
}  // namespace

std::optional<HandStep> Phase1_CatCleanView::nextStep() const {
    auto at = [](Vec2 p) { return design(p.x, p.y); };
    if (isPopupOpen()) {
        if (!isPopupOpen(germsPopup) || germsPopup->getScale() != 1 ||
            germsPopup->getNumberOfRunningActions() > 0)
            return std::nullopt;
        for (const SkeletonAnimation* germ : germs) {
            if (!germ->isVisible()) continue;
            const Rect box = germ->getBoundingBox();
            const Vec2 mid(box.getMidX(), box.getMidY());
            return HandStep::tap(convertToNodeSpace(germsPopup->convertToWorldSpace(mid)));
        }
        return std::nullopt;
    }
    if (toolInHand()) return std::nullopt;

    int next = 0;
    if (!taskDone[LeavesTask])
        next = Tweezers;
    else if (!taskDone[GermsTask])
        next = Comb;
    else if (!taskDone[SoapTask])
        next = Soap;
    else if (!taskDone[ShowerTask])
        next = Shower;
    else if (!taskDone[DryerTask])
        next = Dryer;
    else if (!taskDone[RightPawTask] || !taskDone[LeftPawTask])
        next = NailCutter;
    else if (!taskDone[HaircutTask])
        next = Scissors;
    if (!next) return std::nullopt;

    const int page = toolPanel.pager.page;
    if (pageOf(next) != page) {
        const Sprite* button =
            pageOf(next) > page ? toolPanel.pager.next : toolPanel.pager.previous;
        return HandStep::tap(placeOf(button));
    }
    const Sprite* icon = toolPanel.tools[next].icon;
    if (!icon->isVisible() || icon->getNumberOfRunningActions() > 0) return std::nullopt;
    std::vector<Vec2> way{icon->getPosition()};
    switch (next) {
        case Tweezers: {
            const int k = leafDelivered[1] ? 2 : 1;
            stay(way, placeOf(leafMarkers[k]) + at(kLeafArrow + kTweezersTips), 3);
            stay(way, at(kPlateArrow + kTweezersTips), 3);
            break;
        }
        case Comb:
            way.push_back(at(kCombAt));
            break;
        case Soap:
        case Shower: {
            // The next spots still to lather, or lathered and still to rinse.
            const bool soap = next == Soap;
            for (int b = 1; b <= kBubbleCount && int(way.size()) <= kSpotsAStroke; ++b)
                if (bubbles[b]->isVisible() != soap)
                    way.push_back(placeOf(bubbles[b]) - (soap ? Vec2() : at(kShowerSpray)));
            break;
        }
        case Dryer:
            for (int k = 0; k < 20; ++k) way.push_back(at({k % 2 ? 530.0f : 450.0f, 300}));
            break;
        case NailCutter: {
            const int paw = taskDone[RightPawTask] ? LeftPaw : RightPaw;
            stay(way, at(kPawAt[paw]), 20);  // its close-up opens
            for (int j = 1; j <= kClawCount; ++j)
                if (claws[paw][j]->getOpacity() == 255) stay(way, at(kClawAt[paw][j]), 24);
            break;
        }
        case Scissors:
            for (int t = 1; t <= kTuftCount; ++t)
                if (tufts[t]->isVisible() && tufts[t]->getOpacity() != 150)
                    way.push_back(placeOf(tufts[t]) - at(kScissorsBlades));
            break;
    }
    return HandStep::drag(way);
}
