#pragma once
// The bath: a dirty kitten in a tub with two leaves in her fur, four dirt
// patches, ten stray tufts, germs in her coat and six long claws. Seven tools
// on a three-page side panel; each does one task, in any order:
//   1 tweezers    the two leaves onto the plate
//   2 comb        opens the germs close-up; tap the five germs
//   3 soap        lather the 41 bubble spots
//   4 shower      rinse the bubbles (and, after a full lathering, the dirt)
//   5 dryer       100 strokes of warm air
//   6 nail cutter opens a paw close-up; rub each of three claws 20 times, both paws
//   7 scissors    trim the ten tufts
// Scene building: _setup.cpp; tools: _tools.cpp; the germs and paw
// close-ups: _popups.cpp.
#include <array>
#include <string>

#include "activities/ActivityFrame.h"
#include "activities/ToolPanel.h"

namespace ww {
class Layer;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace ww

class Phase1_CatCleanView : public ActivityFrame {
public:
    static constexpr const char* kClassName = "Phase1_CatCleanView";
    static constexpr int kToolCount = 7;
    // Each tool's instruction, by tool number (0 is no tool): said when it is
    // first picked, and now and then after.
    static constexpr const char* kToolLines[kToolCount + 1] = {
        nullptr,
        "use the tweezer to remove those leaves.mp3",
        "time to brush the hair.mp3",
        "apply the soap.mp3",
        "time for a shower.mp3",
        "let's dry him up.mp3",
        "use a cutter to cut the nails.mp3",
        "use scissor to shape up the hair.mp3",
    };
    static constexpr int kTuftCount = 10;
    static constexpr int kBubbleCount = 41;
    static constexpr int kGermCount = 5;
    static constexpr int kClawCount = 3;
    static constexpr int kDryerGoal = 100;
    static constexpr int kClawGoal = 20;
    enum Tool { Tweezers = 1, Comb, Soap, Shower, Dryer, NailCutter, Scissors };
    enum Task {
        LeavesTask,
        GermsTask,
        SoapTask,
        ShowerTask,
        DryerTask,
        RightPawTask,
        LeftPawTask,
        HaircutTask,
        kTaskCount
    };
    enum Paw { RightPaw, LeftPaw };

    // The bath's frame values.
    static Settings settings();
    static ww::Scene* createScene();
    static Phase1_CatCleanView* create();

    Phase1_CatCleanView();
    bool buildScene() override;
    bool allTasksDone() const override;
    // The pointing hand's step (Phase1_CatCleanView_hand.cpp).
    std::optional<HandStep> nextStep() const override;
    // Praise by the bath's rule.
    void AppreciationVocal() { praise(); }

    // Tool i's place on the panel.
    static ww::Vec2 toolHome(int i);

    // ---- tools --------------------------------------------------------------------
    int toolInHand() const { return toolPanel.toolInHand(); }
    void SoapRandomAnimation();
    void ScessiorReset() { haircutBusy = false; }
    void NailSfxReset() { cutSoundBusy = false; }
    // Plays the cut sound unless it played less than 0.35 s ago.
    void playCutSound(const char* file);
    // ---- close-ups ----------------------------------------------------------------
    void openGermsPopup();
    // The germs close-up's share of a touch began.
    void germsPopupTouch();
    void closeGermsPopup();
    void openPawPopup(int paw);
    void closePawPopups();
    void cutClaws();
    void cutStroke(int paw, int j);
    bool pawDone(int paw) const;

    // ---- objects (positions in the layer's design units) ----------------------------
    ww::Sprite* background = nullptr;
    ww::Sprite* duck = nullptr;
    std::array<ww::Sprite*, kTuftCount + 1> tufts{};  // 1 to 10
    ww::Sprite* shadow = nullptr;
    std::array<ww::Sprite*, kBubbleCount + 1> bubbles{};  // 1 to 41
    ww::Sprite* showerProbe = nullptr;
    std::array<ww::Sprite*, 3> leafMarkers{};  // 1, 2
    ww::Node* showerSpray = nullptr;
    ww::Node* clawSparks = nullptr;
    ww::Sprite* toolProbe = nullptr;
    ww::Sprite* plate = nullptr;
    ww::Sprite* plateLeaf = nullptr;
    // The side panel: tools 1 to 7 on three pages, and in the hand.
    ToolPanel toolPanel{*this};
    ww::Node* dryerAir = nullptr;
    ww::Layer* germsPopup = nullptr;
    ww::Sprite* germsPicture = nullptr;
    ww::Sprite* germsClose = nullptr;
    std::array<ww::SkeletonAnimation*, kGermCount> germs{};
    std::array<ww::Sprite*, kGermCount> dieImages{};
    std::array<ww::Layer*, 2> pawPopups{};  // RightPaw, LeftPaw
    std::array<ww::Sprite*, 2> pawPictures{};
    std::array<std::array<ww::Sprite*, kClawCount + 1>, 2>
        claws{};  // [paw][1 to 3]; uncut at opacity 255
    std::array<std::array<ww::Sprite*, kClawCount + 1>, 2> cutClawImages{};

    // ---- state ----------------------------------------------------------------------
    std::array<bool, kToolCount + 1> firstVocal{};
    int heldLeaf = 0;
    bool holding = false;
    std::array<bool, 3> leafDelivered{};  // 1, 2
    int leavesDelivered = 0;
    int germsKilled = 0;
    int soapCount = 0;
    bool soapReactionStarted = false;
    int showerCount = 0;
    int dryerCount = 0;
    std::array<std::array<int, kClawCount + 1>, 2> clawCounters{};
    bool cutSoundBusy = false;
    bool haircutBusy = false;
    std::array<bool, kTaskCount> taskDone{};

protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;

private:
    void buildPlayArea();
    void buildPanel();
    // ---- each tool's rules (picked, carried, let go), in _tools.cpp --------------------
    void giveToolsTheirRules();
    void tweezersRules(ToolPanel::Tool& tool);
    void combRules(ToolPanel::Tool& tool);
    void soapRules(ToolPanel::Tool& tool);
    void showerRules(ToolPanel::Tool& tool);
    void dryerRules(ToolPanel::Tool& tool);
    void nailCutterRules(ToolPanel::Tool& tool);
    void scissorsRules(ToolPanel::Tool& tool);
    // What every tool does as it is picked: the hand to the finger (the
    // shower and the dryer below it) and its introduction line.
    void startTool(int i);
    // The hand follows the finger (the shower and the dryer only while the
    // finger is low enough: false, and nothing more happens) and the pause
    // panel goes out of sight.
    bool carryTool(int i);
    // A task done: her happy reaction, praise, the task, its checklist line
    // (0: none), a burst, and the tool back on the panel.
    void finishTask(int i, Task task, int item, ww::Vec2 burst, float burstDelay);
    // The held leaf laid on the plate.
    void deliverLeaf();
    void buildGermsPopup();
    void buildPawPopup(int paw);
    // The arrow of hint k shown for a tool, at half size while it is still to do.
    void showHint(int k, ww::Vec2 p, float rotation, int direction);
    void hideHint(int k);
    void tick(int item);
};
