// The kitchen's next step for the pointing hand: the food she thinks of
// onto the plate spot (or the page button that shows it), each piece of the
// matching popup onto its shadow, then the served plate to her mouth.
#include "activities/feeding/Phase_3.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"

using namespace ww;

std::optional<HandStep> Phase_3::nextStep() const {
    if (getChildByTag(kOpenPopupTag)) return std::nullopt;  // the checklist is open
    if (isPopupOpen()) {
        if (popup->getScale() != 1 || draggedPiece != -1) return std::nullopt;
        for (int i = 0; i < kPieceCount; ++i)
            if (pieces[i]->getOpacity() == 255 && pieces[i]->getNumberOfRunningActions() == 0)
                return HandStep::drag(placeOf(pieces[i]), placeOf(shadows[i]));
        return std::nullopt;
    }
    Sprite* p = plate();
    if (mealPending) {
        // Served and waiting on its spot; not while it grows in or is eaten.
        if (p->getScaleX() != 1 || p->getNumberOfRunningActions() > 0 || p->getTag() == kBusyTag)
            return std::nullopt;
        const Vec2 m = mouthPoint();
        return HandStep::drag(p->getPosition(), Vec2(m.x, m.y - 25));
    }
    if (selectedPanelItem != -1) return std::nullopt;
    const Sprite* food = panelItems[requestedFood() - 1];
    if (food->getNumberOfRunningActions() > 0) return std::nullopt;
    if (food->getScale() > 0.5f) return HandStep::drag(placeOf(food), plateSpot());
    // On the other page: the lit button turns to it.
    const Sprite* button = requestedFood() > 3 ? downButton : upButton;
    return HandStep::tap(placeOf(button));
}
