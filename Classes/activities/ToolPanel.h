#pragma once
// The side panel of paged tools that the bath (three pages) and the health
// check (two pages of three) put on the left of the screen: the panel
// picture, the tools on it, the tools in the hand, the page buttons, and the
// panel's share of a tool: finding the one under the touch, picking it,
// knowing which one is in the hand, putting it away and paging. What a tool
// does over the kitten stays with the activity.
//
// Tools are numbered from 1; a panel tool has tag 1 while it is in the hand.
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace ww {
class Sprite;
}

class ActivityFrame;

class ToolPanel {
public:
    struct Layout {
        std::string panelPicture = "P1_Side_panel.png";
        ww::Vec2 panelAt{100, 481};
        std::string toolPicture;  // printf pattern of the panel tools, "P1_PanelTool_%d.png"
        std::string handPicture;  // of the tools in the hand; empty: the activity makes them
        std::vector<std::vector<int>> pages;  // the tools of each page, the first page shown
        std::vector<ww::Vec2> homes;          // each tool's place on the panel; [0] unused
        std::string downPicture = "P1_Down_button.png";
        std::string upPicture = "P1_Up_Button.png";
        ww::Vec2 downAt{77, 124};  // the tall-screen offset I5_Height is added
        ww::Vec2 upAt{77, 845};    // and subtracted
        int panelZ = 0;
        int toolZ = 1000;
        int buttonZ = 2;
        int handZ = 10000;
        bool tapSoundOnPick = false;    // TapSound besides the pick's two sounds
        bool tapSoundOnPaging = false;  // TapSound besides the button's sound
    };

    explicit ToolPanel(ActivityFrame& owner) : _owner(owner) {}

    // Builds every sprite on the owner layer; hands wait parked.
    void build(Layout layout);
    int toolCount() const { return int(tools.size()) - 1; }
    // Tool i's place on the panel, in points.
    ww::Vec2 home(int i) const;

    // The first panel tool under the touch that is not busy; 0: none.
    int toolUnderTouch() const;
    // The tool in the hand (its panel tool has tag 1); 0: none.
    int toolInHand() const;
    // The panel's share of a pick: the sounds, the busy marker (no second
    // pick for 1.5 s), the press and the jelly shake, tag 1, and the panel
    // tool hidden unless it stays in view.
    void pick(int i, bool hide = true);
    // Tag 0, the panel tool shown again after `wait`, the hand tool put away
    // through the frame (Touch_End_MovingSprite).
    void putAway(int i, float wait);
    // A touch on a lit page button turns the page; true when it did.
    bool pagingTouch();

    ww::Sprite* panel = nullptr;
    std::vector<ww::Sprite*> tools;  // on the panel, 1 to n
    std::vector<ww::Sprite*> hands;  // in the hand, 1 to n
    ww::Sprite* downButton = nullptr;
    ww::Sprite* upButton = nullptr;
    int page = 0;

private:
    // Tools of page p to the mean design scale, of the pages from `from` to `to` to 0.
    void showPage(int p, int from, int to);

    ActivityFrame& _owner;
    Layout _layout;
};
