#pragma once
// A small meter of how far a long repetition has come (the bath's lathering
// and drying, the x-ray sweep, the trimmer): a dark track that fills from the
// left. It shows under the captions' rule (ParentSettings::captionsShown),
// stays while the step is under way, and goes when the step is done. It is
// made only when it shows, so a screen without it is exactly as before.
#include <string>
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/node.h"

namespace ww {
class LayerColor;
}

class ProgressMeter : public ww::Node {
public:
    // Where a meter sits unless the activity says otherwise: the top of the
    // layer, under the caption band (the layer's design points).
    static inline const ww::Vec2 kAtTheTop{440, 958};
    static constexpr float kWidth = 260, kHeight = 26;

    // The meter called `name` on `layer` at `fraction` (0 to 1), made there
    // on first use when captions are shown; nothing happens when they are not.
    static void show(ww::Node* layer, const std::string& name, float fraction,
                     ww::Vec2 at = kAtTheTop);
    // Its step is done: the meter goes (if there is one).
    static void done(ww::Node* layer, const std::string& name);
    // The meters under a node (a screen), in drawing order.
    static std::vector<const ProgressMeter*> under(const ww::Node* root);

    bool init() override;
    const char* typeName() const override { return "ProgressMeter"; }
    float fraction() const { return _fraction; }
    void setFraction(float fraction);

private:
    float _fraction = 0;
    ww::LayerColor* _fill = nullptr;
};
