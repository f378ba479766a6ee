#pragma once
// A decoded image. Textures are shared through the texture cache; a missing
// or undecodable image is an empty texture of size 0 x 0, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/render/picture_decoder.h"

struct SDL_Surface;
struct SDL_Texture;

namespace ww {

class Texture : public Ref {
public:
    // 0 x 0 texture that draws nothing.
    static Texture* createEmpty(const std::string& name);
    // Decodes PNG (or any format SDL2_image reads) from memory; an empty
    // texture and one log line when it does not decode.
    static Texture* createFromEncoded(const uint8_t* data, size_t size, const std::string& name);
    // The same, with the decode itself on the picture decoder's workers:
    // the file's structure and size are checked here (a damaged file is an
    // empty texture at once), the pixels follow. Whoever needs them first
    // (the first draw, a read-back) waits for them if they are not there
    // yet; a file that still fails to decode turns the texture empty then.
    static Texture* createDecodingLater(std::vector<uint8_t> bytes, const std::string& name);
    // Takes a copy of the surface's pixels (converted to RGBA32).
    static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);
    // A texture that render targets draw into: its pixels live on the GPU
    // of the current renderer (none without a renderer: it then draws nothing).
    static Texture* createTarget(int width, int height, const std::string& name);

    ~Texture() override;

    const std::string& name() const { return _name; }
    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }
    // One pixel is one design point.
    Size contentSize() const { return Size(float(_width), float(_height)); }
    bool isEmpty() const { return _width == 0 || _height == 0; }

    // The GPU texture of the current renderer, uploaded on first use; null
    // when empty or when nothing renders (logic-only tests).
    SDL_Texture* sdlTexture();
    // The decoded pixels (RGBA32); null for target textures and empty ones.
    // A picture decoded from a file lets go of its pixels once they are on
    // the GPU and keeps its file's bytes instead (a fraction of the size):
    // asking for the pixels again, or a new renderer, decodes them again.
    SDL_Surface* surface() const;
    bool holdsPixels() const { return _surface != nullptr; }
    // False while a picture made by createDecodingLater is still decoding.
    bool pixelsReady() const;
    // Uploaded to the current renderer already.
    bool isOnGpu() const;
    bool isTarget() const { return _target; }
    // Bytes of the file it decodes from (0 when it has none).
    size_t fileBytes() const { return _encoded ? _encoded->size() : 0; }
    // Its pixels are somewhere: on a GPU, in memory, or being decoded.
    bool keepsPixels() const { return _gpu || _surface || _decoding; }

    // For a picture decoded from a file that no screen shows: lets go of
    // its GPU texture and its pixels and keeps the file's bytes, so showing
    // it again decodes it again (decodeAgainLater) without reading the file.
    // False, and nothing changes, for pictures that cannot decode again.
    bool letPixelsGo();
    // Starts decoding again on the picture decoder's workers a picture
    // whose pixels went; does nothing while it keeps them.
    void decodeAgainLater();

    // Smooth (linear, the default) or pixelated sampling when scaled.
    void setAntiAlias(bool on);

    // Forgets the GPU textures of a renderer that goes away.
    // Makes sure the set of live textures exists (for the order of static
    // objects at exit).
    static void touchLiveTextures();
    static void dropGpuTexturesOf(const void* renderer);

protected:
    Texture();
    friend class RenderTarget;
    void releaseGpu();

    std::string _name;
    mutable int _width = 0, _height = 0;  // 0 x 0 once a late decode fails
    mutable SDL_Surface* _surface = nullptr;
    // The file, for pictures that can decode again (shared with a decode under way).
    mutable std::shared_ptr<const std::vector<uint8_t>> _encoded;
    mutable std::shared_ptr<PictureDecoder::Job> _decoding;  // until its pixels are taken
    SDL_Texture* _gpu = nullptr;
    const void* _gpuOwner = nullptr;  // renderer that owns _gpu
    bool _target = false;
    bool _antiAlias = true;
    bool _uploadFailed = false;
    // Every pixel is the same: it goes to the GPU as one pixel, which
    // samples the same everywhere (a full-window dimmer is 4 bytes, not 4 MB).
    mutable bool _oneColour = false;
};

}  // namespace ww
