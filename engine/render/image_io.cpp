#include "engine/render/image_io.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/log.h"

namespace ww {

namespace {
// The file just written is a sound PNG and on the disk; then it replaces `path`.
bool isWholePictureFile(const std::string& temp, const std::string& path) {
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logTag("render", "cannot save %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) data.insert(data.end(), buf, buf + n);
    std::string why;
    bool ok = n == 0 && isSoundPng(data.data(), data.size(), why);
    if (!ok && why.empty()) why = std::strerror(errno);
    if (ok && ::fsync(fd) != 0) why = std::strerror(errno), ok = false;
    ::close(fd);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) why = std::strerror(errno), ok = false;
    if (!ok) logTag("render", "cannot save %s: %s", path.c_str(), why.c_str());
    return ok;
}
}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, bool withAlpha) {
    if (!surface) {
        logTag("render", "nothing to save as %s", path.c_str());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(
        surface, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    if (!converted) {
        logTag("render", "cannot convert picture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Written beside it, read back whole and renamed over it: a reader (or a
    // kill halfway, or a full disk) never meets a half-written picture, only
    // the old one or the new one.
    const std::string temp = path + ".tmp";
    bool ok = IMG_SavePNG(converted, temp.c_str()) == 0;
    if (!ok) logTag("render", "cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(converted);
    if (ok) ok = isWholePictureFile(temp, path);
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

namespace {
uint32_t bigEndian32(const uint8_t* p) {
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
        if (size - at < 12) {
            why = "cut off before its end";
            return false;
        }
        const uint32_t length = bigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        if (length > 0x7fffffffu || size - at - 12 < length) {
            why = "cut off inside a chunk";
            return false;
        }
        if (first && std::memcmp(type, "IHDR", 4) != 0) {
            why = "no header chunk";
            return false;
        }
        first = false;
        const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4)));
        if (crc != bigEndian32(data + at + 8 + length)) {
            why = "a chunk fails its checksum";
            return false;
        }
        at += 12 + size_t(length);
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

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace ww
