#pragma once
// The tools of an activity and the panel that holds and pages them: the bath's
// and the health check's side panels on the left, nose care's bar along the
// bottom. The panel builds the panel picture, the tools on it (with their
// outlines on a bar), the tools in the hand and the two page buttons on the
// activity's layer from a Layout, and pages the tools through its Pager.
//
// A tool is one value: its pictures, its place on the panel, and its rules
// (what it does as it is picked, carried and let go), written together by
// its activity. On a side panel the panel does its share of a pick (the
// sounds, the busy marker, the press, the jelly shake, tag 1) and of the
// put-away; nose care's bar leaves both to the activity.
//
// Tools are numbered from 1; a side-panel tool has tag 1 while it is in the hand.
#include <functional>
#include <string>
#include <vector>

#include "activities/Pager.h"
#include "engine/base/types.h"

namespace ww {
class Sprite;
}

class ActivityFrame;

class ToolPanel {
public:
    struct Tool {
        ww::Sprite* icon = nullptr;     // on the panel
        ww::Sprite* hand = nullptr;     // what the hand carries (the icon itself, or none)
        ww::Sprite* outline = nullptr;  // its outline on a bar; none on a side panel
        ww::Vec2 home;                  // its place on the panel, in points
        bool staysInView = false;       // its icon stays shown while it is carried
        // Its rules, in its activity's terms; any may be empty.
        std::function<void()> pick;     // as it is picked (after the panel's share)
        std::function<void()> carry;    // on every move while it is in the hand
        std::function<void()> release;  // as the finger lets go (before its put-away)
    };

    struct Layout {
        std::string panelPicture = "P1_Side_panel.png";
        ww::Vec2 panelAt{100, 481};  // design units
        std::string toolPicture;     // printf pattern of the panel tools, "P1_PanelTool_%d.png"
        std::string handPicture;     // of the tools in the hand; empty: the activity makes them
        std::string outlinePicture;  // of their outlines on a bar; empty: none
        std::vector<std::vector<int>> pages;  // the tools of each page, the first page shown
        std::vector<ww::Vec2> homes;          // each tool's place (design units); [0] unused
        std::vector<ww::Vec2> outlineHomes;   // each outline's place, likewise
        std::string nextPicture = "P1_Down_button.png";
        std::string previousPicture = "P1_Up_Button.png";
        ww::Vec2 nextAt, previousAt;  // points
        int panelZ = 0;
        int toolZ = 1000;
        int outlineZ = 0;
        int buttonZ = 2;
        int handZ = 10000;
        bool tagsInHand = true;       // tag 0 on the panel, 1 in the hand (the side panels)
        bool tapSoundOnPick = false;  // TapSound besides the pick's two sounds
        Pager::Layout paging;
    };
    // The bath's side panel: its picture, its buttons, paged by sliding.
    static Layout sidePanel();

    explicit ToolPanel(ActivityFrame& owner) : pager(owner), _owner(owner) {}

    // Builds every picture on the owner's layer; the hands wait parked.
    void build(Layout layout);
    int toolCount() const { return int(tools.size()) - 1; }
    // Tool i's place on the panel, in points.
    ww::Vec2 home(int i) const { return tools[i].home; }

    // ---- the side panels' share ------------------------------------------------------
    // The first tool under the touch that is not busy; 0: none.
    int toolUnderTouch() const;
    // The tool in the hand (its icon has tag 1); 0: none.
    int toolInHand() const;
    // Picks tool i: the sounds, the busy marker (no second pick for 1.5 s),
    // the press and the jelly shake, tag 1, the icon hidden unless it stays
    // in view; then its pick rule.
    void pick(int i);
    // The tool in the hand's carry rule; its number (0: none in the hand).
    int carry();
    // The tool in the hand's release rule; its number (0: none in the hand).
    int release();
    // Tag 0, the icon shown again after `wait`, the hand put away through
    // the frame (Touch_End_MovingSprite).
    void putAway(int i, float wait);
    // A touch on a lit page button turns the page; true when it did.
    bool pagingTouch() { return pager.touch(); }

    std::vector<Tool> tools;  // 1 to n
    ww::Sprite* panel = nullptr;
    Pager pager;

private:
    ActivityFrame& _owner;
    Layout _layout;
};
