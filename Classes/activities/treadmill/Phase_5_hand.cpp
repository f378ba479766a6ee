// The treadmill's next step for the pointing hand: during the run, the lit
// press button whenever the pointer is in the slower half of the window (so
// that following the hand keeps it in the middle); after a lost run, the
// replay button. The run leaves no idle seconds: there the hand comes at once.
#include "activities/treadmill/Phase_5.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

std::optional<HandStep> Phase_5::nextStep() const {
    if (state == RunState::Failed) {
        if (!replayButton->isVisible() || replayButton->getNumberOfRunningActions() > 0)
            return std::nullopt;
        return HandStep::tap(replayButton->getPosition());
    }
    if (state != RunState::Running) return std::nullopt;
    const float middle = (leftMarker->getPositionX() + rightMarker->getPositionX()) / 2;
    if (pointer->getPositionX() >= middle) return std::nullopt;
    const Sprite* lit = leftPress->isVisible() ? leftPress : rightPress;
    return HandStep::tap(lit->getPosition());
}

float Phase_5::handDelay() const {
    return state == RunState::Running ? 0 : kHandIdleDelay;
}
