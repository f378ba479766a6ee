#pragma once
// The activity map: a park seen from above with the seven activity
// vignettes, six small kittens idling among them, swaying trees, drifting
// clouds and a back button to the home screen.
#include <string>
#include <vector>

#include "activities/ActivityScenes.h"
#include "engine/base/types.h"
#include "toolkit/Screen.h"

namespace ww {
class ActionInterval;
class Layer;
class Sprite;
class SkeletonAnimation;
}  // namespace ww

class LevelScreen : public Screen {
public:
    static constexpr int kKittenCount = 6;
    static constexpr int kTreeCount = 22;

    static ww::Scene* createScene() { return makeLayerScene<LevelScreen>(); }
    static LevelScreen* create() { return ww::makeAutoreleased<LevelScreen>(); }

    LevelScreen() : Screen("LevelScreen") {}
    bool init() override;

    // The seven signboards sway.
    void BoardEffects();
    // Keeps every kitten's animation track fed (every frame).
    void PlayAnimations(float dt);
    // The hidden copies of the signboards that the finger is tested on.
    void HideBoard();
    void GenerateCloud();
    void DisableTouch();

    // The nodes, for the screen's own tests and tools.
    ww::Sprite* backButton() const { return _backButton; }
    ww::Sprite* signBoard(ActivityId id) const { return _vignettes[int(id)].sign; }
    ww::Sprite* hitCopy(ActivityId id) const { return _vignettes[int(id)].hit; }
    ww::SkeletonAnimation* kitten(int i) const { return _kittens[i]; }
    ww::Sprite* tree(int i) const { return _trees[i]; }

protected:
    bool touchBegan() override;
    // Straight to the home screen, listeners off.
    void backKey() override;

private:
    struct Vignette {
        ww::Layer* layer = nullptr;
        ww::Sprite* sign = nullptr;
        ww::Sprite* hit = nullptr;
    };
    void buildLayout();
    void buildVignette(ActivityId id);
    void openActivity(ActivityId id);
    void addListeners(bool backKeyOn);
    void removeListeners();
    // The four-step sway of a tree or a signboard.
    static ww::ActionInterval* swaySequence();

    ww::Sprite* _background = nullptr;
    ww::Sprite* _backButton = nullptr;
    ww::Sprite* _trees[kTreeCount] = {};
    ww::SkeletonAnimation* _kittens[kKittenCount] = {};
    bool _walker[kKittenCount] = {};
    Vignette _vignettes[kActivityCount];
    std::vector<std::string> idleAnimations{"Idle", "Idle", "Idle_EB"};
};
