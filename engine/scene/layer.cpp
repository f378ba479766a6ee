/*
 * Builds nodes sized to the window, and a kind that fills its rectangle with a single colour. The
 * coloured creators and the plain LayerColor init funnel into the three-argument initWithColor,
 * which runs Layer::init before applying its own size, colour and opacity. Drawing later reads the
 * displayed values that the base class derives from these, so tint and opacity cascaded from a
 * parent reach the quad.
 */
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace ww {

Layer* Layer::create() {
    return makeAutoreleased<Layer>();
}

Layer::Layer() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
    _contentSize = Director::getInstance()->getWinSize();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    return makeAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* l = new (std::nothrow) LayerColor();
    if (l && l->initWithColor(color)) {
        l->autorelease();
        return l;
    }
    // Reached when either the allocation or the init failed; deleting null does nothing, so one
    // path serves both.
    delete l;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new (std::nothrow) LayerColor();
    if (l && l->initWithColor(color, width, height)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // This has to follow Layer::init, which sets the window size and would otherwise overwrite the
    // requested one.
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    Color4B c{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    float w = _contentSize.width, h = _contentSize.height;
    Vertex v[4] = {{world.apply({0, 0}), c, {0, 0}},
                   {world.apply({w, 0}), c, {1, 0}},
                   {world.apply({w, h}), c, {1, 1}},
                   {world.apply({0, h}), c, {0, 1}}};
    renderer.addQuad(_globalZOrder, nullptr, _blendFunc, v);
}

}  // namespace ww
