// The dress-up photo: the camera button captures the room and the dressed
// kitten without the controls into "MyImage.png", the frame shows it over the
// scene and the host copies it into the gallery.
//
// The photo keeps the proportions the child sees: the squashed layer stands
// taller on screen than the window's design height, so the picture is the
// window's width and as tall as the layer stands (768 x 1280 for the 0.8
// squash). It is written to its file off the game's thread; the frame shows
// the pixels in hand once the file is whole, and a photo that could not be
// saved is neither shown nor handed to the gallery.
#include <algorithm>
#include <cmath>

#include "activities/dressup/Phase7_DressUp.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/file_utils.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"
#include "toolkit/GameHelpers.h"
#include "toolkit/MyEffect.h"

using namespace ww;

namespace {
const char* const kShowFrameKey = "ShowFrame";
const char* const kGalleryKey = "saveToGallry";

const char* const kDimmerPicture = "PopUp_Bg.png";
const char* const kFramePicture = "Photoview_Frame.png";
const char* const kClosePicture = "Photoview_Popup_2.png";

// The frame picture's window, where the photo shows: its distance from the
// picture's edges, in the picture's points (the bottom band carries the
// frame's paws and stars).
constexpr float kWindowSide = 36, kWindowTop = 36, kWindowBottom = 60;

// The middle of the photo that fills the frame's window, and the scale it is
// shown at: one scale both ways, so the photo is not stretched, large enough
// that the window has no gaps; what overhangs the window is cut off.
struct Fit {
    Rect part;  // in the photo's pixels, from its top-left
    float scale;
};
Fit fitInWindow(Size photo, Size window) {
    const float scale = std::max(window.width / photo.width, window.height / photo.height);
    const float w = std::min(photo.width, window.width / scale);
    const float h = std::min(photo.height, window.height / scale);
    return {Rect((photo.width - w) / 2, (photo.height - h) / 2, w, h), scale};
}
}  // namespace

Phase7_DressUp::~Phase7_DressUp() {
    // A photo still on its way (the scene left before its frame opened) is
    // written all the same; what its write logged is said here.
    if (photoSave) photoSave->finish();
}

bool Phase7_DressUp::isFrameOpen() const {
    return getChildByTag(kCloseTag) != nullptr;
}

void Phase7_DressUp::takePhoto() {
    playSound("Other button.mp3");
    TapEffect(cameraButton);
    Touch_Method(1.0f);
    // The frame's pictures decode and go up to the graphics card while the
    // shutter clicks, not in the frame that opens it.
    framePictures.clear();
    for (const char* name : {kDimmerPicture, kFramePicture, kClosePicture})
        framePictures.emplace_back(TextureCache::shared().addImage(name));

    // The photo shows the room and the kitten, not the controls.
    std::vector<Node*> controls = {menuButton, undressButton, cameraButton, panelGroup};
    for (Sprite* tab : tabs) controls.push_back(tab);
    for (Sprite* item : items[category]) controls.push_back(item);
    for (Node* n : controls) n->setVisible(false);
    if (isIphone5 && kitten) kitten->setScaleX(-0.8f);

    Scene* running = Director::getInstance()->getRunningScene();
    const float sceneScaleY = running ? running->getScaleY() : 1.0f;
    if (running) running->setScaleY(1.0f);
    if (photoSave) photoSave->finish();  // the last one's outcome is said first
    photoSave = capturePhoto(running);
    if (running) running->setScaleY(sceneScaleY);

    scheduleOnce([this](float) { ShowFrame(); }, 0.5f, kShowFrameKey);
    for (Node* n : controls) n->setVisible(true);
    if (isIphone5 && kitten) kitten->setScaleX(-1.0f);
    playSound("Camera Click.mp3");
}

std::shared_ptr<PictureSave> Phase7_DressUp::capturePhoto(Scene* running) {
    const Size win = Director::getInstance()->getWinSize();
    const float squash = std::fabs(getScaleY()) > 0 ? std::fabs(getScaleY()) : 1.0f;
    RenderTarget* target =
        RenderTarget::create(int(std::lround(win.width)), int(std::lround(win.height / squash)));
    if (!target || !running || !target->capture({running})) {
        log("Phase7_DressUp: no photo without a renderer");
        return nullptr;
    }
    return target->saveToFileLater(kPhotoFile, false);
}

void Phase7_DressUp::ShowFrame() {
    Appreciation_Vocal();
    const std::string path = FileUtils::shared().writablePath() + kPhotoFile;
    log("%s", path.c_str());
    // The frame shows the photo that was saved, from the pixels in hand; a
    // photo whose file is not whole is not shown and not sent to the
    // gallery, and the file left there (the last photo, or anything else)
    // is never read instead.
    std::shared_ptr<PictureSave> save = std::move(photoSave);
    const bool saved = save && save->finish();
    Texture* picture = saved ? Texture::createFromSurface(save->pixels(), path) : nullptr;
    save.reset();
    if (!saved)
        log("Phase7_DressUp: the photo could not be saved; the frame opens without it and "
            "nothing goes to the gallery");

    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Sprite* dimmer = createSprite(this, kDimmerPicture, centre, 9);
    Sprite* photo =
        picture && !picture->isEmpty() ? Sprite::createWithTexture(picture) : Sprite::create();
    addChild(photo, 10);
    Sprite* frame = createSprite(this, kFramePicture, centre, 10);
    Sprite* close = createSprite(this, kClosePicture, design(708, 950), 10);
    framePictures.clear();  // the nodes hold them now
    dimmer->setTag(kDimmerTag);
    photo->setTag(kPhotoTag);
    frame->setTag(kFrameTag);
    close->setTag(kCloseTag);

    // The photo fills the frame's window, centred in it.
    const Size fs = frame->getContentSize();
    const Size window(fs.width - 2 * kWindowSide, fs.height - kWindowTop - kWindowBottom);
    photo->setPosition(centre + Vec2(0, (kWindowBottom - kWindowTop) / 2));
    float scale = 1;
    if (picture && !picture->isEmpty()) {
        const Fit fit = fitInWindow(picture->contentSize(), window);
        photo->setTextureRect(fit.part);
        scale = fit.scale;
    }
    // It opens with the frame: flat at first, then to its full height.
    photo->setScale(scale, 0);
    for (Sprite* s : {frame, close}) s->setScaleY(0);
    photo->runAction(EaseBackOut::create(ScaleTo::create(0.5f, scale, scale)));
    frame->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)));
    close->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f, 1.0f)));

    if (saved) scheduleOnce([](float) { demoClass::saveToGallry(kPhotoFile); }, 1.5f, kGalleryKey);
}

void Phase7_DressUp::cancelPendingFrame() {
    unschedule(kShowFrameKey);
}

void Phase7_DressUp::closeFrame() {
    for (int tag : {kDimmerTag, kPhotoTag, kFrameTag, kCloseTag})
        if (Node* n = getChildByTag(tag))
            n->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create()));
}
