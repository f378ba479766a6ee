#pragma once
// An action without duration that gives its target a new tag when it starts,
// so a sequence can change a node's state marker at an exact moment.
#include "engine/actions/action.h"

class TagChangeAction : public ww::ActionInterval {
public:
    static TagChangeAction* create(unsigned tag);

    bool initWithTag(unsigned tag);
    void startWithTarget(ww::Node* target) override;
    void update(float) override {}
    TagChangeAction* clone() const override;

    // The tag this action sets (the name is the game's).
    unsigned getFileName() const { return _tag; }

private:
    unsigned _tag = 0;
};
