#pragma once
// A timed action that changes a sprite's picture: when it starts, its target
// waits for the action's duration and then shows the new image, and keeps
// showing it afterwards.
#include <string>

#include "engine/actions/action.h"

class ImageChangeAction : public ww::ActionInterval {
public:
    static ImageChangeAction* create(const std::string& file, float duration);
    // Duration 0: the picture changes at once.
    static ImageChangeAction* create(const std::string& file);

    bool initWithFile(const std::string& file, float duration);
    bool initWithFile(const std::string& file);

    void startWithTarget(ww::Node* target) override;
    void stop() override;
    void update(float) override {}
    ImageChangeAction* clone() const override;

    const std::string& getFileName() const { return _fileName; }

private:
    std::string _fileName;
};
