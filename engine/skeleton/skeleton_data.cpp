#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"

namespace ww::skel {

namespace {

float cubic(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

}  // namespace

float CurveFrames::valueAt(float time, int v) const {
    const int n = frameCount();
    if (n == 0) return 0;
    const int N = valueCount;
    if (time >= times[size_t(n - 1)]) return values[size_t((n - 1) * N + v)];
    int i = int(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    if (i < 0) i = 0;
    float t0 = times[size_t(i)], t1 = times[size_t(i + 1)];
    float v0 = values[size_t(i * N + v)], v1 = values[size_t((i + 1) * N + v)];
    switch (kinds[size_t(i)]) {
        case CurveKind::Stepped:
            return v0;
        case CurveKind::Linear:
            return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
        case CurveKind::Bezier:
            break;
    }
    // Bézier from (t0, v0) to (t1, v1): find s with x(s) = time (x is monotonic
    // because the control times lie inside the segment), then y(s).
    const float* p = &bezier[size_t(i) * size_t(4 * N) + size_t(4 * v)];
    float lo = 0, hi = 1, s = 0.5f;
    for (int it = 0; it < 24; ++it) {
        s = 0.5f * (lo + hi);
        if (cubic(t0, p[0], p[2], t1, s) < time)
            lo = s;
        else
            hi = s;
    }
    return cubic(v0, p[1], p[3], v1, s);
}

const Attachment* Skin::find(int slot, const std::string& name) const {
    if (slot < 0 || size_t(slot) >= attachments.size()) return nullptr;
    auto& m = attachments[size_t(slot)];
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.get();
}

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
    const std::string key = FileUtils::shared().resourceRoot() + '\n' + atlasFile;
    auto it = _atlases.find(key);
    if (it != _atlases.end()) return it->second;
    std::shared_ptr<const Atlas> atlas = Atlas::load(atlasFile);
    if (atlas) _atlases[key] = atlas;
    return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonCache::get(const std::string& jsonFile,
                                                       const std::string& atlasFile, float scale) {
    char scaleText[32];
    snprintf(scaleText, sizeof scaleText, "%g", double(scale));
    std::string key =
        FileUtils::shared().resourceRoot() + '\n' + jsonFile + '\n' + atlasFile + '\n' + scaleText;
    auto it = _data.find(key);
    if (it != _data.end()) return it->second;
    std::shared_ptr<const Atlas> atlas;
    if (!atlasFile.empty()) {
        atlas = this->atlas(atlasFile);
        if (!atlas) return nullptr;
    }
    if (!FileUtils::shared().isSafeAssetName(jsonFile)) {
        log("skeleton %s: refused: the name leaves the resource folder", jsonFile.c_str());
        return nullptr;
    }
    auto text = FileUtils::shared().readResourceText(jsonFile);
    if (!text) {
        log("skeleton %s: cannot read the file", jsonFile.c_str());
        return nullptr;
    }
    std::shared_ptr<const SkeletonData> data = SkeletonData::parse(*text, atlas, scale, jsonFile);
    if (!data) return nullptr;
    _data[key] = data;
    return data;
}

void SkeletonCache::clear() {
    _data.clear();
    _atlases.clear();
}

}  // namespace ww::skel
