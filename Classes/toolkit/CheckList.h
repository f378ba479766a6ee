#pragma once
// The tool checklist of the bath, health check, feeding and nose care: a
// clipboard icon that opens a popup listing the activity's tools, with a
// tick beside each task already done. Ticks set while the popup is closed
// pop in one after another the next time it opens.
#include <array>
#include <string>

#include "engine/base/types.h"
#include "engine/scene/layer.h"

namespace ww {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
class Event;
}  // namespace ww

class CheckList : public ww::Layer {
public:
    // Tag of the checklist layer while its popup is open, and after closing.
    static constexpr int kOpenTag = 333;
    static constexpr int kClosedTag = 1;
    // Only seven places exist on the clipboard sheet.
    static constexpr int kMaxItems = 7;

    static CheckList* create();
    bool init() override;
    std::string className() const override { return "CheckList"; }

    // Builds the closed popup with n items and the icon at iconPosition.
    void createCheckListPopup(int n, ww::Vec2 iconPosition);
    void openCheckListPopup();
    void closeCheckListPopup();
    // Marks task n (1-based) done.
    void setTickMarkOnTool(int n);
    // Shows another picture for item i (0-based).
    void changeItem(int i, const std::string& file);
    // A sound effect, once.
    void playSFX(const std::string& file);

    // Input lock shared with the activity: dispatch off, back on after t.
    void Touch_Method(float t);
    void Touch_Enable();
    void Touch_Disable();

    bool onTouchBegan(ww::Touch* touch, ww::Event* event);
    void onTouchMoved(ww::Touch* touch, ww::Event* event);
    void onTouchEnded(ww::Touch* touch, ww::Event* event);

    // Open for the back key: the popup background is not at scale 0.
    bool isPopupOpen() const;

    ww::Vec2 lastTouchPoint;
    float openCounter = 0;
    ww::Sprite* popupBackground = nullptr;
    ww::Sprite* panel = nullptr;
    ww::Sprite* closeButton = nullptr;
    ww::Sprite* icon = nullptr;
    int itemCount = 0;
    std::array<ww::Sprite*, 10> toolImages{};
    std::array<ww::Sprite*, 10> checkBoxes{};
    std::array<ww::Sprite*, 10> ticks{};
    ww::EventListenerTouchOneByOne* touchListener = nullptr;
};
