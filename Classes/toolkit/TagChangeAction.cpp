/*
 * Marks a node with a tag at one point of a sequence: the tag is stored at creation and written to
 * the target as the action starts.
 */
#include "toolkit/TagChangeAction.h"

#include <new>

#include "engine/scene/node.h"

using namespace ww;

TagChangeAction* TagChangeAction::create(unsigned tag) {
    auto* action = new (std::nothrow) TagChangeAction();
    if (action && action->initWithTag(tag)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool TagChangeAction::initWithTag(unsigned tag) {
    if (!ActionInterval::initWithDuration(0.0f)) return false;
    _tag = tag;
    return true;
}

void TagChangeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The target's old tag is overwritten and not kept, so this action cannot bring it back.
    if (target) target->setTag(static_cast<int>(_tag));
}

TagChangeAction* TagChangeAction::clone() const {
    return create(_tag);
}
