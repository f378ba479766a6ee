#pragma once
// An action without duration that gives its target a new local z-order when
// it starts (a tool flying home passes behind or in front of things).
#include "engine/actions/action.h"

class LocalZOrderAction : public ww::ActionInterval {
public:
    static LocalZOrderAction* create(unsigned zOrder);

    bool initWithZOrder(unsigned zOrder);
    void startWithTarget(ww::Node* target) override;
    void update(float) override {}
    LocalZOrderAction* clone() const override;

    // The z-order this action sets (the name is the game's).
    unsigned getFileName() const { return _zOrder; }

private:
    unsigned _zOrder = 0;
};
