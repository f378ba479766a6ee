// The dress-up's next step for the pointing hand: until something of every
// category is on (the celebration), the tab of the first category not yet
// tried, then an item of its page. After that the room is the child's own.
#include "activities/dressup/Phase7_DressUp.h"
#include "engine/scene/sprite.h"

using namespace ww;

std::optional<HandStep> Phase7_DressUp::nextStep() const {
    if (celebrated || isFrameOpen()) return std::nullopt;
    int next = 0;
    while (next < kCategoryCount && categoryUsed[next]) ++next;
    if (next == kCategoryCount) return std::nullopt;
    if (category != next) return HandStep::tap(tabs[next]->getPosition());
    for (const Sprite* item : items[category])
        if (item->getScale() > 0.5f && item->getNumberOfRunningActions() == 0)
            return HandStep::tap(item->getPosition());
    return std::nullopt;  // its page is coming in
}
