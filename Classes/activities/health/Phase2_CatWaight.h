#pragma once
// The health check: the kitten stands in a clinic room and the child examines
// her six times, in any order, with the tools of a two-page side panel:
//   1 height board       put it up, lift her onto it, stop the sliding marker
//                        on the line
//   2 weighing machine   put it up, lift her onto it; the weight card shows
//   3 thermometer        hold its tip at her mouth while the card counts up
//   4 stethoscope        hold it on her chest for the whole heartbeat card
//   5 eye drops          open each eye's close-up and drop into it
//   6 x-ray viewer       sweep it over her body; her bones show through it
// Each examination ticks its checklist line and praises; all six end on the
// map. Scene building, paging and the ending: _setup.cpp; touches: _tools.cpp;
// results, eye close-ups and the x-ray see-through: _exams.cpp.
#include <array>
#include <string>

#include "activities/ActivityFrame.h"
#include "activities/ToolPanel.h"

namespace ww {
class Label;
class Layer;
class RenderTarget;
class Scene;
class Sprite;
}  // namespace ww

class Phase2_CatWaight : public ActivityFrame {
public:
    static constexpr const char* kClassName = "Phase2_CatWaight";
    static constexpr int kToolCount = 6;
    static constexpr int kXrayGoal = 50;
    static constexpr const char* kXrayMeter = "x-ray";  // its sweep's meter
    // Under the clinic's sign, which the top place would cut.
    static inline const ww::Vec2 kXrayMeterAt{440, 904};
    enum Tool { HeightBoard = 1, WeighingMachine, Thermometer, Stethoscope, EyeDrops, Xray };
    enum Eye { RightEye, LeftEye };

    // The clinic's frame values.
    static Settings settings();
    static ww::Scene* createScene();
    static Phase2_CatWaight* create();

    Phase2_CatWaight();
    bool buildScene() override;
    bool allTasksDone() const override;
    // Praise by the clinic's rule.
    void AppreciationVocal() { praise(); }

    // Tool i's place on the panel.
    static ww::Vec2 toolHome(int i);
    // ---- the examinations' own rules ------------------------------------------------
    // A stop of the height marker counts while its middle is on the stop line
    // (442): within 12 of it, or 30 in the parents' gentle mode.
    static bool isGoodHeightStop(float markerY, bool gentle = false) {
        return gentle ? markerY >= 412 && markerY <= 472 : markerY >= 430 && markerY <= 450;
    }
    // The viewer counts a move over the kitten's body.
    static bool xrayCounts(float viewerX) { return viewerX >= 500; }
    // The mouth spot the thermometer's tip must reach.
    static ww::Rect thermometerSpot() { return ww::Rect(440, 410, 15, 15); }

    // ---- panel --------------------------------------------------------------------------
    int toolInHand() const { return toolPanel.toolInHand(); }
    int page() const { return toolPanel.pager.page; }
    // The pointing hand's step and its wait (Phase2_CatWaight_hand.cpp).
    std::optional<HandStep> nextStep() const override;
    float handDelay() const override;
    ww::Sprite* panelTool(int i) const { return toolPanel.tools[i].icon; }
    // ---- callbacks of the scene -----------------------------------------------------------
    void ThermometerPopup();
    void HBPopUP();
    void temperatureResult();
    void heartbeatResult();
    void FirstToolCurrPos();
    void CatMoveCuurentPos();
    void CatHeightRandomAnimation();
    void SFXSTop() { noiseThrottle = false; }
    void clear_texture();
    void draw_taxture();
    void closeEyePopup();
    void finishXray();
    // ---- pieces of the rules -------------------------------------------------------------
    // A throttled noise: plays only while the throttle is clear, then keeps it
    // shut for `hold` seconds. Returns the effect id (0 when throttled).
    unsigned playThrottled(const char* file, float hold);
    // An instruction line: always the first time, then by chance.
    void introVocal(int i);
    void showHint(int k, ww::Vec2 p, float rotation, int direction);
    void hideArrow(int k);
    // The board or the machine goes away and the kitten back to the floor.
    void sendBoardAway();
    void sendMachineAway();
    void boardAway();
    void machineAway();
    void resetKitten();
    // An eye's close-up is the clinic's popup: the back key leaves even so.
    void openEyePopup(int eye);
    bool eyePopupOpen(int eye) const { return isPopupOpen(eyePopups[eye]); }
    void stopXrayDrawing();
    // The kitten's box in the layer (her visible attachments).
    ww::Rect kittenBox() const;
    bool touchOnKitten() const;

    // ---- objects (positions in the layer's design units) ----------------------------------
    ww::Sprite* background = nullptr;
    ww::Sprite* probe = nullptr;
    ww::Sprite* heightBoard = nullptr;
    ww::Sprite* heightMarker = nullptr;
    ww::Sprite* stopLine = nullptr;
    ww::Sprite* weighingMachine = nullptr;
    // The side panel: tools 1 to 3 and 4 to 6 on two pages. What the hand
    // carries: 1 board, 2 machine, 3 thermometer, 4 stethoscope, 6 viewer;
    // the eye drops carry their panel tool itself.
    ToolPanel toolPanel{*this};
    ww::Sprite* stopButton = nullptr;
    ww::Sprite* weightCard = nullptr;
    ww::Label* weightText = nullptr;
    ww::Sprite* heightCard = nullptr;
    ww::Label* heightText = nullptr;
    ww::Sprite* xrayPicture = nullptr;
    ww::Sprite* kittenShadow = nullptr;
    ww::Sprite* hangingMeat = nullptr;
    ww::Sprite* heartbeatCard = nullptr;
    ww::Sprite* heartbeatPicture = nullptr;
    ww::Sprite* temperatureCard = nullptr;
    ww::Sprite* temperaturePicture = nullptr;
    std::array<ww::Layer*, 2> eyePopups{};  // RightEye, LeftEye; scale 0 while closed
    std::array<ww::Sprite*, 2> redParts{};
    std::array<ww::Sprite*, 2> droppers{};  // tag 1 while held
    std::array<ww::Sprite*, 2> drops{};
    ww::Sprite* xrayFrame = nullptr;
    ww::RenderTarget* xrayCopy = nullptr;

    // ---- state -----------------------------------------------------------------------------
    std::array<bool, kToolCount + 1> done{};  // 1 to 6; set once, never cleared
    std::array<bool, 2> eyeTreated{};
    // A drop landed since this close-up opened: it closes once per opening.
    std::array<bool, 2> dropLanded{};
    bool kittenLiftable = false;
    bool cardShowing = false;
    bool noiseThrottle = false;
    bool xrayDrawing = false;
    int xrayProgress = 0;
    std::array<bool, kToolCount + 1> firstVocal{};
    std::array<bool, 2> firstDropVocal{};
    unsigned xrayNoise = 0;
    float savedSceneScale = 1.0f;

protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    // The checklist icon steps aside while an eye close-up covers the room.
    void everyFrame(float dt) override;

private:
    void Create_PlayArea();
    void CreateSidePanel();
    void buildEyePopup(int eye);
    void buildXray();
    void touchBeganOnPopup();
    bool moveDropper(int eye);
    void moveKitten();
    void releaseKitten();
    // ---- each tool's rules (picked, carried, let go), in _tools.cpp --------------------
    void giveToolsTheirRules();
    void boardOrMachineRules(int i);
    void thermometerRules(ToolPanel::Tool& tool);
    void stethoscopeRules(ToolPanel::Tool& tool);
    void eyeDropsRules(ToolPanel::Tool& tool);
    void xrayRules(ToolPanel::Tool& tool);
    void carryHand(int i, ww::Vec2 offset);
    // What every tool shares: let go, back on the panel; a finished one's
    // hand parked and its icon back; an examination done (praise, its line).
    void toolBack(int i);
    void handBack(int i);
    void examDone(int i);
    // The thermometer and the stethoscope put away, let go or finished.
    void putThermometerAway();
    void putStethoscopeAway();
    void tapStopButton();
    void liftKitten();
    void boardOrMachineSetUp(int i);
    void tick(int item);
};
