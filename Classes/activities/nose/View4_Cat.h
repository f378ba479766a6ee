#pragma once
// Nose care: the kitten's face in close-up and a tool bar along the bottom.
// The check-up light comes first and shows what is wrong with the nose; six
// more tools then deal with it, in any order:
//   1 check-up    over the nose: germs, bubbles, patches, injuries and tufts appear
//   2 spray       over the nose: the germ bubbles go
//   3 laser       on each germ patch: a close-up where four spots are lasered
//   4 dropper     a drop on each of the four injuries
//   5 cotton bud  each treated injury's dirt carried to the plate
//   6 trimmer     more than 100 strokes over each tuft
//   7 tweezers    the wandering germ caught and dropped on the plate
// Touches are locked by switching the whole input dispatch off for a while;
// there is no praise and no idle play: the kitten is too close to fidget.
// Scene, tool bar, back key and ending: _setup.cpp; the tools: _tools.cpp;
// the nose close-up with the laser: _popup.cpp.
#include <array>
#include <string>

#include "activities/ActivityFrame.h"
#include "activities/ToolPanel.h"

namespace ww {
class Layer;
class Node;
class Scene;
class Sprite;
}  // namespace ww

class View4_Cat : public ActivityFrame {
public:
    static constexpr const char* kClassName = "View4_Cat";
    static constexpr int kToolCount = 7;
    static constexpr int kInjuryCount = 4;
    static constexpr int kSpotCount = 4;
    // Counted trimmer strokes: the tuft thins at the first, goes at the second;
    // the step needs more than the second on each tuft.
    static constexpr int kTrimHalf = 50;
    static constexpr int kTrimGone = 100;
    // An injury's opacity says how far it has been treated.
    static constexpr int kUntreated = 255;
    static constexpr int kDropped = 254;
    static constexpr int kDirtTaken = 253;
    // A finished laser is dimmed to this and can no longer be carried.
    static constexpr int kDimmed = 150;
    // A dim page button of the bar.
    static constexpr int kBarDim = 155;
    enum Tool { CheckUp = 1, Spray, Laser, Dropper, CottonBud, Trimmer, Tweezers };
    enum Side { LeftSide = 1, RightSide = 2 };

    // The nose care's frame values.
    static Settings settings();
    static ww::Scene* createScene() { return makeLayerScene<View4_Cat>(); }
    static View4_Cat* create();

    View4_Cat() : ActivityFrame(settings()) {}
    bool buildScene() override;
    // All seven steps done.
    bool allTasksDone() const override;

    // ---- flow -----------------------------------------------------------------------
    void noseVisiblefunc();
    void Stopparticle();
    void PutSound();
    void Tap_Sound();
    // Locks the whole dispatch now and unlocks it after t.
    void lockFor(float t) { Touch_Method(t); }

    // ---- the nose popup -------------------------------------------------------------
    void Leftnose();
    void openPopup(int side);
    // Closed by its close button (with the tap sound) or, once it has opened,
    // the back key.
    void closePopup(bool tapSound);
    void laserMoved();
    void finishPopup();

    // ---- tools ------------------------------------------------------------------------
    // Where tool n rests on the bar (points).
    static ww::Vec2 toolHome(int n);
    void checkUpMoved();
    void sprayMoved();
    bool laserOnPatch();
    bool trimmerMoved();
    bool tweezersMoved();
    void dropperMoved();
    void cottonBudMoved();
    void hideHints();
    void showHint(int k, ww::Vec2 p, float rotation, int direction);
    void showInjuryHint(int injury);
    void instructionLine(int n);
    void tick(int n);

    // ---- objects ----------------------------------------------------------------------
    ww::Sprite* background = nullptr;
    ww::Sprite* kittenShadow = nullptr;
    ww::Sprite* nose = nullptr;
    ww::Sprite* standL = nullptr;
    ww::Sprite* standR = nullptr;
    ww::Sprite* germ = nullptr;  // the wandering germ
    std::array<ww::Sprite*, 2> bubbles{};
    ww::Sprite* leftHair = nullptr;
    ww::Sprite* rightHair = nullptr;
    std::array<ww::Sprite*, 3> patches{};                  // 1 left, 2 right
    std::array<ww::Sprite*, kInjuryCount + 1> injuries{};  // 1 to 4
    ww::Node* mist1 = nullptr;
    ww::Node* mist2 = nullptr;
    ww::Node* clippings = nullptr;
    // The bar along the bottom: seven tools with their outlines, a few at a
    // time. Page 0 holds the check-up light alone; after the check-up the
    // bar moves between page 1 (spray, laser, dropper) and page 2 (cotton
    // bud, trimmer, tweezers). Its pictures sit straight on the layer: a
    // carried tool passes in front of the nose, the plate and the germs.
    ToolPanel toolPanel{*this};
    ww::Sprite* tweezersGerm = nullptr;  // the germ held by the tweezers
    ww::Sprite* dimmer = nullptr;
    ww::Layer* popup = nullptr;
    ww::Sprite* closeButton = nullptr;
    ww::Sprite* bigNose = nullptr;
    std::array<ww::Sprite*, kSpotCount + 1> spots{};  // 1 to 4
    ww::Sprite* laserInHand = nullptr;
    ww::Sprite* beam = nullptr;
    ww::Sprite* budInHand = nullptr;
    ww::Sprite* plate = nullptr;
    ww::Sprite* drop1 = nullptr;
    ww::Sprite* drop2 = nullptr;
    ww::Sprite* dropFrame = nullptr;
    ww::Sprite* laserProbe = nullptr;
    ww::Sprite* germCarrier = nullptr;  // opacity 254 once delivered
    ww::Node* openingBurst = nullptr;

    ww::Sprite* tool(int n) const { return toolPanel.tools[n].icon; }
    // The pointing hand's step (View4_Cat_hand.cpp).
    std::optional<HandStep> nextStep() const override;
    ww::Sprite* shadow(int n) const { return toolPanel.tools[n].outline; }

    // ---- state ------------------------------------------------------------------------
    std::array<int, kToolCount + 1> stepDone{};  // 1 to 7
    int toolInHand = 0;
    bool laserFiring = false;
    int popupSide = 0;  // the side whose patch is in the popup
    int leftPatchOpened = 0;
    int rightPatchOpened = 0;
    std::array<int, kSpotCount + 1> spotHit{};
    int dropsGiven = 0;
    std::array<int, kInjuryCount + 1> injuryState{};  // 0, 1 dirt on the bud, 2 on the plate
    bool budLoaded = false;
    int budInjury = 0;
    int leftTrims = 0;
    int rightTrims = 0;
    bool trimming = false;
    bool plateOut = false;
    std::array<int, kToolCount + 1> firstTime{};
    unsigned laserNoise = 0;
    unsigned trimmerNoise = 0;

protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    // On a tall screen the background and the bar still fill the screen;
    // the opening burst over everything.
    void sceneBuilt() override;
    // Four seconds into the ending: the whole kitten, without the stands.
    void endingShown() override;

private:
    void buildFace();
    void buildBar();
    void buildPlayObjects();
    void stopLaserNoise();
    // ---- each tool's rules (taken, carried, let go), in _tools.cpp ---------------------
    void giveToolsTheirRules();
    void checkUpRules(ToolPanel::Tool& tool);
    void sprayRules(ToolPanel::Tool& tool);
    void laserRules(ToolPanel::Tool& tool);
    void dropperRules(ToolPanel::Tool& tool);
    void cottonBudRules(ToolPanel::Tool& tool);
    void trimmerRules(ToolPanel::Tool& tool);
    void tweezersRules(ToolPanel::Tool& tool);
    void takeTool(int n);
    void carryBelow(ww::Sprite* t);
    void notTrimming();
    void letGo();
    void goHome(int n, bool atOnce);
};
