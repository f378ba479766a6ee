/*
 * Keeps a texture that nodes are drawn into and a sprite that shows it. Drawing happens between
 * begin() and end(), which push and pop the texture on the current renderer; clear() and capture()
 * open such a pair themselves when none is open. The saving methods go through readPixels(), then
 * encode the surface at once or hand it to the picture writer. The texture and sprite come from
 * init(), and visit(), the size getters and capture() use them without a check, so init() has to
 * succeed first.
 */
#include "engine/scene/render_target.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/render/picture_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {
uint8_t toByte(float v) {
    // The negated test also catches NaN, which would otherwise reach lround(). In between, values
    // round to the nearest step: 0.5 gives 127.5, which becomes 128.
    if (!(v > 0)) return 0;
    return v >= 1 ? 255 : uint8_t(std::lround(v * 255));
}
}  // namespace

RenderTarget::RenderTarget() = default;

RenderTarget::~RenderTarget() {
    // An open begin() is closed first, so the renderer's target is popped before the texture is
    // released.
    if (_begun) end();
    if (_sprite) _sprite->release();
    if (_texture) _texture->release();
}

RenderTarget* RenderTarget::create(int width, int height) {
    RenderTarget* t = new (std::nothrow) RenderTarget();
    if (t && t->init(width, height)) {
        t->autorelease();
        return t;
    }
    // A failed init() may already have retained the texture; the destructor releases whatever was
    // set.
    delete t;
    return nullptr;
}

bool RenderTarget::init(int width, int height) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    _texture = Texture::createTarget(width, height, "render target");
    if (!_texture) return false;
    _texture->retain();
    // The target's rows run top-down like an image file, so the sprite
    // shows it upright with no flip.
    _sprite = Sprite::createWithTexture(_texture);
    if (!_sprite) return false;
    _sprite->retain();
    // What is drawn into a target ends up with its colour already scaled by
    // its alpha (transparent clear, alpha blending, erasing), so the picture
    // is shown premultiplied; plain alpha blending would darken soft edges.
    _sprite->setBlendFunc({blend::ONE, blend::ONE_MINUS_SRC_ALPHA});
    // The node is the picture's box, anchored at its centre: placed at a
    // point, the picture is centred there.
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _sprite->setPosition(Vec2(width * 0.5f, height * 0.5f));
    return true;
}

int RenderTarget::pixelWidth() const {
    return _texture->pixelWidth();
}
int RenderTarget::pixelHeight() const {
    return _texture->pixelHeight();
}

void RenderTarget::begin() {
    Renderer* r = Renderer::current();
    // Pairs don't nest: a second begin() is ignored, and the first end() closes the picture.
    if (!r || _begun) return;
    r->pushTarget(_texture);
    _begun = true;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    begin();
    // begin() may have found no renderer; _begun set means that there is one to clear with.
    if (_begun) Renderer::current()->clear({toByte(r), toByte(g), toByte(b), toByte(a)});
}

void RenderTarget::end() {
    Renderer* r = Renderer::current();
    if (!r || !_begun) return;
    r->popTarget();
    _begun = false;
}

bool RenderTarget::clear(float r, float g, float b, float a) {
    if (_begun) {
        Renderer::current()->clear({toByte(r), toByte(g), toByte(b), toByte(a)});
        return true;
    }
    beginWithClear(r, g, b, a);
    // Read before end(), which resets the flag.
    const bool drawn = _begun;
    end();
    return drawn;
}

bool RenderTarget::capture(std::initializer_list<Node*> nodes) {
    return capture(std::vector<Node*>(nodes));
}

bool RenderTarget::capture(const std::vector<Node*>& nodes) {
    Renderer* r = Renderer::current();
    const Size design = r ? r->designSize() : Size();
    if (!r || design.width <= 0 || design.height <= 0) return false;
    // Maps design points to picture pixels. With a design 960 wide and a picture 480 wide the x
    // scale is 0.5, so a node at x = 100 lands at pixel 50.
    const AffineTransform toPicture = AffineTransform::scaling(
        float(pixelWidth()) / design.width, float(pixelHeight()) / design.height);
    // If the caller already has the picture open, it is left open, so more can be drawn before the
    // caller's own end().
    const bool own = !_begun;
    if (own) begin();
    r->setColorMask(true, true, true, true);
    for (Node* n : nodes) {
        if (!n) continue;
        const Node* parent = n->getParent();
        // Only the parent's transform is taken here, because visit() applies the node's own on
        // top; passing the node's world transform would apply it twice.
        const AffineTransform placed =
            parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
        n->visit(*r, placed.then(toPicture));
    }
    if (own) end();
    return true;
}

SDL_Surface* RenderTarget::readPixels() {
    Renderer* r = Renderer::current();
    if (!r) return nullptr;
    return r->readPixels(_texture);
}

bool RenderTarget::saveToPath(const std::string& path, bool withAlpha) {
    SDL_Surface* pixels = readPixels();
    if (!pixels) {
        logTag("render", "nothing rendered to save as %s", path.c_str());
        return false;
    }
    bool ok = savePng(pixels, path, withAlpha);
    SDL_FreeSurface(pixels);
    return ok;
}

std::shared_ptr<PictureSave> RenderTarget::saveToFileLater(const std::string& fileName,
                                                           bool withAlpha) {
    if (!isPlainFileName(fileName)) {
        logTag("render", "refused picture name \"%s\": not a plain file name", fileName.c_str());
        return nullptr;
    }
    // The pixels are read here, on the calling thread, so later drawing into the picture does not
    // change what gets saved.
    const std::string path = FileUtils::shared().writablePath() + fileName;
    SDL_Surface* pixels = readPixels();
    if (!pixels) {
        logTag("render", "nothing rendered to save as %s", path.c_str());
        return nullptr;
    }
    // The surface goes to the writer and is not freed here, unlike in saveToPath().
    return PictureWriter::shared().write(pixels, path, withAlpha);
}

bool RenderTarget::saveToFile(const std::string& fileName, bool withAlpha) {
    if (!isPlainFileName(fileName)) {
        logTag("render", "refused picture name \"%s\": not a plain file name", fileName.c_str());
        return false;
    }
    if (!saveToPath(FileUtils::shared().writablePath() + fileName, withAlpha)) return false;
    // Runs only after a successful write, since a failed save leaves nothing new to persist.
    FileUtils::persistWritableFolder();
    return true;
}

void RenderTarget::visit(Renderer& renderer, const AffineTransform& parentTransform,
                         uint32_t flags) {
    if (!isVisible()) return;
    AffineTransform world = getNodeToParentTransform().then(parentTransform);
    // The sprite is not a child, so Node::visit() would not reach it. It gets the finished world
    // transform, while Node::visit() below gets the parent's and adds this node's own.
    _sprite->visit(renderer, world, flags);
    Node::visit(renderer, parentTransform, flags);  // children, if any, on top
}

}  // namespace ww
