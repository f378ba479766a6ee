// The clinic's next step for the pointing hand: an open eye close-up's
// dropper onto the eye; the stop button while the height marker is on the
// line (at once: it slides on); the kitten onto a board or machine that is
// up; else the first examination not yet done, on the page shown first: its
// tool where it works (held there while a card counts), or the page button.
#include <cmath>

#include "activities/health/Phase2_CatWaight.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"

using namespace ww;

namespace {
// Where each tool is let go or held, in design points: the hand's finger,
// which the tool follows at its own offset.
const Vec2 kBoardDrop{550, 602};
const Vec2 kThermometerAt{497, 417};
const Vec2 kStethoscopeAt{371, 147};
const Vec2 kEyeAt[2] = {{475, 439}, {350, 420}};  // RightEye, LeftEye
const Vec2 kDropTargets[2] = {{380, 518}, {459, 550}};
constexpr float kCardHold = 4.0f;  // the temperature and heartbeat cards count about 3.5 s
// The stop counts within 10 of the line; the hand presses inside 5 of it.
constexpr float kLine = 440, kLineMargin = 5;
}  // namespace

float Phase2_CatWaight::handDelay() const {
    return stopButton->isVisible() ? 0 : kHandIdleDelay;
}

std::optional<HandStep> Phase2_CatWaight::nextStep() const {
    for (int eye : {RightEye, LeftEye}) {
        if (!eyePopupOpen(eye)) continue;
        if (dropLanded[eye] || droppers[eye]->getNumberOfRunningActions() > 0 ||
            eyePopups[eye]->getNumberOfRunningActions() > 0)
            return std::nullopt;
        const Vec2 t = design(kDropTargets[eye].x, kDropTargets[eye].y);
        return HandStep::drag(droppers[eye]->getPosition(), t + Vec2(0, 50));
    }
    if (isPopupOpen() || toolInHand() || kitten->getTag() == 1 || cardShowing) return std::nullopt;
    if (stopButton->isVisible()) {
        const float y = heightMarker->getPositionY();
        const bool gentle = ParentSettings::gentleMode();
        if (!isGoodHeightStop(y, gentle) || std::abs(y - kLine) > (gentle ? 25 : kLineMargin))
            return std::nullopt;
        return HandStep::tap(stopButton->getPosition());
    }
    if (kittenLiftable) {
        if (kitten->getNumberOfRunningActions() > 0) return std::nullopt;
        const Rect box = kittenBox();
        return HandStep::drag(Vec2(box.getMidX(), box.getMidY()),
                              design(kBoardDrop.x, kBoardDrop.y - 90));
    }
    // The first examination to do, this page's before the other's.
    int next = 0;
    for (int pass = 0; pass < 2 && !next; ++pass)
        for (int i = 1; i <= kToolCount && !next; ++i)
            if (!done[i] && ((i > 3) == (page() == 1)) == (pass == 0)) next = i;
    if (!next) return std::nullopt;
    if ((next > 3) != (page() == 1)) {
        const Sprite* button = page() == 0 ? toolPanel.pager.next : toolPanel.pager.previous;
        return HandStep::tap(placeOf(button));
    }
    const Sprite* icon = toolPanel.tools[next].icon;
    if (!icon->isVisible() || icon->getNumberOfRunningActions() > 0) return std::nullopt;
    const Vec2 from = icon->getPosition();
    auto at = [](Vec2 p) { return design(p.x, p.y); };
    switch (next) {
        case HeightBoard:
        case WeighingMachine:
            return HandStep::drag(from, at(kBoardDrop));
        case Thermometer:
            return HandStep::drag(from, at(kThermometerAt), kCardHold);
        case Stethoscope:
            return HandStep::drag(from, at(kStethoscopeAt), kCardHold);
        case EyeDrops: {
            const int eye = redParts[LeftEye]->isVisible() ? LeftEye : RightEye;
            return HandStep::drag(from, at(kEyeAt[eye]));
        }
        case Xray: {
            // Sweeps over her body until the bones have all shown.
            std::vector<Vec2> way{from};
            for (int k = 0; k < 4; ++k) {
                way.push_back(at({520, 300}));
                way.push_back(at({620, 420}));
            }
            return HandStep::drag(way);
        }
    }
    return std::nullopt;
}
