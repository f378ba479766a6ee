#pragma once
// Frame animations: a list of sprite frames shown one after another, for the
// Animate action.
#include <string>
#include <vector>

#include "engine/scene/sprite.h"

namespace ww {

class Texture;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    AnimationFrame() = default;
    ~AnimationFrame() override;
    bool init(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    float getDelayUnits() const { return _delayUnits; }

private:
    SpriteFrame* _frame = nullptr;  // retained
    float _delayUnits = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame lasts `delayPerUnit` seconds; the whole list plays `loops` times.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0, unsigned loops = 1);
    Animation() = default;
    ~Animation() override;
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& fileName);
    void addSpriteFrameWithTexture(Texture* texture, const Rect& rect = Rect());

    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Put the sprite's original frame back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    float getTotalDelayUnits() const;
    // One pass over the frames, in seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
    Animation* clone() const;

private:
    std::vector<AnimationFrame*> _frames;  // retained
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace ww
