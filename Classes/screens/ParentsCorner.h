#pragma once
// The parents' corner: the grown-ups' settings, over the home screen. It is
// reached through the gate in the home screen's top-right corner (a hold of
// a few seconds, see ParentGate) and holds:
//
// - a level for the music and one for the voice lines and sounds together
//   (the home screen's two switches keep working on top of them);
// - when the captions and the pointing hand show: with the vocal switch,
//   always or never;
// - a gentle mode for the youngest (wider timing windows);
// - the play-time reminder: off, 15, 30 or 45 minutes, with a look at what
//   the child will see;
// - where the photos are kept, and that nothing leaves the device.
//
// Every change is kept at once (ParentSettings); the tick or the back key
// closes it. While it is open the home screen behind it takes no touch and no
// key, and the play-time reminder waits.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "shell/ParentSettings.h"

class ParentGate;

namespace ww {
class Label;
class ProgressBar;
class Scene;
class Sprite;
class Touch;
}  // namespace ww

class ParentsCorner : public ww::Layer {
public:
    static ParentsCorner* create();
    bool init() override;
    std::string className() const override { return "ParentsCorner"; }
    void onEnter() override;
    void onExit() override;

    // Puts the gate in the top-right corner of a home screen's scene, beside
    // the screen rather than in it (so it is not in the picture the screen
    // shares); its full hold opens the corner there.
    static ParentGate* attachGate(ww::Scene* homeScene);
    // The gate's middle, in pixels of a tall phone's screen from its top-left.
    static constexpr float kGateX = 716, kGateFromTop = 52;
    // It shows once the title board has flown past its corner into place.
    static constexpr float kGateShownAfter = 1.5f;

    // A corner on that scene, unless one is open there already.
    static ParentsCorner* openOn(ww::Node* scene);
    void close();

    // ---- for tests and tools --------------------------------------------------------------
    enum class Row { Captions, Hand, Gentle, PlayTime };
    enum class Level { Music, Voice };
    ww::Sprite* choice(Row row, int index) const;
    int chosen(Row row) const;  // the index shown as chosen
    ww::Sprite* minus(Level level) const { return _levels[int(level)].minus; }
    ww::Sprite* plus(Level level) const { return _levels[int(level)].plus; }
    ww::ProgressBar* levelFill(Level level) const { return _levels[int(level)].fill; }
    ww::Sprite* closeButton() const { return _close; }
    ww::Sprite* showMeButton() const { return _showMe; }
    ww::Label* photosText() const { return _photos; }
    // What the corner says about the photos, from the host's folders.
    static std::string photosSentence();
    static constexpr const char* kPrivacySentence =
        "Nothing leaves this device: the game has no account and sends nothing anywhere. A photo "
        "goes elsewhere only when you share it or save it yourself.";

private:
    struct LevelRow {
        ww::Sprite* minus = nullptr;
        ww::Sprite* plus = nullptr;
        ww::ProgressBar* fill = nullptr;
        ww::Label* value = nullptr;
    };
    struct ChoiceRow {
        std::vector<ww::Sprite*> buttons;
        bool wide = false;
    };
    struct Control {
        ww::Node* node;
        std::function<void()> act;
    };

    ww::Label* heading(const std::string& text, float fromTop);
    void buildLevel(Level level, const char* title, float fromTop);
    // The buttons' middles `below` under the heading's.
    void buildChoices(Row row, const char* title, float fromTop,
                      const std::vector<std::string>& names, bool wide, float below = 56);
    void showLevel(Level level);
    void showChoice(Row row, int index);
    void changeLevel(Level level, int by);
    void choose(Row row, int index);
    Control* controlAt(ww::Vec2 p);

    bool touchBegan(ww::Touch* touch);
    void touchEnded(ww::Touch* touch);

    LevelRow _levels[2];
    ChoiceRow _rows[4];
    std::vector<Control> _controls;
    Control* _pressed = nullptr;
    ww::Sprite* _close = nullptr;
    ww::Sprite* _showMe = nullptr;
    ww::Label* _photos = nullptr;
    bool _closing = false;
};
