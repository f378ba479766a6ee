#pragma once
// The title screen: the clinic with its animated title, the nurse and the
// kitten, the home music, and four controls: the play sign (to the activity
// map), the sound switch, the vocal switch and the share button.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/types.h"
#include "engine/render/texture.h"
#include "toolkit/Screen.h"

namespace ww {
class PictureSave;
class Sprite;
class SkeletonAnimation;
}  // namespace ww

class MainScreen : public Screen {
public:
    // The screen, with the parents' gate beside it.
    static ww::Scene* createScene();
    static MainScreen* create() { return ww::makeAutoreleased<MainScreen>(); }
    ~MainScreen() override;

    MainScreen() : Screen("MainScreen") {}
    bool init() override;

    // Starts reading, away from the frame, what this screen weighs most: the
    // kitten's and the nurse's skeletons and pages, the sky, the clinic and
    // the title board. The splash holds the pictures it returns, so they go
    // up to the graphics card during its frames, since this screen follows
    // it without a fade.
    static std::vector<ww::RefPtr<ww::Texture>> readAhead();

    // To the activity map through the round fade.
    void nevigate();
    // A cloud drifting right to left across the sky.
    void GenerateCloud();
    // A random fidget of the kitten, and of the nurse.
    void idel_animation();
    void idel_animation_girl();
    // Home music and the host's home popup and more-games button.
    void moreButtonManage();
    // The more-games button hides while a picture is shared and comes back.
    void shareMoreButtonManage();
    // Endless gentle wobble of a button.
    void buttonEffect(ww::Node* node);
    // Press-in pop of a tapped button.
    void buttonTapEffect(ww::Node* node);
    void Touch_Enable();
    void Touch_Disable();

    // The nodes, for the screen's own tests and tools.
    ww::Sprite* playSign() const { return _playSign; }
    ww::Sprite* playBoard() const { return _playBoard; }
    ww::Sprite* soundButton() const { return _soundButton; }
    ww::Sprite* vocalButton() const { return _vocalButton; }
    ww::Sprite* shareButton() const { return _shareButton; }
    ww::Sprite* titleBoard() const { return _titleBoard; }
    ww::SkeletonAnimation* nurse() const { return _nurse; }
    ww::SkeletonAnimation* kitten() const { return _kitten; }

    // Height by which the top-row controls are lifted on a tall screen.
    float topOffset = 130;

protected:
    bool touchBegan() override;
    // The host's own back key (its activity's getInstance); nothing else.
    void backKey() override;

private:
    void buildLayout();
    void startTimeline();
    // The screen without its controls, to "Image_Save.png"; the host's share
    // sheet follows once the file is whole.
    void shareScreen();
    void openShareSheet();

    ww::Sprite* _sky = nullptr;
    ww::Sprite* _clinic = nullptr;
    ww::Sprite* _dustbin = nullptr;
    ww::Sprite* _bottle = nullptr;
    ww::Sprite* _playBoard = nullptr;
    ww::Sprite* _playSign = nullptr;
    ww::Sprite* _soundButton = nullptr;
    ww::Sprite* _vocalButton = nullptr;
    ww::Sprite* _shareButton = nullptr;
    ww::Sprite* _titleBoard = nullptr;
    ww::Sprite* _titleLetters[13] = {};
    ww::Sprite* _kittenShadow = nullptr;
    ww::SkeletonAnimation* _nurse = nullptr;
    ww::SkeletonAnimation* _kitten = nullptr;
    std::shared_ptr<ww::PictureSave> _shareSave;  // until the share sheet opens
};
