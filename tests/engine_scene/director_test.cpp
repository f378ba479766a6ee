// The director: scene replacement, transitions, pause, sizes, the state
// dump and the reset between tests.
#include <SDL2/SDL_image.h>

#include "engine/render/texture_cache.h"
#include "engine_fixture.h"

namespace ww::test {
namespace {

// Steps the director frame by frame and compares what scenes, input, time and cached pictures look
// like before and after. Scenes append their life-cycle calls to a string owned by the test, so
// one string comparison checks both which calls came and in what order. A small timed transition
// stands between two scenes wherever the switch itself matters. The expected times count 60 frames
// to a second. Tests whose scenes write to a local string or capture local variables call reset
// before those go out of scope.
class TheDirector : public EngineTest {};

// A scene that writes its life-cycle calls to a shared log.
class LoggingScene : public Scene {
public:
    // The scene borrows the log and writes to it even from its destructor, so the string must
    // outlive the scene.
    static LoggingScene* create(const std::string& name, std::string* log) {
        auto* s = makeAutoreleased<LoggingScene>();
        s->_n = name;
        s->_log = log;
        return s;
    }
    ~LoggingScene() override {
        // The pointer is null until create has set it; the other callbacks have no such check and
        // need a log.
        if (_log) *_log += _n + ".delete ";
    }
    void onEnter() override {
        // The base call comes first here and in the callbacks below, so an entry means that step
        // of the base class has already returned.
        Scene::onEnter();
        *_log += _n + ".enter ";
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        *_log += _n + ".entered ";
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        *_log += _n + ".leaving ";
    }
    void onExit() override {
        Scene::onExit();
        *_log += _n + ".exit ";
    }
    void cleanup() override {
        Scene::cleanup();
        *_log += _n + ".cleanup ";
    }

private:
    std::string _n;
    std::string* _log = nullptr;
};

TEST_F(TheDirector, ReplaceSceneTakesEffectInTheNextFrame) {
    std::string log;
    director()->runWithScene(LoggingScene::create("a", &log));
    // No frame has run yet: the first scene enters at once, unlike a replacement.
    EXPECT_EQ(log, "a.enter a.entered ");
    Scene* a = director()->getRunningScene();
    frames(1);
    log.clear();
    Scene* b = LoggingScene::create("b", &log);
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(log, "");
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    // The old scene is left and cleaned up before the new one enters, but its memory goes last, so
    // the pointer a must not be used from here on.
    EXPECT_EQ(log, "a.leaving a.exit a.cleanup b.enter b.entered a.delete ");
    director()->reset();  // b goes while the log still exists
}

// The game's round fade, in miniature: half the time out, swap, half in.
class FadeTransition : public TransitionScene {
public:
    // Returns null when the base class refuses the arguments. The object is deleted directly in
    // that case because it has not been handed to the autorelease pool yet.
    static FadeTransition* create(float t, Scene* in) {
        auto* f = new FadeTransition();
        if (!f->initWithDuration(t, in)) {
            delete f;
            return nullptr;
        }
        f->autorelease();
        return f;
    }
    void onEnter() override {
        TransitionScene::onEnter();
        // With a duration of 1.0 the scenes swap at 0.5 s and finish runs at 1.0 s. The sequence
        // runs on the transition itself, which is also what the callbacks capture. The nullptr
        // ends the argument list.
        runAction(Sequence::create(
            DelayTime::create(_duration / 2), CallFunc::create([this] { hideOutShowIn(); }),
            DelayTime::create(_duration / 2), CallFunc::create([this] { finish(); }), nullptr));
    }
};

TEST_F(TheDirector, TransitionSwitchesDispatchOffUntilItHasFinished) {
    std::string log;
    auto* out = LoggingScene::create("out", &log);
    director()->runWithScene(out);
    int outTicks = 0;
    out->schedule([&](float) { ++outTicks; }, "tick");
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    int touches = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    auto* in = LoggingScene::create("in", &log);
    // A fixed priority ties the listener to no scene, so whether it hears a touch depends here on
    // the dispatcher alone.
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    log.clear();

    director()->replaceScene(FadeTransition::create(1.0f, in));
    // Already true before the next frame has put the transition on screen.
    EXPECT_TRUE(director()->isInTransition());
    frames(1);
    EXPECT_FALSE(dispatcher->isEnabled());
    // The incoming scene has entered, but its "entered" call waits until the transition has
    // finished.
    EXPECT_EQ(log, "out.leaving in.enter ");
    director()->queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
    // Together with the frame above this makes 31 frames, about 0.52 s, just past the swap at 0.5
    // s.
    frames(30);
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(out->isVisible());  // hidden at half time
    EXPECT_TRUE(in->isVisible());
    EXPECT_GT(outTicks, 20);  // the outgoing scene still runs meanwhile
    frames(30);               // finish() at 1.0 s, the switch in the same frame
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_TRUE(dispatcher->isEnabled());
    EXPECT_FALSE(director()->isInTransition());
    frames(1);
    // The outgoing scene exits before the incoming one is told that the transition is over, and is
    // cleaned up and deleted after that.
    EXPECT_EQ(log, "out.leaving in.enter out.exit in.entered out.cleanup out.delete ");
    director()->queueTouch(TouchPhase::Began, 0, Vec2(1, 1));
    frames(1);
    // One, not two: the touch queued during the transition was dropped, not held back until
    // dispatch came on again.
    EXPECT_EQ(touches, 1);
    director()->reset();
}

TEST_F(TheDirector, ASceneChangeDuringATransitionEndsBothOfItsScenes) {
    std::string log;
    director()->runWithScene(LoggingScene::create("out", &log));
    auto* in = LoggingScene::create("in", &log);
    RefPtr<Scene> keep(in);  // to look at it after the transition has let it go
    int inTicks = 0;
    in->schedule([&](float) { ++inTicks; }, "tick");
    director()->replaceScene(FadeTransition::create(1.0f, in));
    // About 0.17 s, well before the swap at 0.5 s, so the transition is still the running scene
    // and holds both others.
    frames(10);
    log.clear();
    Scene* other = LoggingScene::create("other", &log);
    director()->replaceScene(other);  // say, a timer of the outgoing scene
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), other);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_FALSE(in->isRunning());
    int ticks = inTicks;
    frames(5);
    // Leaving also stopped the scene's timer, although keep still holds the scene itself.
    EXPECT_EQ(inTicks, ticks);
    // Searching for parts leaves open which of the two scenes goes first; only exit directly
    // followed by cleanup is fixed for the incoming one.
    EXPECT_NE(log.find("in.exit in.cleanup"), std::string::npos) << log;
    EXPECT_NE(log.find("out.exit"), std::string::npos) << log;
    // The incoming scene outlives this call through keep. As log is declared before keep it is
    // destroyed after it, so the scene's last entry still has a string to go to.
    director()->reset();
}

TEST_F(TheDirector, PauseStopsGameTimeButFramesGoOn) {
    runScene();
    frames(30);
    director()->pause();
    frames(30);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_NEAR(director()->gameTime(), 0.5, 1e-6);
    // Paused frames count as frames, 30 + 30, while game time stays at 30 / 60 = 0.5 s.
    EXPECT_EQ(director()->getTotalFrames(), 60u);
    director()->resume();
    frames(30);
    // Resuming does not make up for the paused half second: 60 unpaused frames give 1.0 s.
    EXPECT_NEAR(director()->gameTime(), 1.0, 1e-6);
}

TEST_F(TheDirector, WindowPointsStretchToTheDesignSpaceOnEachAxis) {
    EXPECT_EQ(director()->getWinSize(), Size(768, 1024));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    director()->setFrameSize(1000, 500);  // not the design aspect: exact fit stretches
    struct {
        // Window y runs down and design y runs up. For the last case x is 500 * 768 / 1000 = 384
        // and y is 1024 - 125 * 1024 / 500 = 768.
        Vec2 window, design;
    } cases[] = {{{0, 0}, {0, 1024}}, {{1000, 500}, {768, 0}}, {{500, 125}, {384, 768}}};
    for (auto& c : cases) {
        EXPECT_TRUE(director()->convertToGL(c.window).fuzzyEquals(c.design, 1e-3f));
        EXPECT_TRUE(director()->convertToUI(c.design).fuzzyEquals(c.window, 1e-3f));
    }
}

TEST_F(TheDirector, DumpListsEveryNodeWithItsKeysInDrawOrder) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    ProgressBar* bar =
        ProgressBar::create(Sprite::createWithTexture(solidTexture(10, 10, "bar.png")));
    bar->setPercentage(40);
    bar->setPosition(100, 100);
    layer->addChild(bar, 2);
    Sprite* s = Sprite::create("missing picture.png");
    s->setTag(7);
    // Added second but with the lower z, so the dump must list it ahead of the bar.
    layer->addChild(s, -1);
    s->runAction(MoveBy::create(1, Vec2(1, 1)));

    nlohmann::json j = dumpNode(scene);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    // The list is exact, so a key added to or taken from the dump of a scene has to be changed
    // here too.
    EXPECT_EQ(keys, (std::vector<std::string>{"actions", "anchor", "box", "children", "class",
                                              "file", "gz", "opacity", "pos", "rotation", "scale",
                                              "size", "tag", "type", "visible", "z"}));
    EXPECT_EQ(j["type"], "Scene");
    EXPECT_EQ(j["anchor"], nlohmann::json::parse("[0.5, 0.5]"));
    const auto& l = j["children"][0];
    EXPECT_EQ(l["type"], "Layer");
    EXPECT_EQ(l["scale"], nlohmann::json::parse("[1, 0.8]"));
    // The layer shrinks about its centre: 1024 * 0.8 = 819.2 high, with half of the missing 204.8
    // below it, hence y 102.4.
    EXPECT_EQ(l["box"], nlohmann::json::parse("[0, 102.4, 768, 819.2]"));
    ASSERT_EQ(l["children"].size(), 2u);
    EXPECT_EQ(l["children"][0]["file"], "missing picture.png");  // z -1 first
    EXPECT_EQ(l["children"][0]["tag"], 7);
    EXPECT_EQ(l["children"][0]["actions"], 1);
    EXPECT_EQ(l["children"][1]["type"], "ProgressBar");
    EXPECT_EQ(l["children"][1]["percent"], 40);
    EXPECT_EQ(l["children"][1]["file"], "bar.png");
}

// PNG bytes of a small picture, for loading through the texture cache.
std::vector<uint8_t> pngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    // 64 KiB is the upper limit for the encoded picture; the stream cannot grow past this buffer.
    std::vector<uint8_t> out(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 keeps the stream open, since its position is read next.
    IMG_SavePNG_RW(s, rw, 0);
    // The write position after saving is the length of the PNG, so the unused rest of the buffer
    // is cut off.
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST_F(TheDirector, PicturesOfTheLeavingSceneStayCachedWithinTheBudgetOnceTheNextSceneSettles) {
    TextureCache& cache = TextureCache::shared();
    cache.removeAllTextures();
    const size_t before = cache.unusedBudget();
    const auto png = pngBytes(4, 4);
    // Every key gets the same bytes, so all pictures cost the same 64 bytes of pixels. The sprite
    // in the scene is what keeps a picture in use, and a key already cached gives back its
    // existing texture.
    auto sceneShowing = [&](const std::string& key) {
        Scene* s = Scene::create();
        s->addChild(
            Sprite::createWithTexture(cache.addImageFromMemory(key, png.data(), png.size())));
        return s;
    };
    director()->runWithScene(sceneShowing("old.png"));
    Texture* first = cache.getTextureForKey("old.png");
    frames(1);

    // Room for one idle picture: the leaving scene's stays for a revisit.
    cache.setUnusedBudget(4 * 4 * 4);
    director()->replaceScene(FadeTransition::create(0.5f, sceneShowing("new.png")));
    // The fade takes 30 frames; the other 10 let the next scene settle.
    frames(40);
    EXPECT_EQ(cache.getTextureForKey("old.png"), first);
    director()->replaceScene(FadeTransition::create(0.5f, sceneShowing("old.png")));
    frames(40);
    // The revisit found the same picture: nothing was decoded again.
    EXPECT_EQ(cache.getTextureForKey("old.png"), first);
    EXPECT_NE(cache.getTextureForKey("new.png"), nullptr);
    EXPECT_LE(cache.unusedBytes(), cache.unusedBudget());

    // No room for pixels: what only the leaving scene showed keeps only its
    // file's bytes once the next one settles (mid-transition both are on
    // screen); a picture held elsewhere keeps its pixels. No room for files'
    // bytes either: those pictures go.
    cache.setUnusedBudget(0);
    // This extra reference stands for a holder outside any scene and is given back by the release
    // further down.
    cache.addImageFromMemory("shared.png", png.data(), png.size())->retain();  // held elsewhere
    director()->replaceScene(FadeTransition::create(0.5f, sceneShowing("third.png")));
    // Only a third of the fade: the budget is already zero, but the outgoing scene still shows
    // this picture.
    frames(10);
    EXPECT_TRUE(cache.getTextureForKey("old.png")->keepsPixels());
    frames(30);
    for (const char* idle : {"old.png", "new.png"}) {
        ASSERT_NE(cache.getTextureForKey(idle), nullptr) << idle;
        EXPECT_FALSE(cache.getTextureForKey(idle)->keepsPixels()) << idle;
    }
    EXPECT_TRUE(cache.getTextureForKey("third.png")->keepsPixels());
    Texture* shared = cache.getTextureForKey("shared.png");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->keepsPixels());
    cache.setUnusedFileBudget(0);
    director()->replaceScene(FadeTransition::create(0.5f, sceneShowing("fourth.png")));
    frames(40);
    EXPECT_EQ(cache.getTextureForKey("old.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("new.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("shared.png"), shared);
    shared->release();
    // The cache is shared, so both budgets must be put back for whatever uses it next.
    cache.setUnusedBudget(before);
    cache.setUnusedFileBudget(TextureCache::kDefaultUnusedFileBudget);
    director()->reset();
    cache.removeAllTextures();
}

TEST_F(TheDirector, ResetLeavesNothingBehind) {
    Scene* s = runScene();
    s->schedule([](float) {}, "t");
    s->runAction(MoveBy::create(1, Vec2(1, 0)));
    auto* l = EventListenerKeyboard::create();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
    director()->getEventDispatcher()->setEnabled(false);
    director()->queueKey(KeyCode::BACK, true);
    director()->pause();
    frames(3);
    // Everything set up above, from timer and action to listener, disabled dispatcher and pause,
    // has to be undone by this one call.
    director()->reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(director()->pendingInputCount(), 0u);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 0u);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

// Entering and leaving both run top-down: a node, then its children in
// order. Each node notes whether its parent was still running when it left.
TEST_F(TheDirector, EnterAndExitRunParentFirstThenChildrenInOrder) {
    struct Noting : public Node {
        static Noting* create(std::string name, std::string* log) {
            auto* n = new Noting();
            n->name = std::move(name);
            n->log = log;
            n->autorelease();
            return n;
        }
        // The entry is written before the base call, which enters the children; the other way
        // round the parent would be logged after them.
        void onEnter() override {
            *log += name + ".enter ";
            Node::onEnter();
        }
        // The parent's state is read before the base call. For p the parent is the scene, still
        // running; for a and b it is p, which has stopped by then.
        void onExit() override {
            *log += name + ".exit" +
                    (getParent() && getParent()->isRunning() ? "(parent running) " : " ");
            Node::onExit();
        }
        std::string name;
        std::string* log = nullptr;
    };
    std::string log;
    Scene* s = runScene();
    Noting* parent = Noting::create("p", &log);
    parent->addChild(Noting::create("a", &log));
    parent->addChild(Noting::create("b", &log));
    // The children were added while p was not running, so nothing entered until this call brought
    // in the whole branch.
    s->addChild(parent);
    EXPECT_EQ(log, "p.enter a.enter b.enter ");
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, "p.exit(parent running) a.exit b.exit ")
        << "the parent stops before its children leave";
}

}  // namespace
}  // namespace ww::test
