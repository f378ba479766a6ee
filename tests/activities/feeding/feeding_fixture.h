#pragma once
// The kitchen on the shared activity fixture, with what a child does there:
// page the panel, drop a food on the plate spot, solve its card, carry the
// plate to her mouth.
#include <string>

#include "activities/feeding/Phase_3.h"
#include "activity_fixture.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "toolkit/CheckList.h"

namespace wwtest {

class FeedingTest : public ActivityTest<Phase_3> {
protected:
    std::string area() const override { return "feeding"; }
    unsigned seed() const override { return 3; }  // she asks for 3, 2, 4, then 1 and 5
    void SetUp() override {
        ActivityTest<Phase_3>::SetUp();
        advance(3.2);  // the opening line and the back key
    }

    // ---- where things are ---------------------------------------------------------------
    // A panel food's resting place (index 0..4) in the layer.
    ww::Vec2 panelFood(int index) const {
        return kitchen->convertToNodeSpace(
            kitchen->panel->convertToWorldSpace(kitchen->panelSlot(index)));
    }
    // A popup point (the card's own points) in the layer.
    ww::Vec2 onCard(ww::Vec2 p) const {
        return kitchen->convertToNodeSpace(kitchen->popup->convertToWorldSpace(p));
    }
    ww::Vec2 pieceHome(int i) const { return onCard(ww::Vec2(140.0f + 160.0f * i, 118)); }
    ww::Vec2 shadowAt(int i) const { return onCard(kitchen->shadows[i]->getPosition()); }

    // ---- what a child does ----------------------------------------------------------------
    // Shows the panel page that holds food f.
    void pageFor(int food) {
        const bool second = food >= 4;
        if (second == (kitchen->panelItems[3]->getScale() > 0.5f)) return;
        tap(kitchen->convertToNodeSpace(kitchen->panel->convertToWorldSpace(
            (second ? kitchen->downButton : kitchen->upButton)->getPosition())));
        advance(0.1);
    }
    // Drags food f from the panel onto the plate spot: its popup opens.
    void dropOnPlateSpot(int food) {
        pageFor(food);
        down(panelFood(food - 1));
        move(Phase_3::plateSpot() + ww::Vec2(0, 120));
        move(Phase_3::plateSpot());
        up(Phase_3::plateSpot());
        advance(1.1);  // the popup opens and the lock ends
    }
    // Carries piece i from the row to `to` (layer points) and lets go there.
    void dragPiece(int i, ww::Vec2 to) {
        down(pieceHome(i));
        move((pieceHome(i) + to) / 2);
        move(to);
        up(to);
        advance(0.6);
    }
    void solvePopup() {
        for (int i = 0; i < Phase_3::kPieceCount; ++i) dragPiece(i, shadowAt(i));
        advance(2.0);  // the card closes and the plate comes out
    }
    // Carries the plate to her mouth; she starts eating.
    void carryPlateToMouth() {
        down(Phase_3::plateSpot());
        move(Phase_3::mouthPoint() - ww::Vec2(0, 100));
        move(Phase_3::mouthPoint() - ww::Vec2(0, 20));
        up(Phase_3::mouthPoint() - ww::Vec2(0, 20));
    }
    // One whole feeding of food f, up to the end of her verdict's first frame.
    void feed(int food) {
        dropOnPlateSpot(food);
        solvePopup();
        carryPlateToMouth();
        advance(Phase_3::layerCount(food) - 1 + 0.1);
    }

    // ---- what happened --------------------------------------------------------------------
    double firstStart(const std::string& file) const {
        for (const auto& r : ww::AudioEngine::shared().effectLog())
            if (r.file == file) return r.start;
        return -1;
    }

    Phase_3*& kitchen = activity;
};

}  // namespace wwtest
