/*
 * Samples keyed animation curves, works out the quads of region attachments, finds skeleton parts
 * by name and shares parsed skeletons. Sampling picks the segment a time falls in, then blends its
 * two keys; for a Bézier segment it first solves the time curve for its parameter, starting from
 * the cuts when `prepare` has made them. The cache looks among finished skeletons, then among
 * parses under way, and only then reads files. A prefetch hands its result over through a future
 * that `get` collects. The cache's maps have no lock, so calls to it belong on one thread.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww::skel {

namespace {

// Exact at both ends: s = 0 gives p0 and s = 1 gives p3, so neighbouring segments meet without a
// jump.
float cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// The time of a Bézier segment since its first key, as a polynomial in the
// curve parameter s. Counting from the key keeps the precision of short keys
// late in a long animation.
struct TimeCurve {
    float a, b, c;  // x(s) = s * (c + s * (b + s * a))
    // Only differences from p0 enter, so at(0) is 0 and at(1) is p3 - p0. Times 0, 1, 2, 3 give a
    // = 0, b = 0, c = 3, a plain x(s) = 3s.
    TimeCurve(float p0, float p1, float p2, float p3)
        : a((p3 - p0) + 3 * ((p1 - p0) - (p2 - p0))),
          b(3 * ((p2 - p0) - 2 * (p1 - p0))),
          c(3 * (p1 - p0)) {}
    float at(float s) const { return s * (c + s * (b + s * a)); }
    float slope(float s) const { return c + s * (2 * b + 3 * a * s); }
};

// The s in [lo, hi] with x(s) = elapsed, x rising over the bracket (the
// control times lie inside the segment): Newton's method from `s`, falling
// back to halving the bracket whenever a step would leave it or gains too little.
float solveParam(const TimeCurve& x, float elapsed, float lo, float hi, float s) {
    float lastStep = hi - lo, step = lastStep;
    for (int it = 0; it < 40; ++it) {
        const float f = x.at(s) - elapsed;
        if (f == 0) return s;
        // As x rises, the sign of the error tells which side of s the root is on, so the bracket
        // shrinks on every pass and keeps the root inside.
        if (f < 0)
            lo = s;
        else
            hi = s;
        const float df = x.slope(s);
        // A flat or falling curve has no usable Newton step; lo - 1 lies outside the bracket and
        // so forces the halving below, without a division by zero.
        const float next = df > 0 ? s - f / df : lo - 1;
        // `lastStep` is the step before the previous one. A Newton step longer than half of it
        // converges too slowly, and halving takes over.
        if (next <= lo || next >= hi || std::fabs(2 * f) > std::fabs(lastStep * df)) {
            lastStep = step;
            step = 0.5f * (hi - lo);
            s = lo + step;
        } else {
            lastStep = step;
            step = std::fabs(next - s);
            s = next;
        }
        // The tolerance is on s, which runs from 0 to 1, not on time, so short and long segments
        // are solved equally finely.
        if (step <= 6e-8f || hi - lo <= 6e-8f) return s;
    }
    return s;
}

}  // namespace

// Of keys sharing a time the last one wins: with times 0, 1, 1, 2, time 1 gives index 2. A time
// before the first key gives 0. At or past the last key it gives the last index, which has no
// segment after it, so callers deal with that case first.
int CurveFrames::segmentAt(float time) const {
    int i = int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    return i < 0 ? 0 : i;
}

void CurveFrames::prepare() {
    const int n = frameCount(), N = valueCount;
    cuts.clear();
    if (std::find(kinds.begin(), kinds.end(), CurveKind::Bezier) == kinds.end()) return;
    // Frames that are not Bézier get room too, so an index follows directly from frame and value:
    // 3 frames of 2 values take 3 * 2 * 9 = 54 floats. The zero fill also sets each first cut,
    // c[0].
    cuts.assign(size_t(n) * size_t(N) * (kSpans + 1), 0.0f);
    for (int i = 0; i + 1 < n; ++i) {
        if (kinds[size_t(i)] != CurveKind::Bezier) continue;
        const float t0 = times[size_t(i)], t1 = times[size_t(i + 1)];
        for (int v = 0; v < N; ++v) {
            float* c = &cuts[(size_t(i) * size_t(N) + size_t(v)) * (kSpans + 1)];
            const float* p = &bezier[size_t(i) * size_t(4 * N) + size_t(4 * v)];
            const TimeCurve x(t0, p[0], p[2], t1);
            c[kSpans] = 1;
            for (int j = 1; j < kSpans; ++j) {
                const float f = float(j) / kSpans;
                // The max keeps the cuts from stepping back through rounding, so two neighbours
                // always form a valid bracket. A segment of no length has nothing to solve and
                // gets evenly spaced cuts.
                c[j] = t1 > t0 ? std::max(c[j - 1], solveParam(x, (t1 - t0) * f, 0, 1, f)) : f;
            }
        }
    }
}

// Reads key i + 1 as well, so i must be below the last frame.
float CurveFrames::segmentValue(int i, float time, int v) const {
    const int N = valueCount;
    const float t0 = times[size_t(i)], t1 = times[size_t(i + 1)];
    const float v0 = values[size_t(i * N + v)], v1 = values[size_t((i + 1) * N + v)];
    switch (kinds[size_t(i)]) {
        case CurveKind::Stepped:
            return v0;
        case CurveKind::Linear:
            return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
        case CurveKind::Bezier:
            break;
    }
    // Bézier from (t0, v0) to (t1, v1): find s with x(s) = time, then y(s).
    const float* p = &bezier[size_t(i) * size_t(4 * N) + size_t(4 * v)];
    const float u = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 1.0f;
    float lo = 0, hi = 1, guess = u;
    if (!cuts.empty()) {
        const float* c = &cuts[(size_t(i) * size_t(N) + size_t(v)) * (kSpans + 1)];
        // For u = 0.3, k is 2.4: the bracket runs from c[2] to c[3] and the guess lies 40% of the
        // way along it.
        const float k = u * kSpans;
        // At u = 1, k equals kSpans; the min keeps j + 1 on the last cut of this value.
        const int j = std::min(int(k), kSpans - 1);
        lo = c[j];
        hi = c[j + 1];
        guess = lo + (hi - lo) * (k - float(j));
    }
    const float s = solveParam(TimeCurve(t0, p[0], p[2], t1), time - t0, lo, hi, guess);
    return cubic(v0, p[1], p[3], v1, s);
}

// The last key's value holds from its time onwards, which also keeps `segmentValue` within the
// keys. A curve without keys gives 0.
float CurveFrames::valueAt(float time, int v) const {
    const int n = frameCount();
    if (n == 0) return 0;
    if (time >= times[size_t(n - 1)]) return values[size_t((n - 1) * valueCount + v)];
    return segmentValue(segmentAt(time), time, v);
}

// Gives the same results as `valueAt` for each value; `out` needs room for valueCount floats even
// when there are no keys, since it is then filled with zeros.
void CurveFrames::valuesAt(float time, float* out) const {
    const int n = frameCount(), N = valueCount;
    if (n == 0) {
        std::fill(out, out + N, 0.0f);
        return;
    }
    if (time >= times[size_t(n - 1)]) {
        std::copy_n(values.begin() + (n - 1) * N, N, out);
        return;
    }
    const int i = segmentAt(time);
    for (int v = 0; v < N; ++v) out[v] = segmentValue(i, time, v);
}

void Attachment::regionQuad(Vec2 corners[4], Vec2 uvs[4]) const {
    float lx = -width / 2 * scaleX, ly = -height / 2 * scaleY;
    float lx2 = -lx, ly2 = -ly;
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // bottom-left and top-right, fractions of the image
    // Without a region, or with one of no original size, the quad spans the full width and height,
    // and nothing is divided by zero.
    if (const AtlasRegion* r = region; r && r->originalWidth > 0 && r->originalHeight > 0) {
        // Stripped whitespace: the quad covers only the packed pixels.
        float ow = float(r->originalWidth), oh = float(r->originalHeight);
        // Attachment units per original pixel, so an image may be shown at another size than it
        // was drawn.
        float rsx = width / ow * scaleX, rsy = height / oh * scaleY;
        // With width and originalWidth 100, offsetX 10, packed width 60 and scale 1, x runs from
        // -50 + 10 = -40 to 20, and u from 0.1 to 0.7.
        lx += float(r->offsetX) * rsx;
        ly += float(r->offsetY) * rsy;
        lx2 = lx + float(r->width) * rsx;
        ly2 = ly + float(r->height) * rsy;
        u0 = float(r->offsetX) / ow;
        u1 = float(r->offsetX + r->width) / ow;
        // offsetY counts from the bottom while v counts from the top, hence the flip: height 100,
        // offsetY 20 and packed height 50 give v0 = 0.8 and v1 = 0.3.
        v0 = (oh - float(r->offsetY)) / oh;
        v1 = (oh - float(r->offsetY + r->height)) / oh;
    }
    const float cs = std::cos(degToRad(rotation)), sn = std::sin(degToRad(rotation));
    const Vec2 quad[4] = {{lx, ly}, {lx2, ly}, {lx2, ly2}, {lx, ly2}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = quad[i];
        // Scale is already in the corners; rotation comes next and the offset last, so x and y are
        // not turned by the attachment's own rotation.
        corners[i] = Vec2(cs * p.x - sn * p.y + x, sn * p.x + cs * p.y + y);
        uvs[i] = uv[i];
    }
}

// A snapshot: after a change to the region, size, offset, rotation or scale it must be called
// again, or the kept corners are stale.
void Attachment::keepRegionQuad() {
    regionQuad(quadCorners, quadUVs);
    quadKept = true;
}

// Looks in this skin only, with no fallback to the default one. The skin owns the result.
const Attachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= attachments.size()) return nullptr;
    auto& m = attachments[size_t(slot)];
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

// -1 means no such bone; test for it before using the result as an index.
int SkeletonData::findBone(const std::string& name) const {
    auto it = _boneIndex.find(name);
    return it == _boneIndex.end() ? -1 : it->second;
}

int SkeletonData::findSlot(const std::string& name) const {
    auto it = _slotIndex.find(name);
    return it == _slotIndex.end() ? -1 : it->second;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : _skins)
        if (s->name == name) return s.get();
    return nullptr;
}

// The pointer leads into the data's own vector, so it is good only while the SkeletonData lives.
const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : _animations)
        if (a.name == name) return &a;
    return nullptr;
}

SkeletonCache& SkeletonCache::shared() {
    static SkeletonCache cache;
    return cache;
}

std::shared_ptr<const Atlas> SkeletonCache::atlas(const std::string& atlasFile) {
    // The resource root is part of the key, so the same name under another root is a separate
    // entry.
    const std::string key = FileUtils::shared().resourceRoot() + '\n' + atlasFile;
    auto it = _atlases.find(key);
    if (it != _atlases.end()) return it->second;
    std::shared_ptr<const Atlas> atlas = Atlas::load(atlasFile);
    // A failed load is not remembered, so the next request tries again.
    if (atlas) _atlases[key] = atlas;
    return atlas;
}

namespace {
std::string dataKey(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    char scaleText[32];
    // Scale belongs in the key because it goes into the parse: one file at 0.5 and at 1 gives two
    // separate skeletons.
    snprintf(scaleText, sizeof scaleText, "%g", double(scale));
    return FileUtils::shared().resourceRoot() + '\n' + jsonFile + '\n' + atlasFile + '\n' +
           scaleText;
}
}  // namespace

SkeletonCache::~SkeletonCache() {
    clear();
}

bool SkeletonCache::read(const std::string& jsonFile, const std::string& atlasFile,
                         std::shared_ptr<const Atlas>& atlas, std::string& text) {
    // An empty atlas name is allowed and leaves `atlas` as passed in. An atlas loaded here stays
    // cached even if the skeleton text then fails.
    if (!atlasFile.empty()) {
        atlas = this->atlas(atlasFile);
        if (!atlas) return false;
    }
    if (!FileUtils::shared().isSafeAssetName(jsonFile)) {
        log("skeleton %s: refused: the name leaves the resource folder", jsonFile.c_str());
        return false;
    }
    auto read = FileUtils::shared().readResourceText(jsonFile);
    if (!read) {
        log("skeleton %s: cannot read the file", jsonFile.c_str());
        return false;
    }
    text = std::move(*read);
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonCache::get(const std::string& jsonFile,
                                                       const std::string& atlasFile, float scale) {
    const std::string key = dataKey(jsonFile, atlasFile, scale);
    auto it = _data.find(key);
    if (it != _data.end()) return it->second;
    auto pending = _pending.find(key);
    if (pending != _pending.end()) {
        // Blocks until the worker is done. A future yields its result once, so the entry is erased
        // right after.
        Parsed parsed = pending->second.get();
        _pending.erase(pending);
        LogHold::replay(parsed.lines);
        // A refused skeleton is not stored, so the next `get` reads and parses it afresh.
        if (parsed.data) _data[key] = parsed.data;
        return parsed.data;
    }
    std::shared_ptr<const Atlas> atlas;
    std::string text;
    if (!read(jsonFile, atlasFile, atlas, text)) return nullptr;
    std::shared_ptr<const SkeletonData> data = SkeletonData::parse(text, atlas, scale, jsonFile);
    if (!data) return nullptr;
    _data[key] = data;
    return data;
}

void SkeletonCache::prefetch(const std::string& jsonFile, const std::string& atlasFile,
                             float scale) {
    const std::string key = dataKey(jsonFile, atlasFile, scale);
    if (_data.count(key) || _pending.count(key)) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    get(jsonFile, atlasFile, scale);
#else
    // Reading happens on the calling thread, as it touches the atlas map; only the parse moves to
    // the worker.
    std::shared_ptr<const Atlas> atlas;
    std::string text;
    {
        // A file that cannot be read is logged when the screen asks for it.
        LogHold quiet;
        if (!read(jsonFile, atlasFile, atlas, text)) return;
    }
    // The closure owns the text and a share of the atlas, so the parse depends on no local of this
    // call and on no cache entry.
    auto parse = [text = std::move(text), atlas, scale, jsonFile]() {
        LogHold hold;
        Parsed parsed;
        parsed.data = SkeletonData::parse(text, atlas, scale, jsonFile);
        parsed.lines = hold.take();
#ifdef __GLIBC__
        // The parse's scratch was freed into this thread's own heap, which
        // would keep it (several MB for the kitten) for nobody: hand it back.
        malloc_trim(0);
#endif
        return parsed;
    };
    try {
        // The async policy starts the parse at once instead of putting it off until `get`. The
        // right side is evaluated before the map is indexed, so a failed start leaves no empty
        // future for `get` to trip over.
        _pending[key] = std::async(std::launch::async, std::move(parse));
    } catch (const std::system_error&) {
        get(jsonFile, atlasFile, scale);  // no thread to be had: parse here
    }
#endif
}

// Skeletons and atlases still held elsewhere live on through their shared pointers; results not
// yet collected are dropped along with their log lines.
void SkeletonCache::clear() {
    _pending.clear();  // waits for parses under way
    _data.clear();
    _atlases.clear();
}

}  // namespace ww::skel
