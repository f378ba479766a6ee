/*
 * Turns SDL surfaces into PNG files and PNG bytes back into surfaces through libpng's simplified
 * API. Saving encodes the whole picture in memory, checks its size and only then hands the bytes
 * to the file layer. Decoding first walks the chunk structure, then reads the header and checks
 * the dimensions, and only then allocates pixels. Failures come back as a reason in a string,
 * which savePng logs.
 */
#include "engine/render/image_io.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww {

namespace {
// The picture as PNG bytes in memory, RGB or RGBA; false with the reason.
bool encodePng(SDL_Surface* surface, bool withAlpha, std::vector<uint8_t>& out, std::string& why) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(
        surface, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    if (!converted) {
        why = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(converted->w);
    image.height = uint32_t(converted->h);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The encoder takes rows without padding.
    const size_t rowBytes = size_t(converted->w) * (withAlpha ? 4 : 3);
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    std::vector<uint8_t> packed;
    // SDL may pad rows: an RGB picture 5 pixels wide has 15 bytes a row but can have a pitch of
    // 16, so its rows are copied together first.
    if (size_t(converted->pitch) != rowBytes) {
        packed.resize(rowBytes * size_t(converted->h));
        for (int y = 0; y < converted->h; ++y)
            std::memcpy(packed.data() + rowBytes * size_t(y), pixels + converted->pitch * y,
                        rowBytes);
        pixels = packed.data();
    }
    // This is an upper bound for the buffer; the encoder then puts the real length in size, and
    // the buffer shrinks to it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    out.resize(size);
    const bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr);
    if (ok) {
        out.resize(size);
    } else {
        why = std::string("cannot encode the picture: ") + image.message;
        out.clear();
    }
    png_image_free(&image);
    SDL_FreeSurface(converted);
    return ok;
}
}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, bool withAlpha) {
    if (!surface) {
        logTag("render", "nothing to save as %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> png;
    std::string why;
    bool ok = encodePng(surface, withAlpha, png, why);
    // What the game could not read back is not written.
    if (ok && png.size() > kMaxReadBytes) {
        why = std::to_string(png.size()) + " bytes, more than a picture may have to be read back";
        ok = false;
    }
    // Written whole beside it and renamed over it: a reader (or a kill
    // halfway, or a full disk) never meets a half-written picture, only the
    // old one or the new one.
    ok = ok && FileUtils::writeFileWhole(path, png.data(), png.size(), why);
    if (!ok) logTag("render", "cannot save %s: %s", path.c_str(), why.c_str());
    return ok;
}

namespace {
uint32_t bigEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool isSoundPng(const uint8_t* data, size_t size, std::string& why) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        why = "not a PNG picture";
        return false;
    }
    size_t at = 8;
    bool first = true;
    while (true) {
        // A chunk takes at least 12 bytes: 4 of length, 4 of type and 4 of checksum. The position
        // never passes size, so the subtraction cannot wrap.
        if (size - at < 12) {
            why = "cut off before its end";
            return false;
        }
        const uint32_t length = bigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        // Comparing with what is left avoids an overflowing sum: with 20 bytes left, a length of 8
        // just fits and 9 is refused. Passing this test also means the checksum after the data can
        // be read.
        if (length > 0x7fffffffu || size - at - 12 < length) {
            why = "cut off inside a chunk";
            return false;
        }
        if (first && std::memcmp(type, "IHDR", 4) != 0) {
            why = "no header chunk";
            return false;
        }
        first = false;
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes starting at the type.
        const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4)));
        if (crc != bigEndian32(data + at + 8 + length)) {
            why = "a chunk fails its checksum";
            return false;
        }
        at += 12 + size_t(length);
        // Success is reached only here, so data that runs out before IEND fails above; bytes after
        // IEND are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
}

SDL_Surface* decodePng(const uint8_t* data, size_t size, std::string& why) {
    if (!isSoundPng(data, size, why)) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        why = image.message;
        return nullptr;
    }
    // Checked before the surface is allocated: at the limit of 8192 x 8192, four bytes a pixel
    // already make 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > uint32_t(kMaxPictureSide) ||
        image.height > uint32_t(kMaxPictureSide)) {
        png_image_free(&image);
        why = "picture size " + std::to_string(image.width) + " x " + std::to_string(image.height) +
              " out of range";
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height),
                                                          32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        png_image_free(&image);
        why = SDL_GetError();
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        why = image.message;
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace ww
