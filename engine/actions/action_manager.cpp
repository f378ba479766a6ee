/*
 * Holds one entry per target, in a vector for the order and in a map for the lookup. Removing an
 * action only marks its item dead; compact() drops dead items later, and does nothing while
 * update() is walking the lists. That lets call-backs add and remove actions in the middle of a
 * step. New items carry the current frame number, so they are first stepped in a later frame.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace ww {

ActionManager::ActionManager() = default;

// Gives back the references taken in addAction(), also for items already marked dead, since only
// compact() would have released those.
ActionManager::~ActionManager() {
    for (auto& e : _entries) {
        for (auto& it : e->actions) it.action->release();
        if (e->target) e->target->release();
    }
}

ActionManager::Entry* ActionManager::entryFor(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

// The paused argument counts only when the target gets its first entry; an existing entry keeps
// its state. An action that is live on this target is refused, but one marked dead may be added
// again.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = entryFor(target);
    if (!e) {
        // Allocated on its own, so the pointer in _byTarget stays valid when the vector grows or
        // closes gaps.
        auto entry = std::make_unique<Entry>();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        e = entry.get();
        _entries.push_back(std::move(entry));
        _byTarget[target] = e;
    }
    for (const Item& it : e->actions)
        if (it.action == action && !it.dead) {
            logTag("actions", "runAction: this action is already running on the node");
            return;
        }
    action->retain();
    // Listed before it is started, so that code run by startWithTarget() already finds it. Added
    // in frame 7, it is skipped while _frame is 7 and first stepped in frame 8.
    e->actions.push_back(Item{action, _frame, false});
    action->startWithTarget(target);
}

// Does not call stop(); update() does that for actions that finish by themselves.
void ActionManager::retire(Item& it) {
    it.dead = true;
    if (it.action == _stepping) _steppingCancelled = true;
    _needsCompact = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = entryFor(action->getOriginalTarget());
    if (!e) return;
    for (Item& it : e->actions)
        if (it.action == action && !it.dead) {
            retire(it);
            // One match is enough: addAction() allows a single live item per action and target.
            break;
        }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (Item& it : e->actions)
        if (!it.dead && it.action->getTag() == tag) {
            retire(it);
            break;
        }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (Item& it : e->actions)
        if (!it.dead && it.action->getTag() == tag) retire(it);
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (Item& it : e->actions) {
        if (it.action == _stepping && !it.dead) _steppingCancelled = true;
        it.dead = true;
    }
    _needsCompact = true;
    compact();
}

void ActionManager::removeAllActions() {
    if (_stepping) _steppingCancelled = true;
    for (auto& e : _entries)
        for (Item& it : e->actions) it.dead = true;
    _needsCompact = true;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = entryFor(target);
    if (!e) return nullptr;
    for (const Item& it : e->actions)
        if (!it.dead && it.action->getTag() == tag) return it.action;
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = entryFor(target);
    if (!e) return 0;
    return std::count_if(e->actions.begin(), e->actions.end(),
                         [](const Item& it) { return !it.dead; });
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = entryFor(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = entryFor(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = entryFor(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    _updating = true;
    for (size_t i = 0; i < _entries.size(); ++i) {
        // The entry outlives call-backs, because compact() erases nothing while _updating is set.
        Entry* e = _entries[i].get();
        // Index loop: call-backs may run new actions on this target.
        for (size_t j = 0; j < e->actions.size(); ++j) {
            // Checked before every action, so a call-back that pauses its own target also holds
            // back the rest of its actions in this frame.
            if (e->paused) break;
            if (e->actions[j].dead || e->actions[j].frameAdded >= _frame) continue;
            Action* a = e->actions[j].action;
            _stepping = a;
            _steppingCancelled = false;
            a->step(dt);
            _stepping = nullptr;
            _steppingCancelled = false;
            // Indexed afresh, since a call-back may have added an action and moved the array.
            if (e->actions[j].dead) continue;  // removed by its own call-back
            if (a->isDone()) {
                a->stop();
                e->actions[j].dead = true;
                _needsCompact = true;
            }
        }
    }
    _updating = false;
    compact();
}

void ActionManager::compact() {
    if (_updating || !_needsCompact) return;
    _needsCompact = false;
    // References are given back only after the lists are consistent again: a release can run a
    // destructor that calls into the manager.
    std::vector<Action*> releasedActions;
    std::vector<Node*> releasedTargets;
    for (auto& e : _entries) {
        for (Item& it : e->actions)
            if (it.dead) releasedActions.push_back(it.action);
        std::erase_if(e->actions, [](const Item& it) { return it.dead; });
        if (e->actions.empty()) {
            _byTarget.erase(e->target);
            releasedTargets.push_back(e->target);
            e->target = nullptr;
        }
    }
    std::erase_if(_entries, [](const auto& e) { return e->target == nullptr; });
    for (Action* a : releasedActions) a->release();
    // Deferred to the end of the frame: the target may be the node that is
    // stopping its own actions.
    for (Node* n : releasedTargets) n->autorelease();
}

}  // namespace ww
