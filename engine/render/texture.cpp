/*
 * Holds a picture as encoded PNG bytes, decoded RGBA32 pixels or an SDL texture, and turns one
 * into the next on demand. The create functions fill in the bytes, pixels or size; sdlTexture()
 * makes the GPU copy when a renderer first needs it, drawing its pixels from surface(), which
 * collects a pending decode or decodes the kept bytes again. After the upload, a picture with kept
 * bytes drops its pixels. A set of live textures lets a departing renderer's GPU copies be
 * released while the textures themselves live on.
 */
#include "engine/render/texture.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <new>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/image_io.h"
#include "engine/render/renderer.h"

namespace ww {

namespace {
// Every texture alive, so a renderer that goes away can forget its uploads.
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}
}  // namespace

Texture::Texture() {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    releaseGpu();
    if (_surface) SDL_FreeSurface(_surface);
}

// The target is detached before it is destroyed, and only through the renderer that made it. Both
// fields end null, so a second call does nothing.
void Texture::releaseGpu() {
    Renderer* r = Renderer::current();
    if (_gpu && _target && r && _gpuOwner == r) r->releaseTarget(_gpu);
    if (_gpu) SDL_DestroyTexture(_gpu);
    _gpu = nullptr;
    _gpuOwner = nullptr;
}

// Builds the set now. Function-local statics are destroyed in reverse order of construction, so a
// static object completed after this call can still destroy its textures while the set exists.
void Texture::touchLiveTextures() {
    (void)liveTextures();
}

// Must run while the renderer's SDL side still exists, since destroying an SDL renderer also frees
// its textures.
void Texture::dropGpuTexturesOf(const void* renderer) {
    for (Texture* t : liveTextures())
        if (t->_gpuOwner == renderer) t->releaseGpu();
}

Texture* Texture::createEmpty(const std::string& name) {
    Texture* t = new (std::nothrow) Texture();
    if (!t) return nullptr;
    t->_name = name;
    t->autorelease();
    return t;
}

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return createEmpty(name);
    // The caller keeps its own surface. No encoded bytes exist on this path, so the copy is the
    // only source of pixels and stays in memory after upload.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) {
        logTag("texture", "cannot convert image %s: %s", name.c_str(), SDL_GetError());
        return createEmpty(name);
    }
    Texture* t = createEmpty(name);
    if (!t) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    t->_surface = copy;
    t->_width = copy->w;
    t->_height = copy->h;
    return t;
}

Texture* Texture::createFromEncoded(const uint8_t* data, size_t size, const std::string& name) {
    std::string why;
    SDL_Surface* decoded = decodePng(data, size, why);
    if (!decoded) {
        logTag("texture", "cannot decode image %s: %s", name.c_str(), why.c_str());
        return createEmpty(name);
    }
    Texture* t = createEmpty(name);
    if (!t) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    // Already RGBA32: the texture keeps the decoded surface as it is.
    t->_surface = decoded;
    // Copies the bytes, so the caller's buffer may go and the picture can be decoded again later.
    t->_encoded = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    t->_width = decoded->w;
    t->_height = decoded->h;
    return t;
}

namespace {
// Bytes 00 00 01 00 give 256. The casts come before the shifts because a byte of 128 or more
// shifted by 24 would overflow a signed int.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

Texture* Texture::createDecodingLater(std::vector<uint8_t> bytes, const std::string& name) {
    std::string why;
    if (!isSoundPng(bytes.data(), bytes.size(), why)) {
        logTag("texture", "cannot decode image %s: %s", name.c_str(), why.c_str());
        return createEmpty(name);
    }
    // A sound PNG starts with its header chunk: width and height follow "IHDR".
    const uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
    // Offset 16 skips the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type. The
    // range is checked while the values are unsigned, before they are narrowed to int.
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        logTag("texture", "cannot decode image %s: picture size %u x %u out of range", name.c_str(),
               unsigned(w), unsigned(h));
        return createEmpty(name);
    }
    Texture* t = createEmpty(name);
    if (!t) return nullptr;
    t->_encoded = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    t->_width = int(w);
    t->_height = int(h);
    t->_decoding = PictureDecoder::shared().submit(t->_encoded);
    return t;
}

// Also true when no decode is pending, as after letPixelsGo(), so it does not promise that a
// surface is in memory.
bool Texture::pixelsReady() const {
    return !_decoding || _decoding->done();
}

bool Texture::isOnGpu() const {
    const Renderer* r = Renderer::current();
    return r && _gpu && _gpuOwner == r;
}

Texture* Texture::createTarget(int width, int height, const std::string& name) {
    Texture* t = createEmpty(name);
    if (!t) return nullptr;
    t->_target = true;
    if (width > 0 && height > 0) {
        t->_width = width;
        t->_height = height;
    }
    return t;
}

// The texture owns the result, and sdlTexture() may free it after an upload, so don't hold the
// pointer across that call.
SDL_Surface* Texture::surface() const {
    if (_decoding) {
        std::string why;
        SDL_Surface* decoded = _decoding->take(why);
        _oneColour = _decoding->oneColour();
        _decoding.reset();
        if (!decoded || decoded->w != _width || decoded->h != _height) {
            if (decoded) SDL_FreeSurface(decoded);
            logTag("texture", "cannot decode image %s: %s", _name.c_str(),
                   decoded ? "size differs from its header" : why.c_str());
            // Without the bytes, later calls cannot retry a decode that has already failed.
            _encoded.reset();
            _width = _height = 0;  // an empty texture, as for a file refused at once
            return nullptr;
        }
        if (_surface) SDL_FreeSurface(_surface);
        _surface = decoded;
    }
    if (!_surface && _encoded && !_target) {
        std::string why;
        _surface = decodePng(_encoded->data(), _encoded->size(), why);
        if (!_surface)
            logTag("texture", "cannot decode image %s again: %s", _name.c_str(), why.c_str());
        _oneColour = PictureDecoder::isOneColour(_surface);
    }
    return _surface;
}

// Refuses targets and pictures without encoded bytes, whose pixels could not be rebuilt. The size
// stays, so the next surface() or sdlTexture() decodes again.
bool Texture::letPixelsGo() {
    if (!_encoded || _target) return false;
    releaseGpu();
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    _decoding.reset();  // a decode not started yet is skipped
    return true;
}

// Queues the decode ahead of use, so the next surface() collects its result instead of decoding
// the bytes itself.
void Texture::decodeAgainLater() {
    if (keepsPixels() || !_encoded || _target || isEmpty()) return;
    _decoding = PictureDecoder::shared().submit(_encoded);
}

void Texture::setAntiAlias(bool on) {
    _antiAlias = on;
    if (_gpu) SDL_SetTextureScaleMode(_gpu, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* Texture::sdlTexture() {
    Renderer* r = Renderer::current();
    if (!r || isEmpty()) return nullptr;
    if (_gpu && _gpuOwner == r) return _gpu;
    // An SDL texture works only with the renderer that created it, so a copy from another one is
    // replaced.
    releaseGpu();
    SDL_Renderer* sdl = r->sdlRenderer();
    if (_target) {
        _gpu = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width,
                                 _height);
    } else if (SDL_Surface* pixels = surface()) {
        // A 512 x 512 picture of one colour uploads 4 bytes instead of 1,048,576. Texture
        // coordinates run from 0 to 1, so drawing looks the same, and _width and _height keep the
        // picture's size.
        const int w = _oneColour ? 1 : _width, h = _oneColour ? 1 : _height;
        _gpu = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (_gpu && SDL_UpdateTexture(_gpu, nullptr, pixels->pixels, pixels->pitch) != 0) {
            SDL_DestroyTexture(_gpu);
            _gpu = nullptr;
        }
        // On the GPU now: a picture that can decode again lets its pixels go.
        if (_gpu && _encoded) {
            SDL_FreeSurface(_surface);
            _surface = nullptr;
        }
    }
    if (!_gpu) {
        // surface() may have set the size to zero since the check at the top.
        if (isEmpty()) return nullptr;  // its late decode failed, and said so
        if (!_uploadFailed)
            logTag("texture", "cannot upload %s: %s", _name.c_str(), SDL_GetError());
        _uploadFailed = true;  // said once; tried again each frame
        return nullptr;
    }
    _gpuOwner = r;
    SDL_SetTextureScaleMode(_gpu, _antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (_target) {
        // A new target starts transparent, whatever the driver left in it.
        SDL_Texture* previous = SDL_GetRenderTarget(sdl);
        r->setOutput(_gpu);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
        SDL_RenderClear(sdl);
        // Puts back the output that was active, since this can run in the middle of drawing to
        // another target.
        r->setOutput(previous);
    }
    return _gpu;
}

}  // namespace ww
