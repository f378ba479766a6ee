// The dress-up photo: the camera button captures the room and the dressed
// kitten without the controls into "MyImage.png", the frame shows it over the
// scene and the host copies it into the gallery.
#include "activities/dressup/Phase7_DressUp.h"
#include "engine/actions/action_ease.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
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
}  // namespace

void Phase7_DressUp::takePhoto() {
    playSound("Other button.mp3");
    TapEffect(cameraButton);
    Touch_Method(1.0f);

    // The photo shows the room and the kitten, not the controls.
    std::vector<Node*> controls = {menuButton, undressButton, cameraButton, panelGroup};
    for (Sprite* tab : tabs) controls.push_back(tab);
    for (Sprite* item : items[category]) controls.push_back(item);
    for (Node* n : controls) n->setVisible(false);
    if (isIphone5 && kitten) kitten->setScaleX(-0.8f);

    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    const float sceneScaleY = running ? running->getScaleY() : 1.0f;
    if (running) running->setScaleY(1.0f);

    const Size win = director->getWinSize();
    RenderTarget* target = RenderTarget::create(int(win.width), int(win.height));
    Renderer* renderer = Renderer::current();
    const std::string path = FileUtils::shared().writablePath() + kPhotoFile;
    if (target && renderer && running) {
        target->setPosition(win.width / 2, win.height / 2);
        target->begin();
        running->visit(*renderer, AffineTransform::identity());
        target->end();
        renderer->flush();
        if (!target->saveToFile(kPhotoFile, false))
            log("Phase7_DressUp: could not save %s", path.c_str());
    } else {
        log("Phase7_DressUp: no photo without a renderer");
    }

    if (running) running->setScaleY(sceneScaleY);
    scheduleOnce([this](float) { ShowFrame(); }, 0.5f, kShowFrameKey);
    for (Node* n : controls) n->setVisible(true);
    if (isIphone5 && kitten) kitten->setScaleX(-1.0f);
    playSound("Camera Click.mp3");
}

void Phase7_DressUp::ShowFrame() {
    Appreciation_Vocal();
    const std::string path = FileUtils::shared().writablePath() + kPhotoFile;
    log("%s", path.c_str());
    // The photo file was just overwritten: read it afresh, not the last one.
    TextureCache::shared().removeAllTextures();
    TextureCache::shared().removeUnusedTextures();

    const Size win = Director::getInstance()->getWinSize();
    const Vec2 centre(win.width / 2, win.height / 2);
    Sprite* dimmer = createSprite(this, "PopUp_Bg.png", centre, 9);
    Sprite* photo = createSprite(this, path, centre, 10);
    Sprite* frame = createSprite(this, "Photoview_Frame.png", centre, 10);
    Sprite* close = createSprite(this, "Photoview_Popup_2.png", design(708, 950), 10);
    dimmer->setTag(kDimmerTag);
    photo->setTag(kPhotoTag);
    frame->setTag(kFrameTag);
    close->setTag(kCloseTag);
    for (Sprite* s : {photo, frame, close}) s->setScaleY(0);
    // The back key closes it once the close button has come in.
    popupOpened(close, [this] { closeFrame(); });

    // The whole-window picture shrinks to fit the frame.
    const Size fs = frame->getContentSize();
    photo->runAction(
        EaseBackOut::create(ScaleTo::create(0.5f, fs.width / win.width, fs.height / win.height)));
    frame->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f, 1.0f)));
    close->runAction(EaseBackOut::create(ScaleTo::create(1.0f, 1.0f, 1.0f)));

    scheduleOnce([](float) { demoClass::saveToGallry(kPhotoFile); }, 1.5f, kGalleryKey);
}

void Phase7_DressUp::cancelPendingFrame() {
    unschedule(kShowFrameKey);
}

void Phase7_DressUp::closeFrame() {
    for (int tag : {kDimmerTag, kPhotoTag, kFrameTag})
        if (Node* n = getChildByTag(tag))
            n->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create()));
    if (Node* close = getChildByTag(kCloseTag))
        close->runAction(Sequence::create(DelayTime::create(0.3f),
                                          CallFunc::create([this] { popupClosed(); }),
                                          RemoveSelf::create()));
}
