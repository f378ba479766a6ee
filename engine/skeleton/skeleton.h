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
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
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
    // The attachment the slot shows when no animation says otherwise.
    std::string baseAttachment;
    std::vector<float> deform;  // empty: the mesh as stored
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
    std::vector<int>& drawOrder() { return _drawOrder; }
    const std::vector<int>& drawOrder() const { return _drawOrder; }

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);
    int findSlotIndex(const std::string& name) const { return _data->findSlot(name); }

    // Bones, slot colours and attachments, draw order as in the file.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // What animations start from each frame: setup bones, base attachments,
    // setup draw order, no deform. Slot colours are kept (callers set them).
    void resetForAnimation();

    // Skin, looked up first; the default skin is the fallback.
    bool setSkin(const std::string& name);
    const Skin* skin() const { return _skin; }
    const Attachment* getAttachment(int slot, const std::string& name) const;
    // Sets the slot's shown (and base) attachment; "" for none. False when unknown.
    bool setAttachment(const std::string& slot, const std::string& attachment);

    void updateWorldTransform();

    // Geometry of a slot's current attachment (region or mesh); false when
    // it draws nothing (no attachment, other kind).
    bool slotGeometry(const Slot& slot, SlotGeometry& out) const;
    // Box of every drawn attachment whose slot alpha is not 0; empty when none.
    Rect bounds() const;

    Color4F color;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    const Skin* _skin = nullptr;
};

}  // namespace ww::skel
