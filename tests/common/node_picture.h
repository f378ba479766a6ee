#pragma once
// Drawing helpers shared by the skeleton and particle node tests: one hidden
// OpenGL window for the whole program and a picture of one node.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace rt {

inline ww::Renderer* renderer() {
    static std::unique_ptr<ww::Renderer> r = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto made = ww::Renderer::createOffscreen(768, 1024);
        if (made) made->setDesignSize(ww::Size(768, 1024));
        return made;
    }();
    if (r) r->makeCurrent();
    return r.get();
}

// The node drawn alone into a w x h picture over `clear`; the caller frees it.
inline SDL_Surface* picture(ww::Node* node, int w, int h, ww::Color4B clear) {
    ww::Renderer* r = renderer();
    if (!r) return nullptr;
    ww::RefPtr<ww::Texture> target(ww::Texture::createTarget(w, h, "test-picture"));
    r->pushTarget(target.get());
    r->clear(clear);
    node->visit(*r, ww::AffineTransform::identity());
    r->popTarget();
    return r->readPixels(target.get());
}

}  // namespace rt
