#pragma once
// Full-window layers (768 x 1024 design points): anchored at their centre
// for scale and rotation but positioned by their lower-left corner, so a
// layer at (0, 0) scaled to 0.8 in y is squashed about (384, 512).
#include "engine/scene/node.h"

namespace ww {

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Untextured quad over (0, 0, w, h).
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    BlendFunc _blendFunc = BlendFunc::alphaBlend();
};

}  // namespace ww
