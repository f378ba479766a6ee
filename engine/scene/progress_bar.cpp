/*
 * Draws the selected part of a held sprite's image as one quad. The percentage, midpoint and
 * change rate become a normalised rectangle in shownFraction(), draw() scales it to the sprite's
 * content size, and the sprite's quadCorners() turns it into positions and texture coordinates.
 * draw() does not visit the sprite, so its own position, scale and visibility have no effect here.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace ww {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    return makeAutoreleased<ProgressBar>(sprite);
}

ProgressBar::ProgressBar() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

ProgressBar::~ProgressBar() {
    if (_sprite) _sprite->release();
}

bool ProgressBar::init(Sprite* sprite) {
    setSprite(sprite);
    return true;
}

void ProgressBar::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    // The new sprite is retained before the old one is released, in case the old one holds the
    // last reference to it.
    if (sprite) sprite->retain();
    if (_sprite) _sprite->release();
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size());
}

std::string ProgressBar::dumpFile() const {
    return _sprite ? _sprite->getFileName() : std::string();
}

void ProgressBar::dumpExtra(nlohmann::json& out) const {
    out["percent"] = _percentage;
}

void ProgressBar::setPercentage(float p) {
    _percentage = std::clamp(p, 0.0f, 100.0f);
}

void ProgressBar::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressBar::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

Rect ProgressBar::shownFraction() const {
    float alpha = _percentage / 100.0f;
    Vec2 half((1 - _barChangeRate.x + alpha * _barChangeRate.x) * 0.5f,
              (1 - _barChangeRate.y + alpha * _barChangeRate.y) * 0.5f);
    Vec2 lo = _midpoint - half, hi = _midpoint + half;
    // Sliding keeps the size. With midpoint (0, 0.5), rate (1, 0) and 25 percent, half is (0.125,
    // 0.5), so x spans -0.125 to 0.125 and slides to 0 to 0.25.
    if (lo.x < 0) {
        hi.x += -lo.x;
        lo.x = 0;
    }
    if (hi.x > 1) {
        lo.x -= hi.x - 1;
        hi.x = 1;
    }
    if (lo.y < 0) {
        hi.y += -lo.y;
        lo.y = 0;
    }
    if (hi.y > 1) {
        lo.y -= hi.y - 1;
        hi.y = 1;
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_sprite || _percentage <= 0) return;
    Texture* tex = _sprite->getTexture();
    if (!tex || tex->isEmpty()) return;
    Rect f = shownFraction();
    Size s = _sprite->getContentSize();
    Rect local(f.origin.x * s.width, f.origin.y * s.height, f.size.width * s.width,
               f.size.height * s.height);
    if (local.size.width <= 0 || local.size.height <= 0) return;
    Vertex v[4];
    _sprite->quadCorners(world, local, v);
    // quadCorners() filled in the sprite's displayed colour; this node's own replaces it.
    Color4B c{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    for (Vertex& x : v) x.color = c;
    renderer.addQuad(_globalZOrder, tex, _sprite->getBlendFunc(), v);
}

}  // namespace ww
