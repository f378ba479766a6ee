#pragma once
// Shared set-up of the drawing tests: one hidden OpenGL window for the whole
// test program (SDL_VIDEODRIVER=offscreen headless), a scratch resource
// folder, and small pictures made on the spot.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/storage/file_utils.h"

namespace wwtest {

// The renderer stays for the whole program; tests make it current again.
// Headless (OpenGL through Mesa, no display) unless the caller chose a driver.
inline ww::Renderer* sharedRenderer() {
    static const bool headless = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;
    }();
    (void)headless;
    static std::unique_ptr<ww::Renderer> r = [] {
        auto made = ww::Renderer::createOffscreen(768, 1024);
        if (made) made->setDesignSize(ww::Size(768, 1024));
        return made;
    }();
    if (r) r->makeCurrent();
    return r.get();
}

#define WW_REQUIRE_RENDERER(r)                                                  \
    ww::Renderer* r = wwtest::sharedRenderer();                                 \
    ASSERT_NE(r, nullptr) << "no OpenGL renderer (SDL_VIDEODRIVER=offscreen?)"; \
    ASSERT_STREQ(r->driverName(), "opengl")

// A fresh resource and writable folder per test.
class ScratchFolders {
public:
    ScratchFolders() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("ww-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "res");
        ww::FileUtils::shared().setResourceRoot((dir / "res").string());
        ww::FileUtils::shared().setWritablePath((dir / "out").string());
    }
    ~ScratchFolders() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string res(const std::string& name) const { return (dir / "res" / name).string(); }
    std::filesystem::path dir;
};

// A surface of one colour, RGBA32.
inline SDL_Surface* solidSurface(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return s;
}

inline SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
}

// A quad covering rect (design points) with the whole texture.
inline void quadCorners(ww::Vertex out[4], ww::Rect r, ww::Color4B c = {}) {
    float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    out[0] = {{x0, y0}, c, {0, 1}};
    out[1] = {{x1, y0}, c, {1, 1}};
    out[2] = {{x1, y1}, c, {1, 0}};
    out[3] = {{x0, y1}, c, {0, 0}};
}

}  // namespace wwtest

inline bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline std::ostream& operator<<(std::ostream& o, const SDL_Color& c) {
    return o << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
