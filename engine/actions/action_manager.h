#pragma once
// Steps every running action once per frame. Targets are served in the
// order they first got an action, actions in the order they were run. The
// manager retains each target while it holds actions for it, and each
// action until it is done or removed. Removing actions (also the running
// one, also from inside its own call-back) is safe at any time.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ww {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // True while an action's step runs after that action was removed (from
    // inside its own call-back): sequences, spawns and repeats then stop.
    bool isStepCancelled() const { return _steppingCancelled; }

    void beginFrame() { ++_frame; }
    void update(float dt);

private:
    struct Item {
        Action* action;  // retained
        uint64_t frameAdded;
        bool dead = false;
    };
    struct Entry {
        Node* target = nullptr;  // retained
        std::vector<Item> actions;
        bool paused = false;
    };
    Entry* entryFor(const Node* target) const;
    void compact();
    // Marks an action removed; it is dropped at the next compact().
    void retire(Item& item);

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Node*, Entry*> _byTarget;
    bool _updating = false;
    Action* _stepping = nullptr;
    bool _steppingCancelled = false;
    bool _needsCompact = false;
    uint64_t _frame = 0;
};

}  // namespace ww
