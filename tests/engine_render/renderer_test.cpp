// The renderer drawn for real (OpenGL through SDL, headless): where design
// points land, blend pairs, tint, global z, batching, colour mask, targets.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "render_fixture.h"

using namespace ww;
using wwtest::pixelAt;
using wwtest::quadCorners;

namespace {

// A white 2x2 texture that every quad samples; tint gives the colour.
Texture* whiteTexture() {
    // The static reference keeps the texture alive when TearDown clears the pool. It is made on
    // the first call, which needs the renderer that SetUp has made current.
    static RefPtr<Texture> t = [] {
        SDL_Surface* s = wwtest::solidSurface(2, 2, {255, 255, 255, 255});
        Texture* made = Texture::createFromSurface(s, "white");
        SDL_FreeSurface(s);
        return RefPtr<Texture>(made);
    }();
    return t.get();
}

// Callers put the result in a RefPtr, which holds it for as long as the test draws with it. The
// surface is only needed to make the texture and is freed here.
Texture* solidTexture(SDL_Color c, const char* name) {
    SDL_Surface* s = wwtest::solidSurface(2, 2, c);
    Texture* t = Texture::createFromSurface(s, name);
    SDL_FreeSurface(s);
    return t;
}

// Only queues the quad. A null tex stands for the white texture, so the tint lands as it is, and z
// 0 leaves the order to the queue.
void quad(Renderer* r, Rect rect, Color4B tint, BlendFunc blend = BlendFunc::alphaBlend(),
          float z = 0, Texture* tex = nullptr) {
    Vertex v[4];
    quadCorners(v, rect, tint);
    r->addQuad(z, tex ? tex : whiteTexture(), blend, v);
}

// Reads one pixel of a target, counted from its bottom-left like design points.
SDL_Color targetPixel(Renderer* r, Texture* target, int x, int yUp) {
    // The whole target is read back for one pixel, and the surface has to be freed here. A failed
    // read is recorded with EXPECT, since ASSERT cannot return from a function with a result, and
    // gives transparent black.
    SDL_Surface* s = r->readPixels(target);
    EXPECT_NE(s, nullptr);
    if (!s) return {};
    SDL_Color c = pixelAt(s, x, s->h - 1 - yUp);
    SDL_FreeSurface(s);
    return c;
}

::testing::AssertionResult near(SDL_Color a, SDL_Color b, int tol = 2) {
    // The channels become ints before subtracting, so the differences can be negative. The
    // tolerance takes in the rounding of blends, where half of 255 may come out as 127 or 128.
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
        std::abs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    ::testing::Message m;
    // The casts matter: a uint8_t would be printed as a character.
    m << "got rgba(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
      << ") want rgba(" << int(b.r) << "," << int(b.g) << "," << int(b.b) << "," << int(b.a) << ")";
    return ::testing::AssertionFailure() << m;
}

class RendererTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but not TearDown, which is why that checks r for
    // null. One design point is one pixel in the 16 x 16 target.
    void SetUp() override {
        r = wwtest::sharedRenderer();
        ASSERT_NE(r, nullptr) << "no OpenGL renderer (SDL_VIDEODRIVER=offscreen?)";
        ASSERT_STREQ(r->driverName(), "opengl");
        target = RefPtr<Texture>(Texture::createTarget(16, 16, "test target"));
    }
    // A test that stopped between pushTarget and popTarget would leave its target on the shared
    // renderer's stack, and the next test would draw into it. The stack is emptied before the pool
    // is cleared.
    void TearDown() override {
        while (r && r->targetDepth() > 0) r->popTarget();
        AutoreleasePool::current().clear();
    }
    // Clears first, so nothing of an earlier picture remains, and runs queue before returning, so
    // lambdas may capture locals by reference. After popTarget the target can be read.
    void drawIntoTarget(Color4B clearTo, const std::function<void()>& queue) {
        r->pushTarget(target.get());
        r->clear(clearTo);
        queue();
        r->popTarget();
    }
    Renderer* r = nullptr;
    RefPtr<Texture> target;
};

TEST_F(RendererTest, DesignPointsAreYUpFromTheTargetsBottomLeft) {
    // The quad fills x 0 to 7 and y 0 to 3 from the bottom. Were y turned over, it would lie at 12
    // to 15 and the first probe would find nothing.
    drawIntoTarget({0, 0, 0, 0}, [&] { quad(r, Rect(0, 0, 8, 4), {255, 0, 0, 255}); });
    EXPECT_TRUE(near(targetPixel(r, target.get(), 1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 1, 6), {0, 0, 0, 0}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 10, 1), {0, 0, 0, 0}));
}

TEST_F(RendererTest, WindowShowsTheDesignSpaceStretched) {
    r->setDesignSize(Size(384, 256));  // stretched 2x across, 4x up the 768 x 1024 window
    r->beginFrame({0, 0, 0, 255});
    quad(r, Rect(0, 0, 192, 128), {0, 0, 255, 255});  // the lower-left quarter
    // The quad is only queued until now; it must be drawn before the window is read.
    r->flush();
    SDL_Surface* s = r->readPixels(nullptr);
    r->endFrame(false);
    // Put back before the assertions, as a failed one returns at once and would leave the shared
    // renderer with the wrong design size.
    r->setDesignSize(Size(768, 1024));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 768);
    ASSERT_EQ(s->h, 1024);
    // The quad becomes 384 x 512 pixels in the lower-left corner. pixelAt counts rows from the
    // top, so it fills columns 0 to 383 and rows 512 to 1023; the probes lie on either side of
    // column 384 and row 512.
    EXPECT_TRUE(near(pixelAt(s, 380, 1020), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(s, 390, 1020), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(s, 10, 520), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(s, 10, 500), {0, 0, 0, 255}));
    SDL_FreeSurface(s);
}

// The target is cleared to under, then paint is drawn over its left half as the tint of a white
// quad. expected is compared within the tolerance of near.
struct BlendCase {
    const char* what;
    BlendFunc blend;
    Color4B under, paint;
    SDL_Color expected;
};

// Its name, so that the test names stay the same from one build to the next.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.what;
}

class BlendPairTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendPairTest, CombinesPaintWithWhatLiesUnder) {
    const BlendCase& c = GetParam();
    // Only columns 0 to 7 are painted, so column 2 shows the blend and column 12 the untouched
    // background.
    drawIntoTarget(c.under, [&] { quad(r, Rect(0, 0, 8, 16), c.paint, c.blend); });
    EXPECT_TRUE(near(targetPixel(r, target.get(), 2, 8), c.expected)) << c.what;
    // The other half is left as it was.
    EXPECT_TRUE(
        near(targetPixel(r, target.get(), 12, 8), {c.under.r, c.under.g, c.under.b, c.under.a}))
        << c.what;
}

// Half eraser keeps 1 - 128/255 of what is there: 255 becomes 127, alpha included. Alpha blend
// gives 255 * 128/255 = 128 over black. Multiply gives 200 * 128/255 = 100 in red, 100 * 255/255 =
// 100 in green and 0 in blue. Replace stores the paint unchanged, not scaled by its alpha of 40.
INSTANTIATE_TEST_SUITE_P(, BlendPairTest,
                         ::testing::Values(BlendCase{"eraser",
                                                     {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},
                                                     {255, 0, 0, 255},
                                                     {255, 255, 255, 255},
                                                     {0, 0, 0, 0}},
                                           BlendCase{"half eraser",
                                                     {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA},
                                                     {255, 0, 0, 255},
                                                     {255, 255, 255, 128},
                                                     {127, 0, 0, 127}},
                                           BlendCase{"alpha blend",
                                                     BlendFunc::alphaBlend(),
                                                     {0, 0, 0, 255},
                                                     {255, 255, 255, 128},
                                                     {128, 128, 128, 255}},
                                           BlendCase{"additive",
                                                     BlendFunc::additive(),
                                                     {100, 0, 0, 255},
                                                     {0, 100, 0, 255},
                                                     {100, 100, 0, 255}},
                                           BlendCase{"replace",
                                                     BlendFunc::disabled(),
                                                     {0, 0, 0, 255},
                                                     {10, 20, 30, 40},
                                                     {10, 20, 30, 40}},
                                           BlendCase{"multiply",
                                                     {blend::DST_COLOR, blend::ZERO},
                                                     {200, 100, 50, 255},
                                                     {128, 255, 0, 255},
                                                     {100, 100, 0, 255}}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and wants them unique, so "half eraser" becomes
                             // "half_eraser". Only spaces are replaced; a new case needs a name
                             // without other punctuation.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(RendererTest, TintMultipliesTheTexture) {
    RefPtr<Texture> grey(solidTexture({128, 128, 255, 255}, "grey"));
    drawIntoTarget({0, 0, 0, 255}, [&] {
        quad(r, Rect(0, 0, 16, 16), {255, 128, 0, 255}, BlendFunc::alphaBlend(), 0, grey.get());
    });
    // Each channel is texture * tint / 255: 128 * 255 / 255 = 128, 128 * 128 / 255 = 64, and 255 *
    // 0 = 0.
    EXPECT_TRUE(near(targetPixel(r, target.get(), 8, 8), {128, 64, 0, 255}));
}

TEST_F(RendererTest, GlobalZSortsAndEqualZKeepsQueueOrder) {
    // Sorted by z, the order is green (-1), right-hand green (0), red (1), blue (1). Blue covers
    // red on the left only because it was queued later at the same z, and red covers the green
    // that was queued last.
    drawIntoTarget({0, 0, 0, 255}, [&] {
        quad(r, Rect(0, 0, 16, 16), {255, 0, 0, 255}, BlendFunc::alphaBlend(), 1);
        quad(r, Rect(0, 0, 16, 16), {0, 255, 0, 255}, BlendFunc::alphaBlend(), -1);
        quad(r, Rect(0, 0, 8, 16), {0, 0, 255, 255}, BlendFunc::alphaBlend(), 1);
        quad(r, Rect(8, 0, 8, 16), {0, 255, 0, 255}, BlendFunc::alphaBlend(), 0);
    });
    EXPECT_TRUE(near(targetPixel(r, target.get(), 2, 2), {0, 0, 255, 255}));   // later z 1
    EXPECT_TRUE(near(targetPixel(r, target.get(), 12, 2), {255, 0, 0, 255}));  // z 1 over z 0
}

TEST_F(RendererTest, CommandsRunInDrawOrder) {
    // The numbers give the expected place, not the z: 2 and 3 are both queued at z 2 and must keep
    // their queue order. The commands hold a reference to this vector, so it has to outlive the
    // drawing.
    std::vector<int> ran;
    drawIntoTarget({0, 0, 0, 255}, [&] {
        r->addCommand(2, [&] { ran.push_back(2); });
        r->addCommand(0, [&] { ran.push_back(0); });
        r->addCommand(2, [&] { ran.push_back(3); });
        r->addCommand(1, [&] { ran.push_back(1); });
    });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RendererTest, BatchesRunsOfEqualTextureAndBlend) {
    RefPtr<Texture> other(solidTexture({255, 255, 255, 255}, "other"));
    // All quads share one rectangle, so none can be joined past another: 0, 1, 0, 1 takes 4 calls.
    // Kinds 0 and 2 use the same texture but differ in blend, so they need separate calls. The
    // empty case shows that clearing is not counted.
    struct Case {
        std::vector<int> textures;  // 0 white, 1 other, 2 white with additive blend
        int drawCalls;
    } cases[] = {{{0, 0, 0, 0, 0}, 1}, {{0, 1, 0, 1}, 4}, {{0, 0, 1, 1, 2, 2}, 3}, {{}, 0}};
    for (const Case& c : cases) {
        r->beginFrame({0, 0, 0, 255});
        for (int t : c.textures)
            quad(r, Rect(0, 0, 4, 4), {255, 255, 255, 255},
                 t == 2 ? BlendFunc::additive() : BlendFunc::alphaBlend(), 0,
                 t == 1 ? other.get() : whiteTexture());
        r->endFrame(false);
        EXPECT_EQ(r->lastFrameStats().drawCalls, c.drawCalls) << c.textures.size() << " quads";
        EXPECT_EQ(r->lastFrameStats().triangles, int(c.textures.size()) * 2);
    }
}

// Work joins an earlier batch of its texture and blend only over work it
// does not overlap. Each case queues quads into the 16 x 16 target and names
// the pixels it must show.
TEST_F(RendererTest, BatchesJoinOnlyOverWorkTheyDoNotOverlap) {
    RefPtr<Texture> other(solidTexture({255, 255, 255, 255}, "other"));
    Texture* white = whiteTexture();
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // The clip is set by a queued command, so it takes effect at its place among the quads rather
    // than at once. Its z of 0 matches theirs. The command copies the numbers and the renderer
    // pointer, since the arguments are gone by the time it runs.
    auto clipTo = [&](int x, int y, int w, int h) {  // target pixels, y down
        Renderer* out = r;
        r->addCommand(0, [=] {
            SDL_Rect rect{x, y, w, h};
            SDL_RenderSetClipRect(out->sdlRenderer(), &rect);
        });
    };
    // A null rectangle turns clipping off. It is queued too, or the clip would be gone before the
    // clipped quad was drawn.
    auto unclip = [&] {
        Renderer* out = r;
        r->addCommand(0, [out] { SDL_RenderSetClipRect(out->sdlRenderer(), nullptr); });
    };
    // Positions count from the bottom-left, as targetPixel takes them, unlike the rectangle given
    // to clipTo.
    struct Probe {
        int x, y;
        SDL_Color want;
    };
    struct Case {
        const char* what;
        std::function<void()> queue;
        int drawCalls;  // over the frame, every target's work
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a quad clear of the other texture joins the first batch",
         [&] {
             quad(r, Rect(0, 0, 4, 4), red, BlendFunc::alphaBlend(), 0, white);
             quad(r, Rect(6, 0, 4, 4), green, BlendFunc::alphaBlend(), 0, other.get());
             // It spans x 12 to 16 and green only 6 to 10, so drawing it along with red, before
             // green, changes no pixel: two calls instead of three.
             quad(r, Rect(12, 0, 4, 4), blue, BlendFunc::alphaBlend(), 0, white);
         },
         2,
         {{1, 1, {255, 0, 0, 255}}, {7, 1, {0, 255, 0, 255}}, {13, 1, {0, 0, 255, 255}}}},
        {"a quad over the other texture stays above it",
         [&] {
             quad(r, Rect(0, 0, 4, 4), red, BlendFunc::alphaBlend(), 0, white);
             quad(r, Rect(2, 0, 8, 4), green, BlendFunc::alphaBlend(), 0, other.get());
             // Blue spans x 6 to 14 and green 2 to 10. Joined to red, blue would be drawn before
             // green and lose x 6 to 10; the probe at x 7 would catch that.
             quad(r, Rect(6, 0, 8, 4), blue, BlendFunc::alphaBlend(), 0, white);
         },
         3,
         {{1, 1, {255, 0, 0, 255}}, {3, 1, {0, 255, 0, 255}}, {7, 1, {0, 0, 255, 255}}}},
        {"a quad clear of an additive one joins the alpha batch before it",
         [&] {
             quad(r, Rect(0, 0, 4, 4), red, BlendFunc::alphaBlend(), 0, white);
             // The texture is the same as its neighbours'; the blend alone puts this quad in a
             // batch of its own.
             quad(r, Rect(6, 0, 4, 4), green, BlendFunc::additive(), 0, white);
             quad(r, Rect(12, 0, 4, 4), blue, BlendFunc::alphaBlend(), 0, white);
         },
         2,
         {{1, 1, {255, 0, 0, 255}}, {7, 1, {0, 255, 0, 255}}, {13, 1, {0, 0, 255, 255}}}},
        {"blend modes keep their order where they overlap",
         [&] {
             quad(r, Rect(0, 0, 8, 4), red, BlendFunc::alphaBlend(), 0, white);
             quad(r, Rect(0, 0, 8, 4), green, BlendFunc::additive(), 0, white);
             // At x 5 it lies over red plus green, (255, 255, 0): with alpha 128 that leaves 127
             // of each and adds 128 of blue. At x 10 there is only the cleared target, which gives
             // (0, 0, 128, 128).
             quad(r, Rect(4, 0, 8, 4), {0, 0, 255, 128}, BlendFunc::alphaBlend(), 0, white);
         },
         3,
         {{1, 1, {255, 255, 0, 255}}, {5, 1, {127, 127, 128, 255}}, {10, 1, {0, 0, 128, 128}}}},
        {"an eraser keeps its place among the quads it cuts",
         [&] {
             quad(r, Rect(0, 0, 16, 4), red, BlendFunc::alphaBlend(), 0, white);
             // Erases x 0 to 4 of the red. The blue after it starts at x 2, so x 3 shows blue only
             // if the eraser runs between the two; x 1 stays empty.
             quad(r, Rect(0, 0, 4, 4), {255, 255, 255, 255},
                  {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, 0, white);
             quad(r, Rect(2, 0, 4, 4), blue, BlendFunc::alphaBlend(), 0, white);
         },
         3,
         {{1, 1, {0, 0, 0, 0}}, {3, 1, {0, 0, 255, 255}}, {10, 1, {255, 0, 0, 255}}}},
        {"a clip between two quads ends the batch",
         [&] {
             quad(r, Rect(0, 0, 4, 16), red, BlendFunc::alphaBlend(), 0, white);
             // Rows 0 to 7 from the top are 8 to 15 from the bottom, so the probe at y 12 is
             // inside the clip and the one at y 3 outside. The blue quad touches no red and shares
             // its texture and blend: only the command between them prevents a single call.
             clipTo(8, 0, 8, 8);  // the upper right quarter
             quad(r, Rect(8, 0, 8, 16), blue, BlendFunc::alphaBlend(), 0, white);
             unclip();
         },
         2,
         {{1, 1, {255, 0, 0, 255}}, {12, 12, {0, 0, 255, 255}}, {12, 3, {0, 0, 0, 0}}}},
        {"work for another target never joins this one's batch",
         [&] {
             quad(r, Rect(0, 0, 4, 4), red, BlendFunc::alphaBlend(), 0, white);
             // This target lives only until the lambda ends, and the probes in the table read the
             // outer one, so its pixel is checked here, after its popTarget.
             RefPtr<Texture> inner(Texture::createTarget(4, 4, "inner"));
             r->pushTarget(inner.get());
             r->clear({0, 0, 0, 0});
             quad(r, Rect(0, 0, 4, 4), green, BlendFunc::alphaBlend(), 0, white);
             r->popTarget();
             quad(r, Rect(12, 0, 4, 4), blue, BlendFunc::alphaBlend(), 0, white);
             EXPECT_TRUE(near(targetPixel(r, inner.get(), 1, 1), {0, 255, 0, 255}));
         },
         2,  // one per target: the inner one's green, then the red and blue together
         {{1, 1, {255, 0, 0, 255}}, {13, 1, {0, 0, 255, 255}}, {7, 1, {0, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        // The frame is there for the statistics, which are read after endFrame. The drawing itself
        // goes into the target, cleared for each case so that nothing carries over from the one
        // before.
        r->beginFrame({0, 0, 0, 255});
        r->pushTarget(target.get());
        r->clear({0, 0, 0, 0});
        c.queue();
        r->popTarget();
        r->endFrame(false);
        EXPECT_EQ(r->lastFrameStats().drawCalls, c.drawCalls) << c.what;
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(targetPixel(r, target.get(), p.x, p.y), p.want))
                << c.what << " at " << p.x << "," << p.y;
    }
}

// A crowded scene of overlapping, turned quads from four textures and three
// blend functions comes out byte for byte as drawing in queue order does,
// in fewer draw calls.
TEST_F(RendererTest, JoinedBatchesLeaveEveryPixelAsQueueOrderDoes) {
    std::vector<RefPtr<Texture>> textures;
    const SDL_Color colours[] = {
        {255, 80, 0, 200}, {0, 200, 255, 160}, {120, 255, 40, 255}, {255, 255, 255, 90}};
    for (int t = 0; t < 4; ++t)
        textures.emplace_back(solidTexture(colours[t], ("crowd " + std::to_string(t)).c_str()));
    const BlendFunc blends[] = {
        BlendFunc::alphaBlend(), BlendFunc::additive(), {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}};
    RefPtr<Texture> canvas(Texture::createTarget(96, 96, "crowd"));
    // Draws the same scene on each call, as the seed starts afresh, and returns the draw calls
    // with the pixels, which the caller frees. Reordering is switched on again before returning
    // because the renderer is shared with the other tests.
    auto drawCrowd = [&](bool reorder) {
        r->setReorderBatches(reorder);
        r->beginFrame({0, 0, 0, 255});
        r->pushTarget(canvas.get());
        r->clear({20, 30, 40, 255});
        uint32_t seed = 12345;
        // Gives a number from 0 to n - 1. The unsigned arithmetic wraps at 32 bits by definition,
        // so the sequence is the same everywhere. The lowest 8 bits are dropped because in such a
        // generator they repeat after short periods.
        auto next = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % uint32_t(n));
        };
        for (int i = 0; i < 300; ++i) {
            // h is half the side, 2 to 9. Centres lie anywhere from 0 to 95, so some quads can
            // reach over the target's edge.
            const float cx = float(next(96)), cy = float(next(96)), h = 2 + float(next(8));
            const float a = float(next(360)) * 3.14159265f / 180;
            const float cs = std::cos(a) * h, sn = std::sin(a) * h;
            // The parts of a braced list are evaluated left to right, which fixes the order in
            // which the random numbers are drawn. Red and green fall in 155 to 254, alpha in 100
            // to 255.
            const Color4B tint{uint8_t(155 + next(100)), uint8_t(155 + next(100)), 255,
                               uint8_t(100 + next(156))};
            Vertex v[4];
            // The corners before turning, in the order quadCorners uses: bottom-left,
            // bottom-right, top-right, top-left. Each is turned by a and scaled by h. With a of 90
            // degrees and h of 5, cs is 0 and sn is 5, so (-1, -1) lands at (cx + 5, cy - 5).
            const float lx[4] = {-1, 1, 1, -1}, ly[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k)
                v[k] = {{cx + lx[k] * cs - ly[k] * sn, cy + lx[k] * sn + ly[k] * cs},
                        tint,
                        {lx[k] > 0 ? 1.0f : 0.0f, ly[k] > 0 ? 0.0f : 1.0f}};
            const int pick = next(20);  // mostly alpha blending, now and then the others
            // Of 20 values, 0 to 15 give alpha blending, 16 to 18 additive and 19 the eraser. The
            // last two depend on what lies beneath, so a wrong reordering shows in the pixels.
            const BlendFunc& b = blends[pick < 16 ? 0 : pick < 19 ? 1 : 2];
            r->addQuad(0, textures[size_t(next(4))].get(), b, v);
        }
        r->popTarget();
        r->endFrame(false);
        const int calls = r->lastFrameStats().drawCalls;
        SDL_Surface* pixels = r->readPixels(canvas.get());
        r->setReorderBatches(true);
        return std::make_pair(calls, pixels);
    };
    auto [inOrderCalls, inOrder] = drawCrowd(false);
    auto [joinedCalls, joined] = drawCrowd(true);
    ASSERT_TRUE(inOrder && joined);
    int differing = 0;
    // Compares row by row, 96 * 4 bytes each, because the pitch may include padding whose contents
    // mean nothing. The sum counts differing rows, not pixels.
    for (int y = 0; y < 96; ++y)
        differing +=
            std::memcmp(static_cast<uint8_t*>(inOrder->pixels) + y * inOrder->pitch,
                        static_cast<uint8_t*>(joined->pixels) + y * joined->pitch, 96 * 4) != 0;
    EXPECT_EQ(differing, 0) << "rows that differ";
    // Equal pixels alone would also pass if nothing were joined, so joining must save more than a
    // quarter: with 200 calls in order, at most 149 are allowed.
    EXPECT_LT(joinedCalls, inOrderCalls * 3 / 4) << inOrderCalls << " in order";
    SDL_FreeSurface(inOrder);
    SDL_FreeSurface(joined);
}

TEST_F(RendererTest, ColourMaskKeepsMaskedChannels) {
    drawIntoTarget({10, 20, 30, 40}, [&] {
        // Lets only red and blue through. With blending disabled the lower half becomes (200, 20,
        // 200, 40): green and alpha keep their cleared values.
        r->setColorMask(true, false, true, false);
        quad(r, Rect(0, 0, 16, 8), {200, 200, 200, 255}, BlendFunc::disabled());
        // Opened again before the second quad is queued. The two halves come out differently, so
        // the mask applies to the work queued after it and not to the whole target.
        r->setColorMask(true, true, true, true);
        quad(r, Rect(0, 8, 16, 8), {200, 200, 200, 255}, BlendFunc::disabled());
    });
    EXPECT_TRUE(near(targetPixel(r, target.get(), 4, 2), {200, 20, 200, 40}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 4, 12), {200, 200, 200, 255}));
    // A later clear is not held back by a mask set earlier.
    drawIntoTarget({1, 2, 3, 4}, [&] {});
    EXPECT_TRUE(near(targetPixel(r, target.get(), 4, 2), {1, 2, 3, 4}));
}

TEST_F(RendererTest, NestedTargetsEachGetTheirOwnWork) {
    RefPtr<Texture> inner(Texture::createTarget(4, 4, "inner"));
    r->pushTarget(target.get());
    r->clear({0, 0, 0, 255});
    quad(r, Rect(0, 0, 16, 16), {255, 0, 0, 255});
    r->pushTarget(inner.get());
    EXPECT_EQ(r->targetDepth(), 2);
    r->clear({0, 0, 0, 0});
    // Covers the left half of the inner target and leaves the right half transparent. Drawn over
    // the red at its own size, it therefore gives green at x 1 and lets the red show at x 3.
    quad(r, Rect(0, 0, 2, 4), {0, 255, 0, 255});
    r->popTarget();
    // The inner picture drawn into the outer one, on top of the red.
    quad(r, Rect(0, 0, 4, 4), {255, 255, 255, 255}, BlendFunc::alphaBlend(), 0, inner.get());
    // The inner target was popped before its picture was queued here, so its work is complete when
    // the outer one samples it.
    r->popTarget();
    EXPECT_EQ(r->targetDepth(), 0);
    EXPECT_TRUE(near(targetPixel(r, inner.get(), 1, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(near(targetPixel(r, inner.get(), 3, 1), {0, 0, 0, 0}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 1, 1), {0, 255, 0, 255}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 3, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(near(targetPixel(r, target.get(), 10, 10), {255, 0, 0, 255}));
}

TEST_F(RendererTest, EmptyTexturesAndBadInputDrawNothing) {
    RefPtr<Texture> empty(Texture::createEmpty("nothing"));
    // The last index is far beyond the four vertices, so a call that followed it would read
    // outside the array.
    const int badIndices[] = {0, 1, 99};
    Vertex v[4];
    quadCorners(v, Rect(0, 0, 16, 16), {255, 255, 255, 255});
    // Each call is bad in its own way: a texture without a picture, two indices where a triangle
    // needs three, and no vertices at all. The target must keep its clear colour.
    drawIntoTarget({5, 5, 5, 255}, [&] {
        r->addQuad(0, empty.get(), BlendFunc::alphaBlend(), v);
        r->addTriangles(0, whiteTexture(), BlendFunc::alphaBlend(), v, 4, badIndices, 2);
        r->addTriangles(0, whiteTexture(), BlendFunc::alphaBlend(), nullptr, 4, badIndices, 3);
    });
    EXPECT_TRUE(near(targetPixel(r, target.get(), 8, 8), {5, 5, 5, 255}));
    // Capturing starts only now, so the single line expected belongs to the refused push. The
    // depth stays 0, which is why no popTarget follows.
    LogCapture capture;
    r->pushTarget(empty.get());  // not a target texture
    EXPECT_EQ(r->targetDepth(), 0);
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
