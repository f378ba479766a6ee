#pragma once
// The dress-up: the kitten stands on a table and the child dresses her from a
// side panel of 36 outfit items, four categories (dresses, collars, hats,
// goggles) chosen with four tabs, three items a page. Tapping an item flies a
// copy onto the kitten, switches her outfit slots and she shows it off. An
// undress button takes everything off, a camera button takes a photo of her
// (shown in a frame and handed to the host's gallery) and a menu button leads
// back to the map. There is no end: the first time an item of every category
// has been put on, a celebration burst plays, once.
// Scene, panel, outfits and the kitten: Phase7_DressUp.cpp; the photo and its
// frame: Phase7_DressUp_photo.cpp.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/ActivityFrame.h"
#include "activities/Pager.h"

namespace ww {
class Layer;
class Scene;
class SkeletonAnimation;
class Sprite;
}  // namespace ww

class Phase7_DressUp : public ActivityFrame {
public:
    static constexpr const char* kClassName = "Phase7_DressUp";
    static constexpr int kCategoryCount = 4;  // 0 dress, 1 collar, 2 hat, 3 goggles
    static constexpr int kItemCount = 9;      // per category, three a page
    static constexpr int kPageCount = 3;
    enum Category { Dress, Collar, Hat, Goggles };

    // The photo frame's nodes, found again by tag; open while the close
    // button is a child of the layer.
    static constexpr int kDimmerTag = 98986;
    static constexpr int kPhotoTag = 98987;
    static constexpr int kFrameTag = 98988;
    static constexpr int kCloseTag = 98989;
    static constexpr const char* kPhotoFile = "MyImage.png";

    static Settings settings();
    static ww::Scene* createScene() { return makeLayerScene<Phase7_DressUp>(); }
    static Phase7_DressUp* create() { return ww::makeAutoreleased<Phase7_DressUp>(); }

    Phase7_DressUp() : ActivityFrame(settings()) {}
    ~Phase7_DressUp() override;
    bool buildScene() override;
    std::string openingLine() override;

    // Where item i (0..8) sits on the panel, and where an applied item of a
    // category flies to (design points).
    static ww::Vec2 itemPosition(int i);
    static ww::Vec2 dropPoint(int category);
    // The kitten's slots that item i of a category shows.
    static std::vector<std::string> outfitSlots(int category, int i);
    // The kitten sound for an animation name: the longest key it contains,
    // or nullptr.
    static const char* kittenSoundFor(const std::string& animation);

    void Create_PlayArea();
    void Hide_Show_Slot(int item);
    static void HideAllSlot(ww::SkeletonAnimation* skeleton);
    void IdleAnimationPlay();
    // Praise about every second applied item, never twice within 7 s.
    void Appreciation_Vocal() { praise(); }
    void Tap_Sound();
    int page() const;
    // The pointing hand's step (Phase7_DressUp_hand.cpp).
    std::optional<HandStep> nextStep() const override;

    // ---- the photo ------------------------------------------------------------------
    // The room as the child sees it, without the controls, on its way to
    // "MyImage.png"; the frame opens 0.5 s later.
    void takePhoto();
    // Opens the frame with the photo, once it is saved, and hands it to the
    // gallery 1.5 s later; a photo that could not be saved opens an empty
    // frame and goes nowhere. The frame is the room's popup, open while its
    // close button is there.
    void ShowFrame();
    bool isFrameOpen() const { return isPopupOpen(); }
    // The four frame nodes leave after 0.3 s; the popup is closed then.
    void closeFrame();
    // Leaving while a photo is being taken: the scene fades out without
    // opening its frame or praising on the way.
    void cancelPendingFrame();

    // ---- objects (positions in the layer's design units) -------------------------------
    ww::Sprite* background = nullptr;
    ww::Sprite* cameraButton = nullptr;
    ww::Sprite* undressButton = nullptr;
    ww::Sprite* menuButton = nullptr;
    ww::Sprite* table = nullptr;
    ww::Layer* panelGroup = nullptr;
    ww::Sprite* panel = nullptr;
    ww::Sprite* downButton = nullptr;  // its tag is the page, 0 to 2
    ww::Sprite* upButton = nullptr;
    // The category's three pages of three behind the up and down buttons.
    Pager pager{*this};
    std::array<ww::Sprite*, 3> itemFrames{};
    std::array<ww::Sprite*, kCategoryCount> tabs{};  // the selected one has opacity 254
    std::array<std::array<ww::Sprite*, kItemCount>, kCategoryCount> items{};
    ww::Sprite* shadow = nullptr;

    // ---- state ---------------------------------------------------------------------------
    int category = 0;
    int topOffset = 0;
    std::array<bool, kCategoryCount> categoryUsed{};
    bool celebrated = false;
    std::array<bool, kCategoryCount> tabVocalDone{};
    unsigned kittenSoundId = 0;  // the instruction and praise lines use currentVocal
    std::string lastAnimation;

protected:
    bool touchBegan() override;
    void touchEnded() override;
    // On the way out a photo being taken opens no frame during the fade.
    void leaving() override { cancelPendingFrame(); }
    // The kitten's idle life and her sounds, every frame.
    void everyFrame(float) override { IdleAnimationPlay(); }

private:
    // The rules of a touch began; false when the touch is refused.
    bool dressUpTouch();
    void selectTab(int c);
    // The pages of a category: three items each.
    std::vector<std::vector<ww::Node*>> pagesOf(int c) const;
    void applyItem(int i);
    // The burst, the first time every category has been put on.
    void celebrateOnce();

    // The photo from the click until its frame opens.
    struct PhotoInFlight;
    std::shared_ptr<PhotoInFlight> photoInFlight;
    // Draws the running scene into the photo and sends it to its file.
    void capturePhoto(ww::Scene* running);
};
