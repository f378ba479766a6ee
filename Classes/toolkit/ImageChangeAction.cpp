/*
 * Gives a sprite a new picture after a wait. The action itself only keeps time: startWithTarget
 * hands the change to a separate sequence on the same target, which waits and then shows the file.
 * With no wait, the picture is also set at once.
 */
#include "toolkit/ImageChangeAction.h"

#include <new>

#include "engine/actions/action_interval.h"
#include "engine/scene/animation.h"
#include "engine/scene/sprite.h"

using namespace ww;

ImageChangeAction* ImageChangeAction::create(const std::string& file, float duration) {
    auto* action = new (std::nothrow) ImageChangeAction();
    if (action && action->initWithFile(file, duration)) {
        action->autorelease();
        return action;
    }
    // The pointer is null here when the allocation failed, which delete accepts.
    delete action;
    return nullptr;
}

ImageChangeAction* ImageChangeAction::create(const std::string& file) {
    return create(file, 0.0f);
}

bool ImageChangeAction::initWithFile(const std::string& file, float duration) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _fileName = file;
    return true;
}

bool ImageChangeAction::initWithFile(const std::string& file) {
    return initWithFile(file, 0.0f);
}

void ImageChangeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // A one-frame animation of 0.1 per frame, after the wait; the sprite keeps
    // the new picture when it ends.
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithFile(_fileName);
    animation->setDelayPerUnit(0.1f);
    animation->setRestoreOriginalFrame(false);
    if (_duration <= 0.0f) {
        // No wait: show the picture now rather than on the next frame.
        if (auto* sprite = dynamic_cast<Sprite*>(target)) sprite->setSpriteFrame(_fileName);
    }
    // With a duration of 0.5 the picture changes at about 0.5 s and this sequence ends at 0.6 s,
    // 0.1 s after the action itself.
    target->runAction(Sequence::create(DelayTime::create(_duration), Animate::create(animation)));
}

void ImageChangeAction::stop() {
    ActionInterval::stop();
}

ImageChangeAction* ImageChangeAction::clone() const {
    // The copy is built from the file and duration alone, so it carries over no progress from a
    // running action.
    return create(_fileName, _duration);
}
