#pragma once
// The menu button that an activity puts in its top-left corner: a tap takes
// the child back to the activity map. The owning activity adds the panel as
// a child, keeps the pointer and hands it its way out.
#include <functional>
#include <string>

#include "engine/base/types.h"
#include "engine/scene/layer.h"

namespace ww {
class Sprite;
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace ww

class SettingPanel : public ww::Layer {
public:
    // Tag of the owner's child that marks an open popup (the tool checklist).
    static constexpr int kPopupTag = 333;

    static SettingPanel* create();
    bool init() override;
    std::string className() const override { return "SettingPanel"; }

    // Out of sight while the child drags a tool; visibility only.
    void Hide_UI();
    void Show_UI();
    // To the activity map: the owner's way out, else straight there through
    // the round fade.
    void CallLevel();
    // The owner's way to the map; false when there is nowhere to go.
    void setWayOut(std::function<bool()> wayOut) { _wayOut = std::move(wayOut); }

    bool onTouchBegan(ww::Touch* touch, ww::Event* event);
    void onTouchMoved(ww::Touch* touch, ww::Event* event);
    void onTouchEnded(ww::Touch* touch, ww::Event* event);

    ww::Sprite* menuButton() const { return _menuButton; }
    ww::EventListenerTouchOneByOne* touchListener() const { return _touchListener; }

private:
    ww::Sprite* _menuButton = nullptr;
    ww::Vec2 _touchPoint;
    ww::EventListenerTouchOneByOne* _touchListener = nullptr;
    std::function<bool()> _wayOut;
};
