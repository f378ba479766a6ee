// Game-logic cost of the scene graph: a crowd of moving sprites per frame,
// and building and tearing down a scene.
#include <benchmark/benchmark.h>

#include "engine/scene/all.h"

namespace ww {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// 2,000 sprites, each repeating a sequence of moves and scales for ever:
// one frame of timers, actions, scene bookkeeping and pool drain (no drawing).
void BM_FrameWith2000MovingSprites(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::create();
        s->setPosition(float(i % 40) * 19, float(i / 40) * 20);
        layer->addChild(s, i % 7);
        float d1 = 0.3f + 0.001f * float(i % 100);
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(d1, Vec2(30, 0)), ScaleTo::create(d1, 1.2f),
                             EaseBackOut::create(MoveBy::create(d1, Vec2(-30, 0))),
                             ScaleTo::create(d1, 1.0f), nullptr)));
    }
    d->mainLoop(kFrame);
    for (auto _ : state) d->mainLoop(kFrame);
    state.counters["sprites"] = 2000;
    d->reset();
}
BENCHMARK(BM_FrameWith2000MovingSprites)->Unit(benchmark::kMicrosecond);

// Build a scene of 300 nodes (layers, sprites with actions and timers,
// listeners), run it for a frame, then replace it and let it go.
void BM_BuildAndTearDown300NodeScene(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->reset();
    d->runWithScene(Scene::create());
    for (auto _ : state) {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Node* group = nullptr;
        for (int i = 0; i < 298; ++i) {
            if (i % 10 == 0) {
                group = Node::create();
                layer->addChild(group, i % 3);
                continue;
            }
            Sprite* s = Sprite::create();
            s->setTag(i);
            s->setPosition(float(i), float(i));
            group->addChild(s);
            if (i % 4 == 0) s->runAction(RepeatForever::create(RotateBy::create(1, 10)));
            if (i % 9 == 0) s->scheduleOnce([](float) {}, 1.0f, "later");
        }
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return true; };
        d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
        d->replaceScene(scene);
        d->mainLoop(kFrame);  // the new scene enters, the old one leaves
    }
    d->reset();
}
BENCHMARK(BM_BuildAndTearDown300NodeScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ww
