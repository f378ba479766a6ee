#pragma once
// One posable skeleton made from shared SkeletonData: bones with their local
// and world transforms, slots with colour and attachment, the draw order,
// and the geometry of each visible attachment.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace ww::skel {

struct Bone {
    const BoneData* data = nullptr;
    // The pose animations give it.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The pose it is drawn in: the animated pose as constraints have changed it.
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // World transform: world = (a * lx + b * ly + worldX, c * lx + d * ly + worldY);
    // angles turn counter-clockwise, y up.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    Vec2 localToWorld(Vec2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    float worldRotationX() const;  // degrees
    float worldScaleX() const;
    float worldScaleY() const;
    void setToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const Attachment* attachment = nullptr;
    // The attachment the slot shows when no animation says otherwise: its
    // name, and what that name finds in the skin worn.
    std::string baseAttachment;
    const Attachment* baseAttachmentFound = nullptr;
    std::vector<float> deform;  // empty: the mesh as stored
};

// A constraint's pose: its setup values, or what its keys say this frame.
struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;
    bool active = true;  // false while it needs a skin that is not worn
    void setToSetupPose();
};

struct TransformConstraint {
    const TransformConstraintData* data = nullptr;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool active = true;
    void setToSetupPose();
};

// A bounding-box attachment as a polygon in skeleton space.
struct BoundingBoxPolygon {
    const Slot* slot = nullptr;
    const Attachment* attachment = nullptr;
    std::vector<Vec2> points;
    bool contains(Vec2 p) const;  // even-odd rule; a point on an edge may fall either side
};

// Triangles of one slot, ready to draw: positions in skeleton space.
struct SlotGeometry {
    const Slot* slot = nullptr;
    const AtlasRegion* region = nullptr;
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;  // original-image fractions (v down); map through the region
    std::vector<uint16_t> indices;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *_data; }
    std::shared_ptr<const SkeletonData> dataPtr() const { return _data; }

    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    std::vector<IkConstraint>& ikConstraints() { return _ik; }
    std::vector<TransformConstraint>& transformConstraints() { return _transform; }
    std::vector<int>& drawOrder() { return _drawOrder; }
    const std::vector<int>& drawOrder() const { return _drawOrder; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    int findSlotIndex(const std::string& name) const { return _data->findSlot(name); }

    // Bones, constraints, slot colours and attachments, draw order as in the file.
    void setToSetupPose();
    // Bones and constraints.
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // What animations start from each frame: setup bones, base attachments,
    // setup draw order, no deform. Slot colours are kept (callers set them).
    void resetForAnimation();

    // Skin, looked up first; the default skin is the fallback.
    bool setSkin(const std::string& name);
    const Skin* skin() const { return _skin; }
    const Attachment* getAttachment(int slot, const std::string& name) const;
    // What key `frame` of an attachment timeline shows in the skin worn.
    const Attachment* keyedAttachment(const Timeline& timeline, int frame) const;
    // Sets the slot's shown (and base) attachment; "" for none. False when unknown.
    bool setAttachment(const std::string& slot, const std::string& attachment);

    // World transforms of every bone from its pose, then each constraint in
    // its order, each moving its bones and whatever hangs from them.
    void updateWorldTransform();

    // Geometry of a slot's current attachment (region or mesh); false when
    // it draws nothing (no attachment, other kind).
    bool slotGeometry(const Slot& slot, SlotGeometry& out) const;
    // Box of every drawn attachment whose slot alpha is not 0; empty when none.
    Rect bounds() const;
    // Bounding-box attachments of slots whose alpha is not 0, in draw order.
    void boundingBoxes(std::vector<BoundingBoxPolygon>& out) const;
    // The front-most of those (the last drawn) containing the point in
    // skeleton space; null when none.
    const Attachment* boundingBoxAt(Vec2 p) const;

    Color4F color;

private:
    void updateBone(Bone& bone);
    // World transforms again for `_moved` bones (when `self`) and everything
    // below them, after a constraint has moved them.
    void updateBelow(bool self);
    void applyIk(const IkConstraint& c);
    void applyTransform(const TransformConstraint& c);
    // The bone's pose from its world transform, so that a later update keeps it.
    void worldToApplied(Bone& bone);
    void vertexPositions(const Slot& slot, const Attachment& att, std::vector<Vec2>& out) const;
    // A region's corners in skeleton space (and, when asked, their image fractions).
    void regionPositions(const Slot& slot, const Attachment& att, std::vector<Vec2>& out,
                         Vec2 uvs[4]) const;
    void refreshActiveConstraints();

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<IkConstraint> _ik;
    std::vector<TransformConstraint> _transform;
    // Constraints in the order they act: IK (index) or transform (~index).
    std::vector<int> _constraintOrder;
    std::vector<char> _moved;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    const Skin* _skin = nullptr;
    mutable std::vector<Vec2> _boundsScratch;  // points of one slot while the box is measured
};

}  // namespace ww::skel
