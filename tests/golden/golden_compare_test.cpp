// The comparison itself, on every stored golden: the picture as stored
// matches, and small wrong changes of the kinds a faulty render makes do not
// (a tint, dimmed colours, a small patch, a shift by one pixel, a turn).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "golden.h"

namespace {

using Change = std::function<void(const SDL_Surface& from, SDL_Surface& to)>;

// Takes four bytes a pixel, so the surface must be RGBA32. The pixels can be written even through
// a const surface.
uint8_t* at(const SDL_Surface& s, int x, int y) {
    return static_cast<uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

// Every pixel from a function of the original picture.
Change perPixel(std::function<void(const SDL_Surface&, int, int, uint8_t*)> f) {
    // `to` starts as a copy of `from`, so whatever `f` leaves alone keeps its old value. Reading
    // from `from` matters for the shift and the turn: read from `to`, the shift would smear column
    // 0 across the whole row.
    return [f](const SDL_Surface& from, SDL_Surface& to) {
        for (int y = 0; y < to.h; ++y)
            for (int x = 0; x < to.w; ++x) f(from, x, y, at(to, x, y));
    };
}

struct Wrong {
    const char* name;
    Change change;
};

const Wrong kWrongs[] = {
    {"twenty_redder", perPixel([](const SDL_Surface& f, int x, int y, uint8_t* p) {
         // The clamp keeps 250 + 20 at 255; a bare cast would wrap it to 14.
         p[0] = uint8_t(std::min(255, at(f, x, y)[0] + 20));
     })},
    {"colours_times_0_92", perPixel([](const SDL_Surface& f, int x, int y, uint8_t* p) {
         for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::lround(at(f, x, y)[c] * 0.92));
     })},
    {"one_pixel_shift", perPixel([](const SDL_Surface& f, int x, int y, uint8_t* p) {
         // Column 0 has no left neighbour and copies itself.
         std::copy_n(at(f, std::max(0, x - 1), y), 4, p);
     })},
    {"turned_one_degree", perPixel([](const SDL_Surface& f, int x, int y, uint8_t* p) {
         // Works backwards: for each target pixel it finds the source pixel one degree away around
         // the centre, which leaves no holes. On 768 x 1024 the pixel (384, 0) takes its colour
         // from (393, 0). Corners whose source falls outside keep the original.
         const double a = M_PI / 180, cx = f.w / 2.0, cy = f.h / 2.0;
         const int sx = int(std::lround(cx + (x - cx) * std::cos(a) - (y - cy) * std::sin(a)));
         const int sy = int(std::lround(cy + (x - cx) * std::sin(a) + (y - cy) * std::cos(a)));
         if (sx >= 0 && sy >= 0 && sx < f.w && sy < f.h) std::copy_n(at(f, sx, sy), 4, p);
     })},
    // About the size of one wrong digit in a small label.
    {"five_by_five_patch",
     [](const SDL_Surface& from, SDL_Surface& to) {
         // Needs a picture of at least 9 pixels each way. The 25 pixels are 0.0000318 of 768 x
         // 1024, just above the default fraction.
         for (int y = from.h / 2; y < from.h / 2 + 5; ++y)
             for (int x = from.w / 2; x < from.w / 2 + 5; ++x) {
                 uint8_t* p = at(to, x, y);
                 // 0 becomes 255 and 200 becomes 155, but 170 maps to itself, so the patch shows
                 // only where the centre is not near that value.
                 for (int c = 0; c < 3; ++c) p[c] = uint8_t(255 - p[c] / 2);
             }
     }},
};

// Names are relative to the golden folder and lose their extension, so goldens in subfolders come
// back in the form that goldenPath takes.
std::vector<std::string> storedGoldens() {
    std::vector<std::string> names;
    const std::filesystem::path dir =
        std::filesystem::path(wwgolden::goldenPath("x")).parent_path();
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.path().extension() == ".png")
            names.push_back(std::filesystem::relative(e.path(), dir).replace_extension().string());
    return names;
}

}  // namespace

TEST(GoldenCompare, EveryGoldenMatchesItselfAndRefusesSmallWrongChanges) {
    if (wwgolden::updatingGoldens()) GTEST_SKIP() << "goldens are being rewritten";
    const auto names = storedGoldens();
    // With no goldens the loop would check nothing and the test would pass.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SDL_Surface* stored = IMG_Load(wwgolden::goldenPath(name).c_str());
        ASSERT_NE(stored, nullptr) << name;
        // The file itself tells how it was stored: goldens kept without alpha were saved as RGB24
        // and load without an alpha channel.
        const bool withAlpha = SDL_ISPIXELFORMAT_ALPHA(stored->format->format);
        SDL_Surface* original = SDL_ConvertSurfaceFormat(stored, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(stored);
        EXPECT_TRUE(wwgolden::matchesGolden(original, name, {}, withAlpha)) << name;
        for (const Wrong& w : kWrongs) {
            // A fresh copy each time, so that the changes do not add up and each one must be
            // refused by itself.
            SDL_Surface* changed = SDL_DuplicateSurface(original);
            w.change(*original, *changed);
            EXPECT_FALSE(wwgolden::matchesGolden(changed, name, {}, withAlpha))
                << name << ": " << w.name;
            SDL_FreeSurface(changed);
        }
        SDL_FreeSurface(original);
    }
}
