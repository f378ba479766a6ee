#pragma once
// Writing pictures: PNG files from RGBA32 pixels, with or without alpha.
#include <string>

struct SDL_Surface;

namespace ww {

// Writes the surface as a PNG at `path`; without alpha the picture is
// stored as RGB (what a photo or screenshot shares). False (and one log
// line) when it cannot be written.
bool savePng(SDL_Surface* surface, const std::string& path, bool withAlpha);

// A plain file name: not empty, no path separators, not "." or "..".
bool isPlainFileName(const std::string& name);

}  // namespace ww
