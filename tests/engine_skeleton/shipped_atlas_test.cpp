// The atlas pages the game ships, as the game loads them: each page picture
// has the size its atlas declares (texture coordinates are divided by it),
// fits the texture size every phone and browser takes, and keeps a gutter
// of clear pixels between its regions so smooth sampling at a region's edge
// never picks up its neighbour.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/atlas.h"
#include "engine/storage/file_utils.h"

using namespace ww;
using namespace ww::skel;

namespace {

constexpr int kMaxSide = 2048;
constexpr int kGutter = 2;

// Alpha of the page pixel, 0 outside the page.
int alphaAt(SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
    return row[size_t(x) * 4 + 3];  // RGBA32: alpha is the fourth byte
}

TEST(ShippedAtlas, PagesMatchTheirPicturesAndRegionsKeepClearGutters) {
    namespace fs = std::filesystem;
    FileUtils::shared().setResourceRoot(WW_RESOURCES);
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(WW_RESOURCES)) {
        if (entry.path().extension() != ".atlas") continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        auto atlas = Atlas::load(file);
        ASSERT_TRUE(atlas);
        for (size_t p = 0; p < atlas->pages().size(); ++p) {
            const AtlasPage& page = atlas->pages()[p];
            SCOPED_TRACE(page.name);
            Texture* t = TextureCache::shared().addImage(page.name);
            ASSERT_FALSE(t->isEmpty());
            EXPECT_EQ(t->pixelWidth(), page.width);
            EXPECT_EQ(t->pixelHeight(), page.height);
            EXPECT_LE(std::max(page.width, page.height), kMaxSide);
            SDL_Surface* pixels = t->surface();
            ASSERT_NE(pixels, nullptr);
            for (const AtlasRegion& r : atlas->regions()) {
                if (r.page != int(p)) continue;
                const bool turned = r.degrees == 90 || r.degrees == 270;
                const int rw = turned ? r.height : r.width, h = turned ? r.width : r.height;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + rw <= page.width &&
                            r.y + h <= page.height)
                    << r.name;
                // The ring of kGutter pixels around the region is clear, or
                // lies outside the page (clamped to the edge: the region's own).
                int seen = 0;
                for (int y = r.y - kGutter; y < r.y + h + kGutter; ++y)
                    for (int x = r.x - kGutter; x < r.x + rw + kGutter; ++x) {
                        const bool inside = x >= r.x && x < r.x + rw && y >= r.y && y < r.y + h;
                        if (!inside) seen = std::max(seen, alphaAt(pixels, x, y));
                    }
                EXPECT_EQ(seen, 0) << r.name << ": its gutter holds another region's pixels";
            }
            ++pages;
        }
    }
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::current().clear();
    if (pages == 0) GTEST_SKIP() << "no atlases in Resources yet";
}

}  // namespace
