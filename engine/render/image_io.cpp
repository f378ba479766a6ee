#include "engine/render/image_io.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/log.h"

namespace ww {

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
    bool ok = IMG_SavePNG(converted, path.c_str()) == 0;
    if (!ok) logTag("render", "cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(converted);
    return ok;
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace ww
