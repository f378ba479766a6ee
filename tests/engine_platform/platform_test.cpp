// The headless loop's clock and the window loop's event translation.
#include "engine/platform/application.h"
#include "engine/platform/headless.h"
#include "engine/render/renderer.h"
#include "engine_fixture.h"

namespace ww::test {
namespace {

// Drives the engine through its two loops and checks what reaches the game. The headless tests
// open the loop, launch a delegate, step frames if needed, then reset the director before closing.
// The window test feeds hand-built SDL events to Application::handleEvent and compares the
// callbacks, logged as short words in a string, with the expected sequence.
class PlatformLoop : public EngineTest {};

class Game : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Scene* s = Scene::create();
        // The callback captures this, so the delegate must outlive the scene it starts. The tests
        // reset the director while the delegate still exists.
        s->schedule([this](float dt) { time += dt; }, "clock");
        Director::getInstance()->runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override { log += "bg "; }
    void applicationWillEnterForeground() override { log += "fg "; }
    double time = 0;
    std::string log;
};

TEST_F(PlatformLoop, HeadlessFramesAreExactlyOneSixtiethOfASecond) {
    HeadlessLoop loop;
    bool drawing = loop.open();
    Game game;
    ASSERT_TRUE(loop.launch(game));
    loop.stepFrames(60);
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    EXPECT_NEAR(director()->gameTime(), 1.0, 1e-5);
    // advance() takes seconds: 0.5 s is 30 more frames, giving 90 in all and 90 / 60 = 1.5 s on
    // the game's own clock.
    loop.advance(0.5);
    EXPECT_EQ(director()->getTotalFrames(), 90u);
    EXPECT_NEAR(game.time, 1.5, 1e-4);
    // open() may report that nothing can be drawn; the clock checks hold either way, so only the
    // renderer check depends on it.
    if (drawing) {
        EXPECT_NE(Renderer::current(), nullptr);
    }
    director()->reset();
    loop.close();
    EXPECT_EQ(Renderer::current(), nullptr);
}

// The drawing surface is the delegate's to choose, and it is asked before
// the window opens, so before the launch.
TEST_F(PlatformLoop, HeadlessLoopAsksTheDelegateForItsSurfaceBeforeTheWindow) {
    class Asking : public Game {
    public:
        SurfaceAttributes surfaceAttributes() const override {
            log += "surface ";
            return {8, 8, 8, 8, 24, 8};
        }
        bool applicationDidFinishLaunching() override {
            log += "launch ";
            return Game::applicationDidFinishLaunching();
        }
        // Mutable because surfaceAttributes() is const yet must record its call. It hides
        // Game::log, so background and foreground words would not land here.
        mutable std::string log;
    } game;
    HeadlessLoop loop;
    const bool drawing = loop.open(game);
    ASSERT_TRUE(loop.launch(game));
    EXPECT_EQ(game.log, "surface launch ");
    if (drawing) {
        int depth = 0, stencil = 0;
        // These read the values of the current GL context, not the request, so they need a loop
        // that really draws.
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
        EXPECT_EQ(depth, 24);
        EXPECT_EQ(stencil, 8);
    }
    director()->reset();
    loop.close();
}

// SDL_Event is a union, so only the member matching the type may be filled. The motion's button
// state stays zero even during a drag, so the loop must remember the press itself for the later
// move to count.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window, from 0 to 1 with y downwards, unlike the mouse's
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

TEST_F(PlatformLoop, WindowEventsBecomeOneTouchTheBackKeyAndBackgroundCalls) {
    Game game;
    Application app(game);
    // Half the design size of 768 x 1024, so window points double and y flips: mouse (192, 0)
    // becomes (384, 1024), and finger (0.25, 1.0), which is pixel (96, 512), becomes (192, 0).
    director()->setFrameSize(384, 512);
    Scene* scene = runScene();
    std::string seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen += "b(" + std::to_string(int(t->getLocation().x)) + "," +
                std::to_string(int(t->getLocation().y)) + ") ";
        // Returning true claims the touch; otherwise its moves and end would not be reported to
        // this listener.
        return true;
    };
    l->onTouchMoved = [&](Touch*, Event*) { seen += "m "; };
    l->onTouchEnded = [&](Touch*, Event*) { seen += "e "; };
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode c, Event*) { seen += "key" + std::to_string(int(c)) + " "; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, scene);

    app.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5));           // no button: not a touch
    app.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 192, 0));     // top middle of the window
    app.handleEvent(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));  // a second touch is ignored
    app.handleEvent(mouse(SDL_MOUSEMOTION, 100, 100));
    app.handleEvent(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    frames(1);
    EXPECT_EQ(seen, "b(384,1024) m e ");
    seen.clear();
    // Accepted this time, because the mouse touch has ended and no other is in progress.
    app.handleEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 1.0f));
    app.handleEvent(finger(SDL_FINGERUP, 3, 0.25f, 1.0f));
    app.handleEvent(key(SDL_KEYDOWN, SDLK_ESCAPE));
    app.handleEvent(key(SDL_KEYUP, SDLK_ESCAPE));
    app.handleEvent(key(SDL_KEYUP, SDLK_AC_BACK));
    frames(1);
    // Escape and the Android back key arrive as the same key code. The key press leaves no mark,
    // since only releases are listened for.
    EXPECT_EQ(seen, "b(192,0) e key6 key6 ");

    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    app.handleEvent(bg);
    app.handleEvent(bg);  // once only
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    app.handleEvent(fg);
    SDL_Event min{};
    min.type = SDL_WINDOWEVENT;
    min.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // Minimising and restoring lead to the same two delegate calls as the mobile events, giving
    // the second "bg fg" pair.
    app.handleEvent(min);
    min.window.event = SDL_WINDOWEVENT_RESTORED;
    app.handleEvent(min);
    EXPECT_EQ(game.log, "bg fg bg fg ");
}

}  // namespace
}  // namespace ww::test
