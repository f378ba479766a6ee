/*
 * Reorders a node among its siblings at one point of a sequence: the stored value is applied as
 * the action starts, and the zero duration leaves nothing to do over time.
 */
#include "toolkit/LocalZOrderAction.h"

#include <new>

#include "engine/scene/node.h"

using namespace ww;

LocalZOrderAction* LocalZOrderAction::create(unsigned zOrder) {
    auto* action = new (std::nothrow) LocalZOrderAction();
    if (action && action->initWithZOrder(zOrder)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool LocalZOrderAction::initWithZOrder(unsigned zOrder) {
    if (!ActionInterval::initWithDuration(0.0f)) return false;
    _zOrder = zOrder;
    return true;
}

void LocalZOrderAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) target->setLocalZOrder(static_cast<int>(_zOrder));
}

// The z-order is all a copy needs, as initWithZOrder fixes the duration at 0.
LocalZOrderAction* LocalZOrderAction::clone() const {
    return create(_zOrder);
}
