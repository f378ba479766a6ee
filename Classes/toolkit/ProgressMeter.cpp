/*
 * Draws a bar from three flat layers and finds it again by name among a layer's children. show
 * makes the meter on the first call and moves and refills it on later ones, and done removes it.
 * The caption setting is asked only when a meter would have to be made, so one already there keeps
 * updating.
 */
#include "toolkit/ProgressMeter.h"

#include <algorithm>

#include "engine/scene/layer.h"
#include "shell/ParentSettings.h"

using namespace ww;

namespace {
// The caption card's dark brown, a white rim, the game's green filling it.
const Color4B kRim{255, 255, 255, 255};
const Color4B kTrack{40, 28, 22, 225};
const Color4B kFill{92, 196, 92, 255};
constexpr float kRimWidth = 3;
// Over the room's pictures, under a tool in the hand and the close-ups
// (nose care's at 7), which must not lose a corner to it.
constexpr int kMeterZ = 6;
}  // namespace

bool ProgressMeter::init() {
    if (!Node::init()) return false;
    setContentSize(Size(kWidth, kHeight));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    LayerColor* rim = LayerColor::create(kRim, kWidth, kHeight);
    LayerColor* track = LayerColor::create(kTrack, kWidth - 2 * kRimWidth, kHeight - 2 * kRimWidth);
    // Starts with no width, to match _fraction's initial 0.
    _fill = LayerColor::create(kFill, 0, kHeight - 2 * kRimWidth);
    if (!rim || !track || !_fill) return false;
    // The three share a z-order, so the order of adding stacks them: the track leaves 3 of the rim
    // showing on each side, and the fill covers the track.
    addChild(rim);
    track->setPosition(kRimWidth, kRimWidth);
    addChild(track);
    _fill->setPosition(kRimWidth, kRimWidth);
    addChild(_fill);
    return true;
}

void ProgressMeter::setFraction(float fraction) {
    _fraction = std::clamp(fraction, 0.0f, 1.0f);
    const Size inner(kWidth - 2 * kRimWidth, kHeight - 2 * kRimWidth);
    // The inside is 260 - 2 * 3 = 254 wide, so a fraction of 0.5 gives 127; the clamp above keeps
    // the fill within the rim.
    _fill->setContentSize(Size(inner.width * _fraction, inner.height));
}

void ProgressMeter::show(Node* layer, const std::string& name, float fraction, Vec2 at) {
    if (!layer) return;
    auto* meter = dynamic_cast<ProgressMeter*>(layer->getChildByName(name));
    if (!meter) {
        if (!ParentSettings::captionsShown()) return;
        meter = makeAutoreleased<ProgressMeter>();
        if (!meter) return;
        meter->setName(name);
        layer->addChild(meter, kMeterZ);
    }
    meter->setPosition(at);
    meter->setFraction(fraction);
}

void ProgressMeter::done(Node* layer, const std::string& name) {
    if (!layer) return;
    if (auto* meter = dynamic_cast<ProgressMeter*>(layer->getChildByName(name)))
        meter->removeFromParent();
}

namespace {
// Goes depth first, a node before its children. The node must not be null, which under checks for
// the root.
void collect(const Node* node, std::vector<const ProgressMeter*>& out) {
    if (auto* meter = dynamic_cast<const ProgressMeter*>(node)) out.push_back(meter);
    for (const Node* child : node->getChildren()) collect(child, out);
}
}  // namespace

std::vector<const ProgressMeter*> ProgressMeter::under(const Node* root) {
    std::vector<const ProgressMeter*> meters;
    if (root) collect(root, meters);
    return meters;
}
