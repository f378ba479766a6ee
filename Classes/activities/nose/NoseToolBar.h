#pragma once
// The nose care's tool bar along the bottom: seven tools with their outlines,
// shown a few at a time, and two page buttons. Page 0 holds the check-up
// light alone; after the check-up the bar moves between page 1 (spray, laser,
// dropper) and page 2 (cotton bud, trimmer, tweezers). A lit button has
// opacity 255, a dim one 155 and does nothing.
//
// The bar puts its pictures straight on the activity layer (a carried tool
// must pass in front of the nose, the plate and the germs), so it is a helper
// the layer owns rather than a node of its own.
#include <array>

#include "engine/base/types.h"

namespace ww {
class Node;
class Sprite;
}  // namespace ww

class NoseToolBar {
public:
    static constexpr int kToolCount = 7;
    static constexpr int kLit = 255;
    static constexpr int kDim = 155;

    // Where tool n rests on the bar, and where its outline stands.
    static ww::Vec2 toolHome(int n);
    static ww::Vec2 shadowHome(int n);
    // The first tool of a page and its last.
    static int firstTool(int page) { return page == 0 ? 1 : page == 1 ? 2 : 5; }
    static int lastTool(int page) { return page == 0 ? 1 : page == 1 ? 4 : 7; }

    // Builds the bar, tools, outlines and buttons on the layer (PanelCreate).
    void build(ww::Node* layer);

    // Every tool and outline to scale 0 at once.
    void ScaleFunc();
    // The tools of a page and their outlines grow to s in 0.5 s.
    void growPage(int page, float s);
    // After the check-up: page 1 at 1.1, next lit, previous dim.
    void openAfterCheckUp();
    // The touch on a lit button (in the layer's coordinates).
    bool nextHit(ww::Vec2 p) const;
    bool previousHit(ww::Vec2 p) const;
    // Turns the page and lights the buttons for it.
    void nextPage();
    void previousPage();

    ww::Sprite* bar = nullptr;
    std::array<ww::Sprite*, kToolCount + 1> tools{};    // 1 to 7
    std::array<ww::Sprite*, kToolCount + 1> shadows{};  // 1 to 7
    ww::Sprite* next = nullptr;
    ww::Sprite* previous = nullptr;
    int page = 0;

private:
    bool litHit(ww::Sprite* button, ww::Vec2 p) const;
    ww::Node* _layer = nullptr;
};
