/*
 * Draws text once with SDL_ttf into white textures and then shows them as coloured quads. loadFont
 * picks a font from a cache shared by labels, renderText makes the glyph and rim textures from it
 * and sets the content size, and draw only places and tints what is there. A setter that changes
 * the picture must therefore call renderText, after loadFont when the size changes, while colours
 * and vertical alignment are read anew at each draw.
 */
#include "engine/scene/label.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace ww {

// An open font at one size, with the file bytes it reads from.
struct LabelFont {
    LabelFont() = default;
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    ~LabelFont() {
        // Destruction can come at program end after SDL_ttf was shut down, when its fonts must no
        // longer be closed. bytes is destroyed after this body, so the font closes while its data
        // still exists.
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }
    std::vector<uint8_t> bytes;
    TTF_Font* font = nullptr;
};

namespace {
// Fonts by (file, pixel size); a failed one is kept as null so it is
// reported once. They live until the program ends and are closed then.
std::map<std::pair<std::string, int>, std::unique_ptr<LabelFont>>& fontCache() {
    // Labels keep bare pointers to the fonts owned here, so an entry must not be erased while they
    // live.
    static std::map<std::pair<std::string, int>, std::unique_ptr<LabelFont>> cache;
    return cache;
}
}  // namespace

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Label::~Label() {
    if (_texture) _texture->release();
    if (_outlineTexture) _outlineTexture->release();
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* l = new (std::nothrow) Label();
    if (l && l->init(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize > 0 ? fontSize : 12;
    _dimensions = dimensions;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    loadFont();
    renderText();
    return true;  // a label without its font is still a node of the scene
}

void Label::loadFont() {
    _font = nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logTag("label", "cannot start the font library: %s", TTF_GetError());
        return;
    }
    // Sizes that round alike share one entry: 23.6 and 24.2 both give 24, and 0.3 is lifted from 0
    // to 1.
    const int px = std::max(1, int(std::lround(_fontSize)));
    auto key = std::make_pair(_fontFile, px);
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end()) {
        _font = it->second.get();
        return;
    }
    std::unique_ptr<LabelFont> f;
    if (auto bytes = FileUtils::shared().readResource(_fontFile)) {
        f = std::make_unique<LabelFont>();
        f->bytes = std::move(*bytes);
        // This reads straight from f->bytes without copying, which is why the bytes move into f
        // first and must stay unchanged while the font is open.
        SDL_RWops* rw = SDL_RWFromConstMem(f->bytes.data(), int(f->bytes.size()));
        // The 1 hands rw over to SDL_ttf, which closes it with the font and also when opening
        // fails.
        f->font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!f->font) {
            logTag("label", "cannot read font %s: %s", _fontFile.c_str(), TTF_GetError());
            f.reset();
        }
    } else if (FileUtils::shared().isSafeAssetName(_fontFile)) {  // refusals are logged already
        logTag("label", "font %s not found", _fontFile.c_str());
    }
    _font = f.get();
    cache[key] = std::move(f);
}

void Label::renderText() {
    if (_texture) _texture->release();
    _texture = nullptr;
    if (_outlineTexture) _outlineTexture->release();
    _outlineTexture = nullptr;
    Size textSize;
    if (_font && !_text.empty()) {
        TTF_Font* font = _font->font;
        // Set at each drawing, because another label may have left the shared font with a
        // different alignment.
        TTF_SetFontWrappedAlign(font, _hAlign == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                                      : _hAlign == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_LEFT);
        // The fraction is cut off, so 200.7 wraps at 200; 0 breaks only at newlines.
        const Uint32 wrap = _dimensions.width > 0 ? Uint32(_dimensions.width) : 0;
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(),
                                                        SDL_Color{255, 255, 255, 255}, wrap);
        if (s) {
            _texture = Texture::createFromSurface(s, "label:" + _text);
            SDL_FreeSurface(s);
            if (_texture) {
                _texture->retain();
                textSize = _texture->contentSize();
            }
        } else {
            logTag("label", "cannot draw text \"%s\": %s", _text.c_str(), TTF_GetError());
        }
        if (_texture && _outlineSize > 0) {
            // The font is shared: its outline is set for this one drawing only.
            TTF_SetFontOutline(font, _outlineSize);
            if (SDL_Surface* o = TTF_RenderUTF8_Blended_Wrapped(
                    font, _text.c_str(), SDL_Color{255, 255, 255, 255}, wrap)) {
                _outlineTexture = Texture::createFromSurface(o, "label-outline:" + _text);
                SDL_FreeSurface(o);
                if (_outlineTexture) _outlineTexture->retain();
            }
            TTF_SetFontOutline(font, 0);
        }
    } else if (_font) {
        textSize = Size(0, float(TTF_FontHeight(_font->font)));
    }
    Size size = textSize;
    // Each side is overridden on its own: text of 150 x 48 with dimensions 200 x 0 gives a box of
    // 200 x 48.
    if (_dimensions.width > 0) size.width = _dimensions.width;
    if (_dimensions.height > 0) size.height = _dimensions.height;
    setContentSize(size);
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    // The colour is applied in draw, so a change of colour alone needs no new texture. Negative
    // sizes count as 0.
    if (std::max(0, size) == _outlineSize) return;
    _outlineSize = std::max(0, size);
    renderText();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    renderText();
}

void Label::setFontSize(float size) {
    if (size <= 0 || size == _fontSize) return;
    _fontSize = size;
    loadFont();
    renderText();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a == _hAlign) return;
    _hAlign = a;
    // Lines are aligned against each other inside the texture, so it has to be made again;
    // vertical alignment only moves the finished quad.
    renderText();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    _vAlign = a;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    setVerticalAlignment(v);
    setHorizontalAlignment(h);
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    renderText();
}

void Label::setMaxLineWidth(float width) {
    setDimensions(width, _dimensions.height);
}

void Label::dumpExtra(nlohmann::json& out) const {
    Node::dumpExtra(out);
    out["text"] = _text;
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    if (!_texture || _texture->isEmpty()) return;
    const float tw = float(_texture->pixelWidth()), th = float(_texture->pixelHeight());
    const Size box = getContentSize();
    // Where the text sits inside the label's box (y up).
    float x = 0, y = 0;
    // In a box of 200 x 100, text of 80 x 20 centred both ways starts at x = 60, y = 40. LEFT and
    // BOTTOM keep 0, and centred text larger than the box gets a negative offset and sticks out on
    // both sides.
    if (_hAlign == TextHAlignment::CENTER) x = (box.width - tw) * 0.5f;
    if (_hAlign == TextHAlignment::RIGHT) x = box.width - tw;
    if (_vAlign == TextVAlignment::TOP) y = box.height - th;
    if (_vAlign == TextVAlignment::CENTER) y = (box.height - th) * 0.5f;
    const Color3B& tint = getDisplayedColor();
    // One picture of the text as a quad at (qx, qy), tinted and faded with the node.
    auto quad = [&](Texture* t, float qx, float qy, const Color4B& k) {
        const float qw = float(t->pixelWidth()), qh = float(t->pixelHeight());
        // The products are computed as int before the division: text 200 with tint 128 gives 25600
        // / 255 = 100.
        const Color4B c{uint8_t(k.r * tint.r / 255), uint8_t(k.g * tint.g / 255),
                        uint8_t(k.b * tint.b / 255), uint8_t(k.a * getDisplayedOpacity() / 255)};
        // The picture's first row is its top while y runs up here, so the lower corners take
        // texture v = 1.
        Vertex v[4] = {
            {world.apply(Vec2(qx, qy)), c, Vec2(0, 1)},
            {world.apply(Vec2(qx + qw, qy)), c, Vec2(1, 1)},
            {world.apply(Vec2(qx + qw, qy + qh)), c, Vec2(1, 0)},
            {world.apply(Vec2(qx, qy + qh)), c, Vec2(0, 0)},
        };
        renderer.addQuad(getGlobalZOrder(), t, _blendFunc, v);
    };
    // The rim's picture is the glyphs' grown by the outline on every side.
    if (_outlineTexture && !_outlineTexture->isEmpty())
        quad(_outlineTexture, x - (float(_outlineTexture->pixelWidth()) - tw) * 0.5f,
             y - (float(_outlineTexture->pixelHeight()) - th) * 0.5f, _outlineColor);
    // Added after the rim so that the glyphs lie over it. With glyphs 80 wide and a rim picture of
    // 84, the rim starts 2 further left.
    quad(_texture, x, y, _textColor);
}

}  // namespace ww
