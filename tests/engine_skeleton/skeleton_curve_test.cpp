// Curve sampling: the quick sampler (a guess from the cuts made at load, then
// Newton steps) must give what searching the whole Bézier segment gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

using namespace ww::skel;

namespace {

// The value by halving the parameter range 60 times, in double: the curve as
// drawn, to well past float precision.
double bisected(const CurveFrames& f, double time, int v) {
    const int n = f.frameCount(), N = f.valueCount;
    if (time >= f.times[size_t(n - 1)]) return f.values[size_t((n - 1) * N + v)];
    int i =
        int(std::upper_bound(f.times.begin(), f.times.end(), float(time)) - f.times.begin()) - 1;
    i = std::max(i, 0);
    const double t0 = f.times[size_t(i)], t1 = f.times[size_t(i + 1)];
    const double v0 = f.values[size_t(i * N + v)], v1 = f.values[size_t((i + 1) * N + v)];
    if (f.kinds[size_t(i)] == CurveKind::Stepped) return v0;
    if (f.kinds[size_t(i)] == CurveKind::Linear) return v0 + (v1 - v0) * (time - t0) / (t1 - t0);
    const float* p = &f.bezier[size_t(i) * size_t(4 * N) + size_t(4 * v)];
    auto cubic = [](double a, double b, double c, double d, double s) {
        const double u = 1 - s;
        return u * u * u * a + 3 * u * u * s * b + 3 * u * s * s * c + s * s * s * d;
    };
    double lo = 0, hi = 1;
    for (int it = 0; it < 60; ++it) {
        const double s = 0.5 * (lo + hi);
        (cubic(t0, p[0], p[2], t1, s) < time ? lo : hi) = s;
    }
    return cubic(v0, p[1], p[3], v1, 0.5 * (lo + hi));
}

// A one-value timeline of two keys shaped by control points in (time, value) units.
CurveFrames segment(float t0, float v0, float t1, float v1, CurveKind kind,
                    std::vector<float> controls = {0, 0, 0, 0}) {
    CurveFrames f;
    f.times = {t0, t1};
    f.values = {v0, v1};
    f.kinds = {kind, CurveKind::Linear};
    f.bezier = controls;
    f.bezier.resize(8, 0.0f);
    f.prepare();
    return f;
}

// Largest difference from the bisection over many times in the segment,
// the ends and the cuts included, relative to the size of the value. The
// tolerance (1e-5) is float rounding: the sampler it replaced, a 24-step
// float bisection, was off by up to 2.5e-3 on the steep cases below.
double worstError(const CurveFrames& f) {
    double worst = 0, scale = 1;
    for (float v : f.values) scale = std::max(scale, double(std::fabs(v)));
    for (size_t k = 0; k < f.bezier.size(); k += 2)
        scale = std::max(scale, double(std::fabs(f.bezier[k + 1])));
    std::vector<float> times;
    const float t0 = f.times.front(), t1 = f.times.back();
    for (int k = 0; k <= 997; ++k) times.push_back(t0 + (t1 - t0) * float(k) / 997);
    for (int k = 0; k <= CurveFrames::kSpans; ++k)
        times.push_back(t0 + (t1 - t0) * float(k) / CurveFrames::kSpans);
    times.push_back(std::nextafter(t1, t0));
    times.push_back(t1 + 1);
    for (float t : times)
        for (int v = 0; v < f.valueCount; ++v)
            worst = std::max(worst, std::fabs(double(f.valueAt(t, v)) - bisected(f, t, v)) / scale);
    return worst;
}

TEST(SkeletonCurve, SamplesMatchTheWholeSegmentSearch) {
    struct Case {
        const char* name;
        CurveFrames curve;
    };
    const Case cases[] = {
        {"linear", segment(0, 10, 2, -30, CurveKind::Linear)},
        {"stepped", segment(0, 10, 2, -30, CurveKind::Stepped)},
        {"ease in and out", segment(0, 0, 2, 100, CurveKind::Bezier, {0.5f, 0, 1.5f, 100})},
        // Control times on the ends: the curve starts and stops with no speed in time.
        {"flat in time at both ends", segment(0, 0, 1, 360, CurveKind::Bezier, {0, 0, 1, 360})},
        // Crossed control times: time stands still half way, the value leaps.
        {"steep in the middle", segment(0, 0, 1, 1, CurveKind::Bezier, {1, 0, 0, 1})},
        {"steep start", segment(0, 0, 0.2f, 50, CurveKind::Bezier, {0, 50, 0.2f, 50})},
        {"handles overshoot", segment(0, 0, 1, 1, CurveKind::Bezier, {0.3f, -2, 0.7f, 3})},
        {"far down the time line",
         segment(30, -5, 30.1f, 5, CurveKind::Bezier, {30.09f, -5, 30.1f, 5})},
        {"a very short key",
         segment(1, 0, 1.0005f, 90, CurveKind::Bezier, {1.0004f, 0, 1.0001f, 90})},
    };
    for (const Case& c : cases) {
        EXPECT_LT(worstError(c.curve), 1e-5) << c.name;
        // Without the cuts (keys built by hand) the sampler searches the whole segment.
        CurveFrames bare = c.curve;
        bare.cuts.clear();
        EXPECT_LT(worstError(bare), 1e-5) << c.name << ", without cuts";
    }
}

TEST(SkeletonCurve, AllValuesAtOnceMatchEachValueAlone) {
    // Three keys, two values with curves of their own, then a stepped key.
    CurveFrames f;
    f.valueCount = 2;
    f.times = {0, 1, 3};
    f.values = {0, 10, 5, -10, 7, 7};
    f.kinds = {CurveKind::Bezier, CurveKind::Stepped, CurveKind::Linear};
    f.bezier = {0.1f, 4, 0.9f, 5, 0.6f, 20, 0.7f, -40, 0, 0, 0, 0,
                0,    0, 0,    0, 0,    0,  0,    0,   0, 0, 0, 0};
    f.prepare();
    EXPECT_LT(worstError(f), 1e-5);
    for (float t : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f, 2.0f, 3.0f, 9.0f}) {
        float both[2];
        f.valuesAt(t, both);
        EXPECT_EQ(both[0], f.valueAt(t, 0)) << t;
        EXPECT_EQ(both[1], f.valueAt(t, 1)) << t;
    }
}

TEST(SkeletonCurve, EveryCurveOfTheKittenMatchesTheWholeSegmentSearch) {
    std::ifstream in(std::string(WW_RESOURCES) + "/Cat.json");
    ASSERT_TRUE(in) << "Cat.json";
    std::stringstream text;
    text << in.rdbuf();
    auto data = SkeletonData::parse(text.str(), nullptr, 1, "Cat.json");
    ASSERT_TRUE(data);
    int beziers = 0;
    double worst = 0;
    for (const Animation& a : data->animations())
        for (const Timeline& tl : a.timelines) {
            const CurveFrames& f = tl.curve;
            if (f.frameCount() >= 2) worst = std::max(worst, worstError(f));
            beziers += int(std::count(f.kinds.begin(), f.kinds.end(), CurveKind::Bezier));
        }
    EXPECT_GT(beziers, 100);
    EXPECT_LT(worst, 1e-5);
}

}  // namespace
