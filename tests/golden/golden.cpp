/*
 * Compares a surface with a stored PNG pixel by pixel or, when the environment asks for an update,
 * stores the surface as the new PNG and reports success. Both pictures are first converted to the
 * same 32-bit layout, so one loop can compare bytes whatever format they came in. The sizes are
 * compared before any pixel is read, and the actual picture and the diff are written only on a
 * failure. The caller keeps ownership of the surface it passes in; the copies made here are freed
 * here.
 */
#include "golden.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace wwgolden {

namespace {

// Returns a new surface that the caller must free, or null when the conversion fails. RGBA32 means
// the byte order R, G, B, A on any machine, so byte 3 of each pixel is alpha. Without alpha it
// becomes 255 in both pictures and can never count as a difference.
SDL_Surface* asRgba(SDL_Surface* s, bool withAlpha) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (out && !withAlpha) {
        for (int y = 0; y < out->h; ++y) {
            // Rows are stepped by pitch, not by width times four, because a surface may pad its
            // rows.
            auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < out->w; ++x) row[x * 4 + 3] = 255;
        }
    }
    return out;
}

bool save(SDL_Surface* s, const std::string& path, bool withAlpha) {
    SDL_Surface* c =
        SDL_ConvertSurfaceFormat(s, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    bool ok = c && IMG_SavePNG(c, path.c_str()) == 0;
    if (c) SDL_FreeSurface(c);
    return ok;
}

}  // namespace

bool updatingGoldens() {
    const char* update = std::getenv("WW_UPDATE_GOLDEN");
    // Unset, empty and "0" mean no; any other text, even "false", means yes.
    return update && *update && std::string(update) != "0";
}

std::string goldenPath(const std::string& name) {
    return std::string(WW_GOLDEN_DIR) + "/" + name + ".png";
}

std::string outputPath(const std::string& file) {
    // A golden's name may hold folders ("health/xray_over_the_kitten").
    const std::filesystem::path path = std::filesystem::path(WW_GOLDEN_OUT_DIR) / file;
    // The PNG writer does not create folders, so a name with a slash in it needs them made first.
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

::testing::AssertionResult matchesGolden(SDL_Surface* actualIn, const std::string& name,
                                         Tolerance tol, bool withAlpha) {
    if (!actualIn) return ::testing::AssertionFailure() << "no picture to compare with " << name;
    // This comes before the golden is loaded, so a golden that does not exist yet can be created.
    if (updatingGoldens()) {
        if (!save(actualIn, goldenPath(name), withAlpha))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath(name);
        std::printf("golden %s rewritten: %s\n", name.c_str(), goldenPath(name).c_str());
        return ::testing::AssertionSuccess();
    }
    const std::string actualFile = outputPath(name + ".actual.png");
    SDL_Surface* goldenIn = IMG_Load(goldenPath(name).c_str());
    if (!goldenIn) {
        save(actualIn, actualFile, withAlpha);
        return ::testing::AssertionFailure()
               << "no golden " << goldenPath(name) << " (actual written to " << actualFile
               << "; WW_UPDATE_GOLDEN=1 stores it)";
    }
    SDL_Surface* a = asRgba(actualIn, withAlpha);
    SDL_Surface* g = asRgba(goldenIn, withAlpha);
    SDL_FreeSurface(goldenIn);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The loop below indexes both pictures with the size of `a`, so unequal sizes must not reach
    // it. A failed conversion also ends here and is reported as 0x0.
    if (!a || !g || a->w != g->w || a->h != g->h) {
        save(actualIn, actualFile, withAlpha);
        result = ::testing::AssertionFailure()
                 << name << ": size " << (a ? a->w : 0) << "x" << (a ? a->h : 0)
                 << " but the golden is " << (g ? g->w : 0) << "x" << (g ? g->h : 0)
                 << " (actual: " << actualFile << ")";
    } else {
        SDL_Surface* diff =
            SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_RGBA32);
        long differing = 0;
        int worst = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
            const auto* rg = static_cast<const uint8_t*>(g->pixels) + y * g->pitch;
            auto* rd = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch;
            for (int x = 0; x < a->w; ++x) {
                int d = 0;
                // The largest channel difference counts, not the sum: with a tolerance of 3, a
                // pixel off by 3 in all channels passes and one off by 4 in a single channel
                // differs.
                for (int c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(ra[x * 4 + c] - rg[x * 4 + c]));
                worst = std::max(worst, d);
                uint8_t* p = rd + x * 4;
                if (d > tol.channel) {
                    ++differing;
                    p[0] = 255, p[1] = 0, p[2] = 0;
                } else {
                    // A quarter of the mean brightness plus 40: black gives 40 and white 765 / 12
                    // + 40 = 103, so the copy stays dim behind the red and fits in a byte.
                    uint8_t grey = uint8_t((ra[x * 4] + ra[x * 4 + 1] + ra[x * 4 + 2]) / 12 + 40);
                    p[0] = p[1] = p[2] = grey;
                }
                p[3] = 255;
            }
        }
        const double share = double(differing) / (double(a->w) * a->h);
        // With the default fraction, one differing pixel in a 100 x 100 picture is a share of
        // 0.0001 and already fails.
        if (share > tol.fraction) {
            const std::string diffFile = outputPath(name + ".diff.png");
            save(actualIn, actualFile, withAlpha);
            save(diff, diffFile, false);
            result = ::testing::AssertionFailure()
                     << name << ": " << differing << " pixels (" << share * 100
                     << "%) differ by more than " << tol.channel << " (worst " << worst
                     << "); allowed " << tol.fraction * 100 << "%. Actual: " << actualFile
                     << ", diff: " << diffFile;
        }
        SDL_FreeSurface(diff);
    }
    if (a) SDL_FreeSurface(a);
    if (g) SDL_FreeSurface(g);
    return result;
}

}  // namespace wwgolden
