#pragma once
// An off-screen picture that nodes are drawn into: capture() takes nodes as
// the screen shows them (or begin(), visit nodes, end()). Shown through its
// sprite (the node is the picture's box, anchored at its centre, so placed
// at a point the picture is centred there), read back, or saved as a PNG
// (RGB, no alpha, as shared pictures are), on the spot or off the game's
// thread. The sprite draws premultiplied (one, one - source alpha) unless
// changed.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

struct SDL_Surface;

namespace ww {

class PictureSave;
class Sprite;
class Texture;

class RenderTarget : public Node {
public:
    // Width and height in pixels; one design point is one pixel inside it,
    // origin at its bottom-left.
    static RenderTarget* create(int width, int height);
    RenderTarget();
    ~RenderTarget() override;
    bool init(int width, int height);

    const char* typeName() const override { return "RenderTarget"; }

    // Between begin() and end(), what nodes queue goes into the picture;
    // end() draws it there at once. Without a renderer both do nothing.
    void begin();
    // begin() and clear to the colour (components 0..1).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the picture to the colour (inside or outside begin / end);
    // false without a renderer.
    bool clear(float r, float g, float b, float a);

    // Draws the nodes into the picture as the screen shows them: each as it
    // stands in its scene (its own visibility, its parents' transforms), and
    // the design space stretched over the whole picture as the window
    // stretches it over the screen, so a picture of the design size holds
    // one point a pixel. Every colour channel is written. What the picture
    // held stays beneath: clear it first for a fresh one. False without a
    // renderer.
    bool capture(std::initializer_list<Node*> nodes);
    bool capture(const std::vector<Node*>& nodes);

    // The sprite that shows the picture, upright.
    Sprite* getSprite() const { return _sprite; }
    Texture* getTexture() const { return _texture; }
    int pixelWidth() const;
    int pixelHeight() const;

    // Writes the picture as a PNG into the writable folder. The name must be
    // a plain file name: anything with a path separator is refused.
    bool saveToFile(const std::string& fileName, bool withAlpha = false);
    // The same at an explicit path (the headless driver's screenshots).
    bool saveToPath(const std::string& path, bool withAlpha = false);
    // Reads the picture back now and writes it as a PNG into the writable
    // folder off the game's thread (PictureWriter): the picture is whole at
    // its path once its finish() says so. Null, with a log line, when
    // nothing can be read back or the name is not a plain file name.
    std::shared_ptr<PictureSave> saveToFileLater(const std::string& fileName,
                                                 bool withAlpha = false);
    // The pixels, RGBA32 rows top-down; null without a renderer. Caller frees.
    SDL_Surface* readPixels();

    // Draws the sprite with this node's transform.
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint32_t flags = 0) override;

private:
    Texture* _texture = nullptr;  // retained
    Sprite* _sprite = nullptr;    // retained, not a child
    bool _begun = false;
};

}  // namespace ww
