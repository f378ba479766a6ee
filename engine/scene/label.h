#pragma once
// A line (or lines) of TrueType text, drawn through SDL2_ttf into a texture.
// The text is white in the texture; the text colour and the node's tint and
// opacity colour it when drawn. A missing or corrupt font gives a label that
// draws nothing (one log line).
#include <string>

#include "engine/scene/node.h"

namespace ww {

class Texture;
struct LabelFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // fontFile is an asset name; fontSize in design points. With dimensions
    // the text wraps at their width and is placed inside them by the
    // alignments; without, the label is as big as its text.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(),
                         TextHAlignment hAlignment = TextHAlignment::LEFT,
                         TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP) {
        return create(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    }

    Label();
    ~Label() override;
    bool init(const std::string& text, const std::string& fontFile, float fontSize,
              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    const char* typeName() const override { return "Label"; }
    std::string dumpFile() const override { return _fontFile; }
    void dumpExtra(nlohmann::json& out) const override;  // "text"

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Colour of the glyphs (multiplied with the node's tint and opacity).
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // A rim of `size` design points round the glyphs, drawn under them in its
    // own colour (size 0: none). The label's box stays the text's.
    void enableOutline(const Color4B& color, int size);
    int getOutlineSize() const { return _outlineSize; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    // Wraps at this width (0: only at line breaks); the same as dimensions' width.
    void setMaxLineWidth(float width);
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // False when the font did not load (the label then draws nothing).
    bool hasFont() const { return _font != nullptr; }
    // The rendered text (null when there is none to draw).
    Texture* getTexture() const { return _texture; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void loadFont();
    void renderText();

    std::string _text;
    std::string _fontFile;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _textColor{255, 255, 255, 255};
    BlendFunc _blendFunc = BlendFunc::alphaBlend();
    LabelFont* _font = nullptr;   // shared through the font cache
    Texture* _texture = nullptr;  // retained
    Color4B _outlineColor{0, 0, 0, 255};
    int _outlineSize = 0;
    Texture* _outlineTexture = nullptr;  // retained; the glyphs grown by the rim
};

}  // namespace ww
