// Pictures: the structural check and the decoder, on the bytes as given and
// on the same bytes with every chunk's checksum made right, so that damaged
// contents reach the decoder itself and not only the check in front of it.
#include <SDL2/SDL.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/image_io.h"

namespace {

uint32_t readBig(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

std::vector<uint8_t> withRightChecksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out(data, data + size);
    size_t at = 8;
    while (size >= 8 && out.size() - at >= 12) {
        const uint32_t length = readBig(&out[at]);
        if (length > out.size() - at - 12) break;
        const uint32_t crc = uint32_t(crc32(crc32(0L, Z_NULL, 0), &out[at + 4], uInt(length + 4)));
        for (int i = 0; i < 4; ++i) out[at + 8 + length + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
        at += 12 + size_t(length);
    }
    return out;
}

void decode(const uint8_t* data, size_t size) {
    std::string why;
    if (SDL_Surface* s = ww::decodePng(data, size, why)) {
        // Touch every pixel row: a surface too small for its size shows here.
        volatile uint32_t sum = 0;
        for (int y = 0; y < s->h; ++y)
            sum = sum + static_cast<const uint8_t*>(s->pixels)[y * s->pitch + s->w * 4 - 1];
        SDL_FreeSurface(s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (ww::setLogToStderr(false), true);
    (void)quiet;
    decode(data, size);
    const std::vector<uint8_t> fixed = withRightChecksums(data, size);
    decode(fixed.data(), fixed.size());
    return 0;
}
