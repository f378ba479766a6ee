// The trampoline's next step for the pointing hand: the kitten to start the
// round, a tap while the marker is well inside the good zone, the retry
// button after a lost round.
#include "activities/trampoline/Phase6.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/Globals.h"
#include "shell/ParentSettings.h"

using namespace ww;

namespace {
// The hand presses only this far inside the zone, so that a tap the child
// makes as it presses still lands in it.
constexpr float kZoneMargin = 25;
// On the kitten where she rests on the trampoline.
const Vec2 kOnTheKitten{389, 400};
}  // namespace

std::optional<HandStep> Phase6::nextStep() const {
    if (!isPlaying()) {
        if (retryButton->getPositionX() < POSX * 768 &&
            retryButton->getNumberOfRunningActions() == 0)
            return HandStep::tap(retryButton->getPosition());
        if (startPrompt->getScale() != 0)
            return HandStep::tap(design(kOnTheKitten.x, kOnTheKitten.y));
        return std::nullopt;
    }
    if (hasWon() || dimmer->getNumberOfRunningActions() > 0 || kitten->getTag() == kHighJumpTag)
        return std::nullopt;
    const bool gentle = ParentSettings::gentleMode();
    const float x = marker->getPositionX() / POSX;
    const float start = (gentle ? kGentleZoneStart : kGoodZoneStart) + kZoneMargin;
    const float end = (gentle ? kGentleZoneEnd : kGoodZoneEnd) - kZoneMargin;
    if (x < start || x >= end) return std::nullopt;
    return HandStep::tap(design(kOnTheKitten.x, kOnTheKitten.y));
}
