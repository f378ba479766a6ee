/*
 * Builds the frame lists that an animation plays. Each sprite frame is wrapped in an
 * AnimationFrame with its own delay in units, and the Animation holds the seconds per unit and the
 * loop count. Both hold raw pointers, so each retains what it stores and releases it in its
 * destructor.
 */
#include "engine/scene/animation.h"

namespace ww {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return makeAutoreleased<AnimationFrame>(frame, delayUnits);
}

AnimationFrame::~AnimationFrame() {
    if (_frame) _frame->release();
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    _frame = frame;
    _frame->retain();
    _delayUnits = delayUnits;
    return true;
}

Animation* Animation::create() {
    return makeAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    return makeAutoreleased<Animation>(frames, delayPerUnit, loops);
}

Animation::~Animation() {
    for (AnimationFrame* f : _frames) f->release();
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Null entries are skipped, so the list can end up shorter than `frames`.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    AnimationFrame* f = AnimationFrame::create(frame, 1);
    if (!f) return;
    // The new frame is autoreleased; without this retain the pool's next drain would leave a
    // dangling pointer in _frames.
    f->retain();
    _frames.push_back(f);
}

void Animation::addSpriteFrameWithFile(const std::string& fileName) {
    addSpriteFrame(SpriteFrame::create(fileName));
}

void Animation::addSpriteFrameWithTexture(Texture* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

// Units of 1, 2 and 1 give 4, which getDuration turns into 0.4 s at 0.1 s per unit; no frames give
// 0.
float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (AnimationFrame* f : _frames) total += f->getDelayUnits();
    return total;
}

Animation* Animation::clone() const {
    Animation* a = create();
    if (!a) return nullptr;
    for (AnimationFrame* f : _frames) {
        // Shares the sprite frame but keeps its delay, which addSpriteFrame would reset to 1.
        AnimationFrame* copy = AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits());
        copy->retain();
        a->_frames.push_back(copy);
    }
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

}  // namespace ww
