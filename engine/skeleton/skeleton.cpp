#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace ww::skel {

namespace {
float cosDeg(float d) {
    return std::cos(degToRad(d));
}
float sinDeg(float d) {
    return std::sin(degToRad(d));
}
}  // namespace

float Bone::worldRotationX() const {
    return radToDeg(std::atan2(c, a));
}
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::worldScaleY() const {
    return std::sqrt(b * b + d * d);
}

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _bones.resize(_data->bones().size());
    for (size_t i = 0; i < _bones.size(); ++i) _bones[i].data = &_data->bones()[i];
    _slots.resize(_data->slots().size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].data = &_data->slots()[i];
        _slots[i].baseAttachment = _slots[i].data->attachment;
    }
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = _data->findBone(name);
    return i < 0 ? nullptr : &_bones[size_t(i)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int i = _data->findSlot(name);
    return i < 0 ? nullptr : &_slots[size_t(i)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& b : _bones) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    _drawOrder.resize(_slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        _drawOrder[i] = int(i);
        s.color = s.data->color;
        s.baseAttachment = s.data->attachment;
        s.attachment = s.baseAttachment.empty() ? nullptr : getAttachment(int(i), s.baseAttachment);
        s.deform.clear();
    }
}

void Skeleton::resetForAnimation() {
    setBonesToSetupPose();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        _drawOrder[i] = int(i);
        s.attachment = s.baseAttachment.empty() ? nullptr : getAttachment(int(i), s.baseAttachment);
        s.deform.clear();
    }
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    _skin = skin;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.attachment = s.baseAttachment.empty() ? nullptr : getAttachment(int(i), s.baseAttachment);
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (_skin)
        if (const Attachment* a = _skin->find(slot, name)) return a;
    if (const Skin* d = _data->defaultSkin()) return d->find(slot, name);
    return nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachment) {
    int i = _data->findSlot(slotName);
    if (i < 0) return false;
    Slot& s = _slots[size_t(i)];
    if (attachment.empty()) {
        s.baseAttachment.clear();
        s.attachment = nullptr;
        return true;
    }
    const Attachment* a = getAttachment(i, attachment);
    if (!a) return false;
    s.baseAttachment = attachment;
    s.attachment = a;
    return true;
}

void Skeleton::updateWorldTransform() {
    for (Bone& bone : _bones) {
        const BoneData& bd = *bone.data;
        const float rotation = bone.rotation;
        if (bd.parent < 0) {
            float ry = rotation + 90 + bone.shearY;
            bone.a = cosDeg(rotation + bone.shearX) * bone.scaleX;
            bone.b = cosDeg(ry) * bone.scaleY;
            bone.c = sinDeg(rotation + bone.shearX) * bone.scaleX;
            bone.d = sinDeg(ry) * bone.scaleY;
            bone.worldX = bone.x;
            bone.worldY = bone.y;
            continue;
        }
        const Bone& p = _bones[size_t(bd.parent)];
        float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
        bone.worldX = pa * bone.x + pb * bone.y + p.worldX;
        bone.worldY = pc * bone.x + pd * bone.y + p.worldY;
        switch (bd.inherit) {
            case Inherit::Normal: {
                float ry = rotation + 90 + bone.shearY;
                float la = cosDeg(rotation + bone.shearX) * bone.scaleX;
                float lb = cosDeg(ry) * bone.scaleY;
                float lc = sinDeg(rotation + bone.shearX) * bone.scaleX;
                float ld = sinDeg(ry) * bone.scaleY;
                bone.a = pa * la + pb * lc;
                bone.b = pa * lb + pb * ld;
                bone.c = pc * la + pd * lc;
                bone.d = pc * lb + pd * ld;
                break;
            }
            case Inherit::OnlyTranslation: {
                float ry = rotation + 90 + bone.shearY;
                bone.a = cosDeg(rotation + bone.shearX) * bone.scaleX;
                bone.b = cosDeg(ry) * bone.scaleY;
                bone.c = sinDeg(rotation + bone.shearX) * bone.scaleX;
                bone.d = sinDeg(ry) * bone.scaleY;
                break;
            }
            case Inherit::NoRotationOrReflection: {
                // Keep the parent's scale and shear but not its rotation.
                float s = pa * pa + pc * pc, prx;
                if (s > 0.0001f) {
                    s = std::fabs(pa * pd - pb * pc) / s;
                    pb = pc * s;
                    pd = pa * s;
                    prx = radToDeg(std::atan2(pc, pa));
                } else {
                    pa = 0;
                    pc = 0;
                    prx = 90 - radToDeg(std::atan2(pd, pb));
                }
                float rx = rotation + bone.shearX - prx;
                float ry = rotation + bone.shearY - prx + 90;
                float la = cosDeg(rx) * bone.scaleX;
                float lb = cosDeg(ry) * bone.scaleY;
                float lc = sinDeg(rx) * bone.scaleX;
                float ld = sinDeg(ry) * bone.scaleY;
                bone.a = pa * la - pb * lc;
                bone.b = pa * lb - pb * ld;
                bone.c = pc * la + pd * lc;
                bone.d = pc * lb + pd * ld;
                break;
            }
            case Inherit::NoScale:
            case Inherit::NoScaleOrReflection: {
                // Keep the parent's rotation but not its scale.
                float cs = cosDeg(rotation), sn = sinDeg(rotation);
                float za = pa * cs + pb * sn;
                float zc = pc * cs + pd * sn;
                float s = std::sqrt(za * za + zc * zc);
                if (s > 0.00001f) s = 1 / s;
                za *= s;
                zc *= s;
                s = std::sqrt(za * za + zc * zc);
                if (bd.inherit == Inherit::NoScale && pa * pd - pb * pc < 0) s = -s;
                float r = kPi / 2 + std::atan2(zc, za);
                float zb = std::cos(r) * s;
                float zd = std::sin(r) * s;
                float la = cosDeg(bone.shearX) * bone.scaleX;
                float lb = cosDeg(90 + bone.shearY) * bone.scaleY;
                float lc = sinDeg(bone.shearX) * bone.scaleX;
                float ld = sinDeg(90 + bone.shearY) * bone.scaleY;
                bone.a = za * la + zb * lc;
                bone.b = za * lb + zb * ld;
                bone.c = zc * la + zd * lc;
                bone.d = zc * lb + zd * ld;
                break;
            }
        }
    }
}

bool Skeleton::slotGeometry(const Slot& slot, SlotGeometry& out) const {
    const Attachment* att = slot.attachment;
    out.slot = &slot;
    out.positions.clear();
    out.uvs.clear();
    out.indices.clear();
    if (!att) return false;
    out.region = att->region;
    const Bone& bone = _bones[size_t(slot.data->bone)];
    if (att->type == AttachmentType::Region) {
        float lx = -att->width / 2 * att->scaleX, ly = -att->height / 2 * att->scaleY;
        float lx2 = -lx, ly2 = -ly;
        float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // bottom-left and top-right, fractions of the image
        if (const AtlasRegion* r = att->region;
            r && r->originalWidth > 0 && r->originalHeight > 0) {
            // Stripped whitespace: the quad covers only the packed pixels.
            float ow = float(r->originalWidth), oh = float(r->originalHeight);
            float rsx = att->width / ow * att->scaleX, rsy = att->height / oh * att->scaleY;
            lx += float(r->offsetX) * rsx;
            ly += float(r->offsetY) * rsy;
            lx2 = lx + float(r->width) * rsx;
            ly2 = ly + float(r->height) * rsy;
            u0 = float(r->offsetX) / ow;
            u1 = float(r->offsetX + r->width) / ow;
            v0 = (oh - float(r->offsetY)) / oh;
            v1 = (oh - float(r->offsetY + r->height)) / oh;
        }
        float cs = cosDeg(att->rotation), sn = sinDeg(att->rotation);
        const Vec2 corners[4] = {{lx, ly}, {lx2, ly}, {lx2, ly2}, {lx, ly2}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = corners[i];
            Vec2 local(cs * p.x - sn * p.y + att->x, sn * p.x + cs * p.y + att->y);
            out.positions.push_back(bone.localToWorld(local));
            out.uvs.push_back(uv[i]);
        }
        out.indices = {0, 1, 2, 2, 3, 0};
        return true;
    }
    if (att->type != AttachmentType::Mesh) return false;
    const Attachment* geom = att->parentMesh ? att->parentMesh : att;
    const int n = geom->vertexCount;
    const bool deformed =
        slot.deform.size() == size_t(geom->deformLength()) && !slot.deform.empty();
    out.positions.reserve(size_t(n));
    if (!geom->weighted) {
        const std::vector<float>& v = deformed ? slot.deform : geom->vertices;
        for (int i = 0; i < n; ++i)
            out.positions.push_back(bone.localToWorld({v[size_t(2 * i)], v[size_t(2 * i + 1)]}));
    } else {
        size_t bi = 0, vi = 0, fi = 0;
        for (int i = 0; i < n; ++i) {
            int count = geom->bones[bi++];
            Vec2 sum;
            for (int k = 0; k < count; ++k, vi += 3, fi += 2) {
                const Bone& b = _bones[size_t(geom->bones[bi++])];
                Vec2 p(geom->vertices[vi], geom->vertices[vi + 1]);
                if (deformed) p += Vec2(slot.deform[fi], slot.deform[fi + 1]);
                sum += b.localToWorld(p) * geom->vertices[vi + 2];
            }
            out.positions.push_back(sum);
        }
    }
    for (int i = 0; i < n; ++i)
        out.uvs.push_back({geom->uvs[size_t(2 * i)], geom->uvs[size_t(2 * i + 1)]});
    out.indices = geom->triangles;
    return true;
}

Rect Skeleton::bounds() const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    SlotGeometry g;
    for (int i : _drawOrder) {
        const Slot& s = _slots[size_t(i)];
        if (s.color.a <= 0 || !slotGeometry(s, g)) continue;
        for (Vec2 p : g.positions) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace ww::skel
