/*
 * Turns a skeleton's pose into world matrices and then into the vertices, hit polygons and bounds
 * of its slots. Bone values pass through three stages: the pose (x, rotation and so on) that
 * animation changes, the applied copy (ax, arotation and so on) that constraints adjust, and the
 * world matrix a, b, c, d with worldX and worldY. updateWorldTransform runs all three and must
 * follow a change of pose before geometry is asked for, since the queries only read the world
 * matrices. Bones have to be listed parents first, because each pass over them goes forward once.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

namespace ww::skel {

namespace {
// An angle in degrees brought into -180..180.
float wrapDeg(float d) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 190 becomes
    // -170, while 180 and -180 stay as they are.
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
float atan2Deg(float y, float x) {
    return radToDeg(std::atan2(y, x));
}
float cosDeg(float d) {
    return std::cos(degToRad(d));
}
float sinDeg(float d) {
    return std::sin(degToRad(d));
}
// The axes of a pose in its parent's space: x axis (la, lc), y axis (lb, ld).
// Without shear the y axis is the x axis turned a quarter, so one angle does.
void poseAxes(float rotation, float shearX, float shearY, float scaleX, float scaleY, float& la,
              float& lb, float& lc, float& ld) {
    // The common case needs one sine and one cosine instead of two of each.
    if (shearX == 0 && shearY == 0) {
        const float cs = cosDeg(rotation), sn = sinDeg(rotation);
        la = cs * scaleX;
        lc = sn * scaleX;
        lb = -sn * scaleY;
        ld = cs * scaleY;
        return;
    }
    // With shear each axis has its own angle: rotation 30, shearX 10 and shearY -20 put the x axis
    // at 40 degrees and the y axis at 100.
    const float ry = rotation + 90 + shearY;
    la = cosDeg(rotation + shearX) * scaleX;
    lb = cosDeg(ry) * scaleY;
    lc = sinDeg(rotation + shearX) * scaleX;
    ld = sinDeg(ry) * scaleY;
}
}  // namespace

// The x axis of the bone in the world is the column (a, c) and the y axis is (b, d); angles and
// lengths are read from these columns.
float Bone::worldRotationX() const {
    return radToDeg(std::atan2(c, a));
}
float Bone::worldScaleX() const {
    return std::sqrt(a * a + c * c);
}
// A length is never negative, so a mirrored bone cannot be told from its world scales; the sign of
// a * d - b * c shows it.
float Bone::worldScaleY() const {
    return std::sqrt(b * b + d * d);
}

// Restores the values that can vary over time but not `active`, which depends on the skin and is
// set by refreshActiveConstraints.
void IkConstraint::setToSetupPose() {
    mix = data->mix;
    softness = data->softness;
    bendDirection = data->bendDirection;
    compress = data->compress;
    stretch = data->stretch;
}

void TransformConstraint::setToSetupPose() {
    mixRotate = data->mixRotate;
    mixX = data->mixX;
    mixY = data->mixY;
    mixScaleX = data->mixScaleX;
    mixScaleY = data->mixScaleY;
    mixShearY = data->mixShearY;
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x. For a square from (0,
// 0) to (4, 4) and p = (1, 2), only the edge at x = 4 lies ahead, so one crossing means inside.
// With no points the loop does not run and the answer is false.
bool BoundingBoxPolygon::contains(Vec2 p) const {
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[i], b = points[j];
        // The first half holds only when the edge's ends differ in y, so the division after it
        // cannot be by zero. Having > on both ends counts a shared corner once for an edge passing
        // through its height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Writes the pose alone. The applied values and the world matrix keep their old state until
// updateWorldTransform.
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
    // Bones, slots and constraints point into the shared data, which _data keeps alive as long as
    // the skeleton.
    for (size_t i = 0; i < _bones.size(); ++i) _bones[i].data = &_data->bones()[i];
    _slots.resize(_data->slots().size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        _slots[i].data = &_data->slots()[i];
        _slots[i].baseAttachment = _slots[i].data->attachment;
    }
    _ik.resize(_data->ikConstraints().size());
    for (size_t i = 0; i < _ik.size(); ++i) _ik[i].data = &_data->ikConstraints()[i];
    _transform.resize(_data->transformConstraints().size());
    for (size_t i = 0; i < _transform.size(); ++i)
        _transform[i].data = &_data->transformConstraints()[i];
    // One list holds both kinds of constraint: an IK index as it is, a transform index as its
    // complement, so 0 becomes -1 and 2 becomes -3. The sign tells the kind and ~ gives the index
    // back.
    for (size_t i = 0; i < _ik.size(); ++i) _constraintOrder.push_back(int(i));
    for (size_t i = 0; i < _transform.size(); ++i) _constraintOrder.push_back(~int(i));
    auto orderOf = [this](int k) {
        return k >= 0 ? _ik[size_t(k)].data->order : _transform[size_t(~k)].data->order;
    };
    // The sort is stable, so constraints of equal order keep their place: IK before transform,
    // each kind in data order.
    std::stable_sort(_constraintOrder.begin(), _constraintOrder.end(),
                     [&](int l, int r) { return orderOf(l) < orderOf(r); });
    _moved.resize(_bones.size());
    refreshActiveConstraints();
    setToSetupPose();
    updateWorldTransform();
}

// A constraint that requires a skin is active only while the worn skin lists it; without a skin it
// is off. This must run again whenever _skin changes.
void Skeleton::refreshActiveConstraints() {
    auto worn = [this](const std::vector<int> Skin::*list, int index) {
        if (!_skin) return false;
        const auto& v = _skin->*list;
        return std::find(v.begin(), v.end(), index) != v.end();
    };
    for (size_t i = 0; i < _ik.size(); ++i)
        _ik[i].active = !_ik[i].data->skinRequired || worn(&Skin::ikConstraints, int(i));
    for (size_t i = 0; i < _transform.size(); ++i)
        _transform[i].active =
            !_transform[i].data->skinRequired || worn(&Skin::transformConstraints, int(i));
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
    for (auto& c : _ik) c.setToSetupPose();
    for (auto& c : _transform) c.setToSetupPose();
}

// Puts back the draw order, colours and attachments of the data, which also undoes setAttachment.
void Skeleton::setSlotsToSetupPose() {
    _drawOrder.resize(_slots.size());
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        _drawOrder[i] = int(i);
        s.color = s.data->color;
        s.baseAttachment = s.data->attachment;
        // The result of the lookup is kept so that resetForAnimation can restore it without
        // searching by name.
        s.baseAttachmentFound =
            s.baseAttachment.empty() ? nullptr : getAttachment(int(i), s.baseAttachment);
        s.attachment = s.baseAttachmentFound;
        s.deform.clear();
    }
}

// A lighter reset than setToSetupPose: slot colours and base attachments stay, so what
// setAttachment chose survives, while attachments and deforms set by keys are dropped.
void Skeleton::resetForAnimation() {
    setBonesToSetupPose();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        _drawOrder[i] = int(i);
        s.attachment = s.baseAttachmentFound;
        s.deform.clear();
    }
}

// An unknown name changes nothing. Constraints switched on or off by the new skin show their
// effect at the next updateWorldTransform.
bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = _data->findSkin(name);
    if (!skin) return false;
    // Must come first: refreshActiveConstraints and getAttachment both read _skin.
    _skin = skin;
    refreshActiveConstraints();
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        s.baseAttachmentFound =
            s.baseAttachment.empty() ? nullptr : getAttachment(int(i), s.baseAttachment);
        s.attachment = s.baseAttachmentFound;
    }
    return true;
}

// The worn skin goes first and the default skin fills its gaps, so a skin needs to hold only what
// differs.
const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (_skin)
        if (const Attachment* a = _skin->find(slot, name)) return a;
    if (const Skin* d = _data->defaultSkin()) return d->find(slot, name);
    return nullptr;
}

const Attachment* Skeleton::keyedAttachment(const Timeline& timeline, int frame) const {
    // With no skin or the default one, the attachment found beforehand for each key is used and
    // the search by name is skipped. A frame beyond that table falls through to the name.
    if (!_skin || _skin == _data->defaultSkin()) {
        if (size_t(frame) < timeline.defaultAttachments.size())
            return timeline.defaultAttachments[size_t(frame)];
    }
    const std::string& name = timeline.names[size_t(frame)];
    // An empty name is a key that hides the slot's attachment.
    return name.empty() ? nullptr : getAttachment(timeline.target, name);
}

// Changes the base attachment too, so the choice outlasts resetForAnimation. An empty name clears
// the slot and succeeds; a name that is not found returns false and leaves the slot alone.
bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachment) {
    int i = _data->findSlot(slotName);
    if (i < 0) return false;
    Slot& s = _slots[size_t(i)];
    if (attachment.empty()) {
        s.baseAttachment.clear();
        s.baseAttachmentFound = nullptr;
        s.attachment = nullptr;
        return true;
    }
    const Attachment* a = getAttachment(i, attachment);
    if (!a) return false;
    s.baseAttachment = attachment;
    s.baseAttachmentFound = a;
    s.attachment = a;
    return true;
}

void Skeleton::updateWorldTransform() {
    // Starting from a fresh copy of the pose keeps the effect of constraints from adding up from
    // one call to the next. updateBone reads the parent's world matrix, hence parents before
    // children.
    for (Bone& b : _bones) {
        b.ax = b.x;
        b.ay = b.y;
        b.arotation = b.rotation;
        b.ascaleX = b.scaleX;
        b.ascaleY = b.scaleY;
        b.ashearX = b.shearX;
        b.ashearY = b.shearY;
        updateBone(b);
    }
    // Constraints run one after another in sorted order, each seeing the bones as the ones before
    // it left them.
    for (int k : _constraintOrder) {
        if (k >= 0) {
            const IkConstraint& c = _ik[size_t(k)];
            if (c.active && c.mix != 0) applyIk(c);
        } else {
            const TransformConstraint& c = _transform[size_t(~k)];
            if (c.active && !c.data->local && !c.data->relative) applyTransform(c);
        }
    }
}

// Carries a change down to all descendants of the bones flagged in _moved. Because parents come
// first, one pass is enough: with a chain 2, 5, 7 and bone 2 flagged, 5 is flagged by 2 and then 7
// by 5. With self true the flagged bones are rebuilt from their applied values as well, which IK
// needs; with false their world matrices are kept, as applyTransform wrote those directly.
void Skeleton::updateBelow(bool self) {
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& b = _bones[i];
        const int p = b.data->parent;
        if (_moved[i]) {
            if (self) updateBone(b);
        } else if (p >= 0 && _moved[size_t(p)]) {
            _moved[i] = 1;
            updateBone(b);
        }
    }
}

namespace {

// The four axis values of a matrix without its position, the identity by default. inverse takes a
// world direction into this space: with a = d = 2, (4, 6) becomes (2, 3).
struct Frame {
    float a = 1, b = 0, c = 0, d = 1;
    Vec2 inverse(Vec2 v) const {
        float det = a * d - b * c;
        // A flattened matrix has no inverse; the vector is passed through to avoid dividing by
        // zero.
        if (std::fabs(det) < 1e-12f) return v;
        return {(d * v.x - b * v.y) / det, (a * v.y - c * v.x) / det};
    }
};

// The space a bone's rotation turns in: its parent's when it takes the
// parent's rotation, the world's when it does not.
Frame rotationFrame(const Bone& bone, const std::vector<Bone>& bones) {
    const int p = bone.data->parent;
    if (p < 0) return {};
    switch (bone.data->inherit) {
        case Inherit::OnlyTranslation:
        case Inherit::NoRotationOrReflection:
            return {};
        default: {
            const Bone& pb = bones[size_t(p)];
            return {pb.a, pb.b, pb.c, pb.d};
        }
    }
}

// Turns the bone (its pose rotation, by `mix` of the way) so that the world
// point `from`, carried by the bone, lies on the ray from the bone's origin
// through `to`.
void turnToward(Bone& bone, const std::vector<Bone>& bones, Vec2 from, Vec2 to, float mix) {
    // Both directions are taken into the space where the rotation turns, so a scaled or mirrored
    // parent does not distort the angle.
    const Frame f = rotationFrame(bone, bones);
    const Vec2 origin(bone.worldX, bone.worldY);
    const Vec2 u = f.inverse(from - origin), v = f.inverse(to - origin);
    // A point on the bone's origin gives no direction to turn to, so the bone stays as it is.
    if (u.x * u.x + u.y * u.y < 1e-12f || v.x * v.x + v.y * v.y < 1e-12f) return;
    // Wrapping picks the shorter way: from 170 to -170 the raw difference is -340, which becomes
    // 20, and half a mix adds 10. Only the applied rotation changes, so the caller must rebuild
    // the world matrix.
    bone.arotation += wrapDeg(atan2Deg(v.y, v.x) - atan2Deg(u.y, u.x)) * mix;
}

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

// Aims one bone, or a parent and child, at the target's world position. It changes applied
// rotation and scale only, then lets updateBelow rebuild these bones and everything under them.
void Skeleton::applyIk(const IkConstraint& c) {
    const IkConstraintData& d = *c.data;
    const Bone& target = _bones[size_t(d.target)];
    const Vec2 t(target.worldX, target.worldY);
    std::fill(_moved.begin(), _moved.end(), 0);
    Bone& first = _bones[size_t(d.bones[0])];
    const Vec2 a(first.worldX, first.worldY);
    const Vec2 xAxis(first.a,
                     first.c);  // the bone's x axis in the world, one unit long in its space

    if (d.bones.size() == 1) {
        turnToward(first, _bones, a + xAxis, t, c.mix);
        // The bone's length as seen in the world, with all inherited scale.
        const float reach = first.data->length * length(xAxis);
        if ((c.compress || c.stretch) && reach > 1e-4f) {
            const float s = length(t - a) / reach;
            if ((c.compress && s < 1) || (c.stretch && s > 1)) {
                // A bone reaching 100 with its target at 150 and mix 0.5 gives s = 1.5 and f =
                // 1.25. The factor multiplies the animated scale instead of replacing it.
                const float f = (s - 1) * c.mix + 1;
                first.ascaleX *= f;
                if (d.uniform) first.ascaleY *= f;
            }
        }
        _moved[size_t(first.data->index)] = 1;
        updateBelow(true);
        return;
    }

    // A parent and child: solve the triangle of the parent's origin, the
    // joint (the child's origin) and the child's tip in the world.
    Bone& child = _bones[size_t(d.bones[1])];
    // Lengths are measured in the world, so the bones' current scale and the child's own offset
    // are included.
    const Vec2 joint(child.worldX, child.worldY);
    const Vec2 tip = child.localToWorld({child.data->length, 0});
    const float l1 = length(joint - a), l2 = length(tip - joint);
    // Kept so that the solved rotations can be mixed with the animated ones at the end.
    const float startParent = first.arotation, startChild = child.arotation;
    _moved[size_t(first.data->index)] = _moved[size_t(child.data->index)] = 1;

    float dist = length(t - a);
    Vec2 aim = t;  // where the tip is sent
    Vec2 newJoint;
    float stretchBy = 1;
    // Also guards the divisions by dist and l1 further down.
    if (dist < 1e-4f || l1 < 1e-4f) {
        // The target on the parent's origin, or no upper bone: the child alone aims.
        turnToward(child, _bones, joint + Vec2(child.a, child.c), t, c.mix);
        updateBelow(true);
        return;
    }
    const Vec2 dir = (t - a) * (1 / dist);
    // Out of reach with stretch on: the pair lies straight along dir. Lengths 60 and 40 with the
    // target at 120 give stretchBy = 1.2, which is applied to the parent's scale after both bones
    // are aimed.
    if (c.stretch && dist > l1 + l2 && l1 + l2 > 1e-4f) {
        stretchBy = dist / (l1 + l2);
        newJoint = a + dir * l1;
    } else {
        if (c.softness > 0) {
            // Easing in towards full reach, so the pair does not snap straight.
            const float soft = c.softness, start = l1 + l2 - soft;
            if (dist > start) {
                // The distance nears l1 + l2 without passing it. With a reach of 100 and softness
                // 20, start is 80, and a target at 100 is treated as 80 + 20 * (1 - 1/e), about
                // 92.6. The aim moves in along with it so that the child points at the same spot.
                dist = start + soft * (1 - std::exp(-(dist - start) / soft));
                aim = a + dir * dist;
            }
        }
        // The law of cosines gives the angle at the parent between its bone and the line to the
        // target. For l1 = 3, l2 = 4 and dist = 5 it is (9 + 25 - 16) / 30 = 0.6, about 53
        // degrees.
        float cosA = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist);
        // A target too far or too near gives a value outside -1..1, for which acos returns NaN.
        // Clamped, the pair is fully straight or folded.
        cosA = std::clamp(cosA, -1.0f, 1.0f);
        // The bend is the child's turn in the parent's own space: mirrored in
        // the world when the parent is.
        const float det = first.a * first.d - first.b * first.c;
        const float side = float(c.bendDirection) * (det < 0 ? -1.0f : 1.0f);
        // Minus because the joint moves to the opposite side of the way the child then turns back
        // to the target.
        const float angle = -side * std::acos(cosA);
        const float cs = std::cos(angle), sn = std::sin(angle);
        newJoint = a + Vec2(cs * dir.x - sn * dir.y, sn * dir.x + cs * dir.y) * l1;
    }
    // The whole way first, then mixed back with the animated pose.
    turnToward(first, _bones, joint, newJoint, 1);
    // The child's aim is measured from its new origin, so both world matrices must be current
    // before it turns.
    updateBone(first);
    updateBone(child);
    if (l2 > 1e-4f)
        turnToward(child, _bones, Vec2(child.worldX, child.worldY) + Vec2(child.a, child.c), aim,
                   1);
    // Mixing the difference and not the angles themselves takes the short way: from 170 with a
    // solution of -170, a mix of 0.5 gives 180.
    first.arotation = startParent + wrapDeg(first.arotation - startParent) * c.mix;
    child.arotation = startChild + wrapDeg(child.arotation - startChild) * c.mix;
    if (stretchBy != 1) {
        const float f = (stretchBy - 1) * c.mix + 1;
        first.ascaleX *= f;
        if (d.uniform) first.ascaleY *= f;
    }
    updateBelow(true);
}

// Moves the world matrices of the listed bones towards the target's, each part by its own mix, and
// then derives applied values from the result. Rotation comes first, then position, scale and
// shear, each working on what the step before it left.
void Skeleton::applyTransform(const TransformConstraint& c) {
    const TransformConstraintData& d = *c.data;
    const Bone& t = _bones[size_t(d.target)];
    // Offsets turn the other way under a mirrored target.
    const float flip = t.a * t.d - t.b * t.c < 0 ? -1.0f : 1.0f;
    std::fill(_moved.begin(), _moved.end(), 0);
    for (int index : d.bones) {
        Bone& b = _bones[size_t(index)];
        if (c.mixRotate != 0) {
            const float r =
                wrapDeg(atan2Deg(t.c, t.a) - atan2Deg(b.c, b.a) + d.offsetRotation * flip) *
                c.mixRotate;
            // Both axes turn by the same angle, which keeps the bone's scale and shear. A bone at
            // 30 degrees, a target at 90, no offset and mix 0.5 give r = 30, so the bone ends at
            // 60.
            const float cs = cosDeg(r), sn = sinDeg(r);
            const float a = b.a, bb = b.b, cc = b.c, dd = b.d;
            b.a = cs * a - sn * cc;
            b.c = sn * a + cs * cc;
            b.b = cs * bb - sn * dd;
            b.d = sn * bb + cs * dd;
        }
        if (c.mixX != 0 || c.mixY != 0) {
            // The offset is given in the target's space, so it turns and scales with the target.
            const Vec2 p = t.localToWorld({d.offsetX, d.offsetY});
            b.worldX += (p.x - b.worldX) * c.mixX;
            b.worldY += (p.y - b.worldY) * c.mixY;
        }
        // One axis's length (x: a, c; y: b, d) moved towards the target's.
        auto mixScale = [](float& x, float& y, float tx, float ty, float offset, float mix) {
            if (mix == 0) return;
            const float s = std::sqrt(x * x + y * y);
            // An axis of no length has no direction to scale along and would divide by zero.
            // Written with ! so that NaN is skipped too.
            if (!(s > 1e-5f)) return;
            const float ts = std::sqrt(tx * tx + ty * ty) + offset;
            // Length 2, target length 3 and mix 0.5 give f = 2.5 / 2 = 1.25.
            const float f = (s + (ts - s) * mix) / s;
            x *= f;
            y *= f;
        };
        mixScale(b.a, b.c, t.a, t.c, d.offsetScaleX, c.mixScaleX);
        mixScale(b.b, b.d, t.b, t.d, d.offsetScaleY, c.mixScaleY);
        if (c.mixShearY != 0) {
            // The angle between the y and x axes, as the target has it.
            const float by = atan2Deg(b.d, b.b);
            const float want = atan2Deg(t.d, t.b) - atan2Deg(t.c, t.a) + d.offsetShearY * flip;
            // Only the y axis turns, and its length is kept. If the axes are 90 degrees apart, the
            // target's 120 and mix is 0.5, it turns by 15.
            const float r = wrapDeg(want - (by - atan2Deg(b.c, b.a))) * c.mixShearY;
            const float s = std::sqrt(b.b * b.b + b.d * b.d);
            b.b = cosDeg(by + r) * s;
            b.d = sinDeg(by + r) * s;
        }
        // Later constraints work on applied values, and a rebuild by updateBone would otherwise
        // lose the change made here.
        worldToApplied(b);
        _moved[size_t(index)] = 1;
    }
    updateBelow(false);
}

// The reverse of updateBone: finds position, rotation, scale and shear that describe the current
// world matrix below the parent.
void Skeleton::worldToApplied(Bone& bone) {
    const int pi = bone.data->parent;
    float ma = bone.a, mb = bone.b, mc = bone.c, md = bone.d;
    if (pi < 0) {
        bone.ax = bone.worldX;
        bone.ay = bone.worldY;
    } else {
        const Bone& p = _bones[size_t(pi)];
        const Frame pf{p.a, p.b, p.c, p.d};
        // The position goes through the parent's full matrix, since updateBone places a bone that
        // way in every inherit mode; the axes use rotationFrame, which depends on the mode.
        const Vec2 local = pf.inverse(Vec2(bone.worldX - p.worldX, bone.worldY - p.worldY));
        bone.ax = local.x;
        bone.ay = local.y;
        const Frame f = rotationFrame(bone, _bones);
        const Vec2 x = f.inverse({ma, mc}), y = f.inverse({mb, md});
        ma = x.x;
        mc = x.y;
        mb = y.x;
        md = y.y;
    }
    const float det = ma * md - mb * mc;
    // A matrix holds only the angle between the axes, not which axis was sheared, so all of it
    // goes into the y axis.
    bone.ashearX = 0;
    bone.arotation = atan2Deg(mc, ma);
    bone.ascaleX = std::sqrt(ma * ma + mc * mc);
    const float sy = std::sqrt(mb * mb + md * md);
    bone.ascaleY = det < 0 ? -sy : sy;
    // Mirroring is stored as a negative y scale, which already turns the y axis by 180 degrees, so
    // that is taken out. Axes (1, 0) and (0, -1) give rotation 0, ascaleY -1 and shearY -270 - 90
    // = -360, wrapped to 0.
    const float yAngle = atan2Deg(md, mb) - (det < 0 ? 180.0f : 0.0f);
    bone.ashearY = wrapDeg(yAngle - bone.arotation - 90);
}

// Builds the world matrix from the applied values and the parent's world matrix, which must be up
// to date. The inherit mode affects the axes alone.
void Skeleton::updateBone(Bone& bone) {
    const BoneData& bd = *bone.data;
    const float rotation = bone.arotation;
    if (bd.parent < 0) {
        poseAxes(rotation, bone.ashearX, bone.ashearY, bone.ascaleX, bone.ascaleY, bone.a, bone.b,
                 bone.c, bone.d);
        bone.worldX = bone.ax;
        bone.worldY = bone.ay;
        return;
    }
    const Bone& p = _bones[size_t(bd.parent)];
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    bone.worldX = pa * bone.ax + pb * bone.ay + p.worldX;
    bone.worldY = pc * bone.ax + pd * bone.ay + p.worldY;
    switch (bd.inherit) {
        case Inherit::Normal: {
            float la, lb, lc, ld;
            poseAxes(rotation, bone.ashearX, bone.ashearY, bone.ascaleX, bone.ascaleY, la, lb, lc,
                     ld);
            // The parent's matrix times the bone's own axes.
            bone.a = pa * la + pb * lc;
            bone.b = pa * lb + pb * ld;
            bone.c = pc * la + pd * lc;
            bone.d = pc * lb + pd * ld;
            break;
        }
        case Inherit::OnlyTranslation: {
            poseAxes(rotation, bone.ashearX, bone.ashearY, bone.ascaleX, bone.ascaleY, bone.a,
                     bone.b, bone.c, bone.d);
            break;
        }
        case Inherit::NoRotationOrReflection: {
            // Keep the parent's scale and shear but not its rotation.
            float s = pa * pa + pc * pc, prx;
            if (s > 0.0001f) {
                // The y axis is replaced by one square to the x axis and as long as keeps the
                // parent's area. The absolute value drops mirroring.
                s = std::fabs(pa * pd - pb * pc) / s;
                pb = pc * s;
                pd = pa * s;
                prx = radToDeg(std::atan2(pc, pa));
            } else {
                pa = 0;
                pc = 0;
                prx = 90 - radToDeg(std::atan2(pd, pb));
            }
            // Taking off the parent's angle cancels its rotation: under an unscaled parent at 30
            // degrees, a bone with rotation 10 gets rx = -20 and ends at 10 in the world.
            float rx = rotation + bone.ashearX - prx;
            float ry = rotation + bone.ashearY - prx + 90;
            float la = cosDeg(rx) * bone.ascaleX;
            float lb = cosDeg(ry) * bone.ascaleY;
            float lc = sinDeg(rx) * bone.ascaleX;
            float ld = sinDeg(ry) * bone.ascaleY;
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
            // The bone's x direction as the parent turns it, then brought to length 1 to drop the
            // scale. The y axis is built a quarter turn from it.
            float za = pa * cs + pb * sn;
            float zc = pc * cs + pd * sn;
            float s = std::sqrt(za * za + zc * zc);
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            s = std::sqrt(za * za + zc * zc);
            // NoScale keeps the parent's mirroring by flipping the y axis; the other mode leaves
            // it unflipped.
            if (bd.inherit == Inherit::NoScale && pa * pd - pb * pc < 0) s = -s;
            float r = kPi / 2 + std::atan2(zc, za);
            float zb = std::cos(r) * s;
            float zd = std::sin(r) * s;
            // The rotation is already in za and zc, so only the bone's own shear and scale are
            // added here.
            float la = cosDeg(bone.ashearX) * bone.ascaleX;
            float lb = cosDeg(90 + bone.ashearY) * bone.ascaleY;
            float lc = sinDeg(bone.ashearX) * bone.ascaleX;
            float ld = sinDeg(90 + bone.ashearY) * bone.ascaleY;
            bone.a = za * la + zb * lc;
            bone.b = za * lb + zb * ld;
            bone.c = zc * la + zd * lc;
            bone.d = zc * lb + zd * ld;
            break;
        }
    }
}

// Fills out with world positions, texture coordinates and triangles. The lists are emptied first,
// so a false result leaves them empty.
bool Skeleton::slotGeometry(const Slot& slot, SlotGeometry& out) const {
    const Attachment* att = slot.attachment;
    out.slot = &slot;
    out.positions.clear();
    out.uvs.clear();
    out.indices.clear();
    if (!att) return false;
    out.region = att->region;
    if (att->type == AttachmentType::Region) {
        Vec2 uvs[4];
        regionPositions(slot, *att, out.positions, uvs);
        out.uvs.assign(uvs, uvs + 4);
        // Two triangles that share the diagonal between corners 0 and 2.
        static const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
        out.indices.assign(kQuad, kQuad + 6);
        return true;
    }
    if (att->type != AttachmentType::Mesh) return false;
    // A linked mesh takes its vertices, texture coordinates and triangles from its parent mesh but
    // keeps its own region.
    const Attachment* geom = att->parentMesh ? att->parentMesh : att;
    const int n = geom->vertexCount;
    vertexPositions(slot, *geom, out.positions);
    out.uvs.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        out.uvs[size_t(i)] = {geom->uvs[size_t(2 * i)], geom->uvs[size_t(2 * i + 1)]};
    out.indices.assign(geom->triangles.begin(), geom->triangles.end());
    return true;
}

void Skeleton::regionPositions(const Slot& slot, const Attachment& att, std::vector<Vec2>& out,
                               Vec2 uvs[4]) const {
    const Bone& bone = _bones[size_t(slot.data->bone)];
    Vec2 corners[4], cornerUVs[4];
    const Vec2* local = att.quadCorners;
    // Corners worked out in advance are used when present; otherwise they are computed for this
    // call. uvs may be null when only positions are wanted, as in bounds.
    if (!att.quadKept) {
        att.regionQuad(corners, cornerUVs);
        local = corners;
    }
    if (uvs) std::copy_n(att.quadKept ? att.quadUVs : cornerUVs, 4, uvs);
    out.resize(4);
    for (int i = 0; i < 4; ++i) out[size_t(i)] = bone.localToWorld(local[i]);
}

void Skeleton::vertexPositions(const Slot& slot, const Attachment& att,
                               std::vector<Vec2>& out) const {
    const Attachment* geom = &att;
    const Bone& bone = _bones[size_t(slot.data->bone)];
    const int n = geom->vertexCount;
    // A deform of another length does not fit this geometry and is ignored.
    const bool deformed =
        slot.deform.size() == size_t(geom->deformLength()) && !slot.deform.empty();
    out.clear();
    out.reserve(size_t(n));
    if (!geom->weighted) {
        // Without weights a deform holds complete positions that stand in for the vertices; with
        // weights it holds offsets that are added to them.
        const std::vector<float>& v = deformed ? slot.deform : geom->vertices;
        for (int i = 0; i < n; ++i)
            out.push_back(bone.localToWorld({v[size_t(2 * i)], v[size_t(2 * i + 1)]}));
    } else {
        // Three cursors move at different rates: bi over a bone count followed by that many
        // indices, vi over x, y and weight, fi over the x and y of the deform. A vertex on two
        // bones moves them by 3, 6 and 4.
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
            out.push_back(sum);
        }
    }
}

void Skeleton::boundingBoxes(std::vector<BoundingBoxPolygon>& out) const {
    out.clear();
    for (int i : _drawOrder) {
        const Slot& s = _slots[size_t(i)];
        // A fully transparent slot cannot be hit.
        if (s.color.a <= 0 || !s.attachment || s.attachment->type != AttachmentType::BoundingBox)
            continue;
        BoundingBoxPolygon poly;
        poly.slot = &s;
        poly.attachment = s.attachment;
        vertexPositions(s, *s.attachment, poly.points);
        if (poly.points.size() >= 3) out.push_back(std::move(poly));
    }
}

const Attachment* Skeleton::boundingBoxAt(Vec2 p) const {
    std::vector<BoundingBoxPolygon> boxes;
    boundingBoxes(boxes);
    // Boxes are in draw order, so going backwards finds the topmost one first.
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (it->contains(p)) return it->attachment;
    return nullptr;
}

Rect Skeleton::bounds() const {
    // Starts inside out so that the first point sets all four sides. If no slot adds a point, minX
    // stays above maxX and an empty rectangle is returned.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // A buffer kept between calls to save allocations; each slot overwrites it.
    std::vector<Vec2>& points = _boundsScratch;
    for (int i : _drawOrder) {
        const Slot& s = _slots[size_t(i)];
        const Attachment* att = s.attachment;
        if (s.color.a <= 0 || !att) continue;
        if (att->type == AttachmentType::Region)
            regionPositions(s, *att, points, nullptr);
        else if (att->type == AttachmentType::Mesh)
            vertexPositions(s, att->parentMesh ? *att->parentMesh : *att, points);
        else
            continue;
        for (Vec2 p : points) {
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
