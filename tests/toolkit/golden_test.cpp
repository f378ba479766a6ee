// Pictures of the toolkit compared with stored goldens: the checklist popup
// open with two ticks, and the round fade just past its midpoint.
#include "golden.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "shell/Globals.h"
#include "toolkit/CheckList.h"
#include "toolkit/TransitionRoundFade.h"
#include "toolkit_fixture.h"

using namespace ww;

namespace {

Renderer* sharedRenderer() {
    static std::unique_ptr<Renderer> r = [] {
        auto made = Renderer::createOffscreen(768, 1024);
        if (made) made->setDesignSize(Size(768, 1024));
        return made;
    }();
    if (r) r->makeCurrent();
    return r.get();
}

// What the player sees now, as a 768 x 1024 picture.
SDL_Surface* screenshot() {
    RenderTarget* screen = RenderTarget::create(768, 1024);
    screen->beginWithClear(0, 0, 0, 1);
    Director::getInstance()->getRunningScene()->visit(*Renderer::current(),
                                                      AffineTransform::identity());
    screen->end();
    return screen->readPixels();
}

// A scene standing in for an activity: a warm backdrop with a few shapes.
Scene* backdropScene(Color4B colour, Color4B spot) {
    Scene* s = Scene::create();
    Layer* l = LayerColor::create(colour);
    s->addChild(l);
    for (int i = 0; i < 3; ++i) {
        Layer* block = LayerColor::create(spot, 160, 160);
        block->setPosition(80.0f + 230 * i, 120.0f + 300 * i);
        l->addChild(block);
    }
    return s;
}

}  // namespace

class ToolkitGolden : public wwtest::ToolkitTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        renderer = sharedRenderer();
        ToolkitTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no OpenGL renderer (SDL_VIDEODRIVER=offscreen?)";
    }
    Renderer* renderer = nullptr;
};

TEST_F(ToolkitGolden, CheckListOpenWithTwoTicks) {
    Scene* activity = backdropScene({250, 226, 190, 255}, {120, 190, 230, 255});
    director()->replaceScene(activity);
    step();
    Layer* main = static_cast<Layer*>(activity->getChildren()[0]);
    main->setScaleY(0.8f);  // the tall-screen squash of every activity
    whichLevel = 1;
    CheckList* list = CheckList::create();
    main->addChild(list, 2);
    list->createCheckListPopup(7, Vec2(708, 180));
    list->icon->setPosition(700, 700);
    list->setTickMarkOnTool(1);
    list->setTickMarkOnTool(4);
    advance(2.0);  // lock and sparkle over
    tap(list->icon->getParent()->convertToWorldSpace(list->icon->getPosition()));
    advance(1.5);
    ASSERT_EQ(list->ticks[0]->getOpacity(), 255);
    ASSERT_EQ(list->ticks[3]->getOpacity(), 255);

    SDL_Surface* shot = screenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "toolkit/checklist_open_two_ticks"));
    SDL_FreeSurface(shot);
}

// Just past the midpoint the hole has opened wide enough to show the new
// scene's backdrop and a block on it, so the picture checks both.
SDL_Surface* roundFadeJustPastItsMidpoint(Color4B incomingBackdrop) {
    auto* d = Director::getInstance();
    d->replaceScene(backdropScene({250, 226, 190, 255}, {230, 120, 150, 255}));
    d->mainLoop(1.0f / 60);
    Scene* incoming = backdropScene(incomingBackdrop, {90, 140, 220, 255});
    d->replaceScene(TransitionRoundFade::create(1.0f, incoming));
    for (int i = 0; i < 1 + 38; ++i) d->mainLoop(1.0f / 60);
    return incoming->isVisible() ? screenshot() : nullptr;
}

TEST_F(ToolkitGolden, RoundFadeAtItsMidpoint) {
    SDL_Surface* shot = roundFadeJustPastItsMidpoint({190, 230, 200, 255});
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(wwgolden::matchesGolden(shot, "toolkit/round_fade_midpoint"));
    SDL_FreeSurface(shot);
    // A slightly different backdrop behind the hole is caught.
    if (wwgolden::updatingGoldens()) return;
    SDL_Surface* other = roundFadeJustPastItsMidpoint({180, 230, 200, 255});
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(wwgolden::matchesGolden(other, "toolkit/round_fade_midpoint"));
    SDL_FreeSurface(other);
}
