/*
 * Shows a rectangle of a texture as one quad, and lets frames carry such a texture and rectangle
 * around. The create and init variants end in setTexture(), which swaps the retained texture and
 * resets the rectangle to the whole image, and setTextureRect() may then narrow it. The content
 * size follows the rectangle each time. draw() asks quadCorners() for the four vertices and queues
 * them; other nodes can call quadCorners() with a smaller area to draw part of the image.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace ww {

// ---- SpriteFrame ------------------------------------------------------------

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect) {
    return createWithTexture(TextureCache::shared().addImage(fileName), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
    _texture = texture;
    if (_texture) _texture->retain();
    _rect = rect;
    // A rectangle without area stands for the whole texture; with no texture it ends up 0 x 0.
    if (_rect.size.width <= 0 || _rect.size.height <= 0) {
        Size s = texture ? texture->contentSize() : Size();
        _rect = Rect(0, 0, s.width, s.height);
    }
    return true;
}

std::string SpriteFrame::getFileName() const {
    return _texture ? _texture->name() : std::string();
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect);
}

// ---- Sprite -----------------------------------------------------------------

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* s = create();
    if (s) s->initWithFile(fileName);
    return s;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    Sprite* s = create();
    if (s) s->initWithTexture(TextureCache::shared().addImage(fileName), rect);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    if (s) s->initWithTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* s = create();
    if (s) s->initWithTexture(texture, rect);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (s) s->initWithSpriteFrame(frame);
    return s;
}

Sprite::Sprite() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    setTexture(fileName);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    setTexture(texture);
    // Without a usable rectangle the whole image that setTexture() selected stays.
    if (rect.size.width > 0 && rect.size.height > 0) setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(TextureCache::shared().addImage(fileName));
}

void Sprite::setTexture(Texture* texture) {
    // Setting the same texture again leaves the reference counts alone, but the rectangle below
    // still goes back to the whole image.
    if (texture != _texture) {
        if (texture) texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
    }
    Size s = _texture ? _texture->contentSize() : Size();
    setTextureRect(Rect(0, 0, s.width, s.height));
}

std::string Sprite::getFileName() const {
    return _texture ? _texture->name() : std::string();
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The order matters: setTexture() resets the rectangle to the whole image, so the frame's
    // rectangle has to be set after it.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& fileName) {
    setSpriteFrame(SpriteFrame::create(fileName));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture, _rect);
}

void Sprite::quadCorners(const AffineTransform& world, const Rect& local, Vertex out[4]) const {
    float tw = _texture ? float(_texture->pixelWidth()) : 1,
          th = _texture ? float(_texture->pixelHeight()) : 1;
    // An empty texture may report a size of 0, which must not become a divisor.
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    float u0 = _rect.getMinX() / tw, u1 = _rect.getMaxX() / tw;
    // Texture rows run downwards while local y runs upwards, so the rectangle's smallest y is the
    // top edge of the quad.
    float vTop = _rect.getMinY() / th, vBottom = _rect.getMaxY() / th;
    // Flipping swaps texture coordinates and leaves the corners in place. A partial area therefore
    // shows what the flipped image has at that spot.
    if (_flippedX) std::swap(u0, u1);
    if (_flippedY) std::swap(vTop, vBottom);
    float w = _contentSize.width > 0 ? _contentSize.width : 1,
          h = _contentSize.height > 0 ? _contentSize.height : 1;
    Color4B color{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
    const Vec2 pts[4] = {{local.getMinX(), local.getMinY()},
                         {local.getMaxX(), local.getMinY()},
                         {local.getMaxX(), local.getMaxY()},
                         {local.getMinX(), local.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        // Each corner's place in the content box picks its place in the rectangle. For a 64 x 64
        // texture with rectangle (16, 0, 32, 32), u runs from 0.25 to 0.75 and v from 0.5 at the
        // bottom to 0 at the top. The local point (16, 8) has fractions 0.5 and 0.25, which gives
        // uv (0.5, 0.375).
        float fx = pts[i].x / w, fy = pts[i].y / h;
        out[i].pos = world.apply(pts[i]);
        out[i].color = color;
        out[i].uv = Vec2(u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy);
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_texture || _texture->isEmpty() || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    Vertex v[4];
    quadCorners(world, Rect(0, 0, _contentSize.width, _contentSize.height), v);
    renderer.addQuad(_globalZOrder, _texture, _blendFunc, v);
}

}  // namespace ww
