#pragma once
// The feeding: the kitten sits in the kitchen and thinks of a food. The child
// drags that food from the side panel onto the plate spot, puts its four
// pieces onto their shadows in the matching popup, then carries the plate to
// the kitten's mouth. She eats it bite by bite and is happy when it was the
// food she wanted, sad (and still wanting it) when it was not. Three right
// foods and she is fed; the game goes back to the map.
// Scene, panel and kitten: _setup.cpp; the kitchen's touches, the plate and
// the meal: _meal.cpp; the matching popup: _popup.cpp.
#include <array>
#include <string>

#include "activities/ActivityFrame.h"
#include "activities/Pager.h"

namespace ww {
class Scene;
class Sprite;
}  // namespace ww

class Phase_3 : public ActivityFrame {
public:
    static constexpr const char* kClassName = "Phase_3";
    static constexpr int kFoodCount = 5;
    static constexpr int kPieceCount = 4;
    static constexpr int kPlateLayers = 6;
    static constexpr int kFeedingsToFinish = 3;
    static constexpr int kBusyTag = 10;  // the kitten plays a one-shot; the plate is carried
    static constexpr int kFreeTag = 1;

    // The kitchen's frame values.
    static Settings settings();
    static ww::Scene* createScene() { return makeLayerScene<Phase_3>(); }
    static Phase_3* create() { return ww::makeAutoreleased<Phase_3>(); }

    Phase_3() : ActivityFrame(settings()) {}
    bool buildScene() override;

    // Where things sit (the layer's design points).
    static ww::Vec2 plateSpot();
    static ww::Vec2 mouthPoint();
    // Where a side-panel food rests (the panel's own points), index 0..4.
    ww::Vec2 panelSlot(int index) const;
    // How many layers food f has on the plate (the burger has one more).
    static int layerCount(int food) { return food == 2 ? 6 : 5; }
    // The food the kitten is thinking of now.
    int requestedFood() const { return requestOrder[requestIndex]; }

    // ---- the kitchen ----------------------------------------------------------------
    static void shuffle(int* values, unsigned count);
    void shuffleRequests();
    void createPanel();
    void setCahrAnimation(const std::string& anim, const std::string& sound);
    // The kitten's next idle move, whenever she is free.
    void idel_animation();
    // The menu button's way to the map (target 1).
    void UINevigate(int target);
    void hideUI();
    void showUI();

    // ---- the meal -------------------------------------------------------------------
    void deliverPlate();
    void evaluateMeal();
    void completeFeeding();

    // ---- the matching popup (the kitchen's popup: isPopupOpen()) ---------------------
    void createPopup();
    void openPopup(int food);
    // Solved, or unsolved by its close button or the back key.
    void closePopup(bool solved);
    // Praise now and then when a piece goes into place.
    void aprVocal() { praise(); }

    ww::Sprite* plate() const { return plateGroup[0]; }
    // The pointing hand's step (Phase_3_hand.cpp).
    std::optional<HandStep> nextStep() const override;

    // ---- objects --------------------------------------------------------------------
    ww::Sprite* background = nullptr;
    ww::Sprite* bubble = nullptr;
    ww::Sprite* bubbleFood = nullptr;
    ww::Sprite* kittenShadow = nullptr;
    std::array<ww::Sprite*, kPlateLayers + 1> plateGroup{};  // 0 the plate, 1..6 its layers
    ww::Sprite* panel = nullptr;
    ww::Sprite* upButton = nullptr;
    ww::Sprite* downButton = nullptr;
    std::array<ww::Sprite*, kFoodCount> panelItems{};
    // Foods 1 to 3 and 4 and 5 behind the up and down buttons.
    Pager pager{*this};
    ww::Sprite* arrow = nullptr;
    ww::Sprite* menuButton = nullptr;
    ww::Sprite* popup = nullptr;
    ww::Sprite* popupBackground = nullptr;
    ww::Sprite* popupClose = nullptr;
    std::array<ww::Sprite*, kPieceCount> pieces{};
    std::array<ww::Sprite*, kPieceCount + 1> shadows{};  // 0..3 the shadows, 4 the base picture

    // ---- state ----------------------------------------------------------------------
    std::array<int, kFoodCount> requestOrder{};
    int requestIndex = 0;
    int selectedPanelItem = -1;
    int draggedPiece = -1;
    ww::Vec2 pieceHome;
    int popupFood = 0;
    int servedFood = 0;
    // A solved food is on the plate or being eaten: no panel food is taken
    // until she has judged it.
    bool mealPending = false;
    unsigned kittenSoundId = 0;
    float topOffset = 0;
    int touchLogCount = 0;

protected:
    bool touchBegan() override;
    void touchMoved() override;
    void touchEnded() override;
    // She is never idle for more than a frame.
    void everyFrame(float) override { idel_animation(); }

private:
    void buildKitchen();
    void plateTouchEnded();
    void panelTouchEnded();
    // The popup's share of the three touches (the touch in popup points).
    void popupTouchBegan();
    void popupTouchMoved();
    void popupTouchEnded();
    void placePiece(int i);
};
