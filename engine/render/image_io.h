#pragma once
// Reading and writing pictures: PNG files from RGBA32 pixels, with or
// without alpha, and the structural check every PNG passes before decoding.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace ww {

// Writes the surface as a PNG at `path`; without alpha the picture is
// stored as RGB (what a photo or screenshot shares). It is written whole or
// not at all (FileUtils::writeFileWhole: never through a link, never half a
// picture at `path`). False, with one log line saying why, when it cannot
// be; true only when the whole picture is on the disk. Safe on any thread.
bool savePng(SDL_Surface* surface, const std::string& path, bool withAlpha);

// Walks a PNG's chunks before any decoder sees it: the signature, IHDR
// first, every chunk inside the data with a matching CRC, and IEND at the
// end. A damaged or cut-off file fails here (with the reason in `why`)
// instead of sending the decoder into endless warnings.
bool isSoundPng(const uint8_t* data, size_t size, std::string& why);

// The largest picture side decoded; a header asking for more is damage.
constexpr int kMaxPictureSide = 8192;

// Decodes a PNG into a new RGBA32 surface (the caller frees it), after the
// structural check above; null with the reason in `why` otherwise. Reading
// never goes past the data, so a cut-off file ends in an error, not a loop.
SDL_Surface* decodePng(const uint8_t* data, size_t size, std::string& why);

}  // namespace ww
