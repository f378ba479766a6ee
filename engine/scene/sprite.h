#pragma once
// Sprites: a textured quad the size of its texture rectangle.
#include <string>

#include "engine/scene/node.h"

namespace ww {

class Texture;

// A rectangle of a texture, in texture pixels (origin top-left), as frame
// animations and sprites use it.
class SpriteFrame : public Ref {
public:
    // Loads through the texture cache; the whole image when rect is empty.
    static SpriteFrame* create(const std::string& fileName, const Rect& rect = Rect());
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect = Rect());
    SpriteFrame() = default;
    ~SpriteFrame() override;
    bool init(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    std::string getFileName() const;
    SpriteFrame* clone() const;

private:
    Texture* _texture = nullptr;  // retained
    Rect _rect;
};

class Sprite : public Node {
public:
    // An empty sprite (no texture, 0 x 0).
    static Sprite* create();
    // Never null: a missing or undecodable file gives a 0 x 0 sprite (and the
    // texture cache's one log line).
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    const char* typeName() const override { return "Sprite"; }
    std::string dumpFile() const override { return getFileName(); }

    // Shows the whole new image (content size follows it).
    virtual void setTexture(const std::string& fileName);
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture; }
    // The texture's cache key ("" when none).
    std::string getFileName() const;
    // Part of the texture in pixels (origin top-left); sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& fileName);
    // A frame holding the texture and rect shown now.
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // Queues one quad: corners bottom-left, bottom-right, top-right, top-left,
    // colour = displayed colour and opacity, at this node's global z.
    void draw(Renderer& renderer, const AffineTransform& world) override;

    // The quad draw() would queue, in the given world transform (for nodes
    // that draw a sprite's image themselves, like the progress bar).
    void quadCorners(const AffineTransform& world, const Rect& localRect,
                     struct Vertex out[4]) const;

protected:
    Texture* _texture = nullptr;  // retained
    Rect _rect;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::alphaBlend();
};

}  // namespace ww
