#pragma once
// Base of scene transitions. It holds the incoming and the outgoing scene
// and the duration; subclasses run their actions from onEnter and call
// hideOutShowIn() and finish() from them. Touch and key dispatch is off
// from the moment the transition starts until it has finished.
#include "engine/scene/scene.h"

namespace ww {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* inScene);
    TransitionScene();
    ~TransitionScene() override;
    virtual bool initWithDuration(float duration, Scene* inScene);
    const char* typeName() const override { return "TransitionScene"; }

    // The outgoing scene hides, the incoming one shows.
    void hideOutShowIn();
    // Makes the incoming scene the running one (at the director's next
    // scene-change step); the outgoing scene exits and dispatch comes back.
    void finish();

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    void setInSceneOnTop(bool onTop) { _isInSceneOnTop = onTop; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws both scenes, the outgoing one first unless the incoming one is
    // set below it; the transition's own children are drawn over them.
    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    float _duration = 0;
    bool _isInSceneOnTop = true;
    bool _finishing = false;
};

}  // namespace ww
