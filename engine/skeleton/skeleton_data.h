#pragma once
// The setup data of a skeleton read from the common JSON skeleton format:
// bones, slots, skins with their attachments, events and animations. One
// SkeletonData is shared by every skeleton made from the same file.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "engine/skeleton/atlas.h"

namespace ww::skel {

// How a bone takes its parent's transform.
enum class Inherit : uint8_t {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

enum class SlotBlend : uint8_t { Normal, Additive, Multiply, Screen };
BlendFunc blendFuncFor(SlotBlend blend);

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always below this bone's index
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    Inherit inherit = Inherit::Normal;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    std::string attachment;  // empty: none in the setup pose
    SlotBlend blend = SlotBlend::Normal;
};

enum class AttachmentType : uint8_t { Region, Mesh, BoundingBox, Point, Path, Clipping };

struct Attachment {
    AttachmentType type = AttachmentType::Region;
    std::string name;
    std::string path;  // atlas region name
    Color4F color;
    // Region
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Mesh (and bounding box, path, clipping): vertices as stored. Unweighted:
    // x, y per vertex. Weighted: per vertex a bone count, then per bone
    // (bone index, x, y, weight), flattened into `bones` and `vertices`
    // (x, y, weight per bone entry).
    bool weighted = false;
    int vertexCount = 0;
    std::vector<int> bones;  // weighted: count, then indices, per vertex
    std::vector<float> vertices;
    std::vector<float> uvs;  // 2 per vertex, fractions of the original image
    std::vector<uint16_t> triangles;
    // Length of a deform key for this attachment (2 per vertex, or 2 per bone entry when weighted).
    int deformLength() const {
        return weighted ? int(vertices.size() / 3 * 2) : int(vertices.size());
    }
    // Region in the atlas, resolved at load (null without an atlas or when missing).
    const AtlasRegion* region = nullptr;
    // Region: the quad in the bone's space (bottom-left, bottom-right,
    // top-right, top-left) and where its corners fall in the original image.
    void regionQuad(Vec2 corners[4], Vec2 uvs[4]) const;
    // The same kept at load, so that posing does not work it out each frame.
    void keepRegionQuad();
    bool quadKept = false;
    Vec2 quadCorners[4], quadUVs[4];
    const Attachment* parentMesh = nullptr;  // linked meshes share the parent's deform keys
};

struct Skin {
    std::string name;
    // Per slot: attachment name -> attachment.
    std::vector<std::map<std::string, std::unique_ptr<Attachment>>> attachments;
    // Constraints that act only while this skin is worn (indices).
    std::vector<int> ikConstraints, transformConstraints;
    const Attachment* find(int slot, const std::string& name) const;
};

// Aims one bone, or a parent and child pair, at a target bone.
struct IkConstraintData {
    std::string name;
    int order = 0;              // constraints act in ascending order
    bool skinRequired = false;  // acts only while a skin lists it
    std::vector<int> bones;     // one bone, or a parent and its child
    int target = 0;
    float mix = 1;          // 0: the pose as animated; 1: fully aimed
    float softness = 0;     // distance before full reach over which a pair eases in
    int bendDirection = 1;  // the way the pair's joint bends: 1 or -1
    bool compress = false;  // a single bone shrinks to a target nearer than its tip
    bool stretch = false;   // the bones lengthen to a target out of reach
    bool uniform = false;   // stretching and compressing scale both axes
};

// Moves, turns, scales and shears bones towards a target bone's world transform.
struct TransformConstraintData {
    std::string name;
    int order = 0;
    bool skinRequired = false;
    std::vector<int> bones;
    int target = 0;
    // Added to the target's transform.
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0,
          offsetShearY = 0;
    // How far each part follows the target: 0 none, 1 all the way.
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool local = false, relative = false;  // read; only the absolute world form acts
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
};

// A timeline's keys: frame times, `valueCount` values per frame and, per
// frame, how the segment to the next frame is shaped. Bézier control points
// are stored in absolute (time, value) units, four numbers per value.
enum class CurveKind : uint8_t { Linear, Stepped, Bezier };
struct CurveFrames {
    // Bézier segments are cut into this many equal spans of time; for each
    // cut the curve parameter is found once, at load, so that a sample starts
    // from a close guess and a step or two of Newton's method lands on it.
    static constexpr int kSpans = 8;

    int valueCount = 1;
    std::vector<float> times;
    std::vector<float> values;     // valueCount per frame
    std::vector<CurveKind> kinds;  // per frame
    std::vector<float> bezier;     // 4 * valueCount per frame (only read for Bezier)
    // Per frame and value, kSpans + 1 curve parameters at the cuts (made by
    // prepare(); without them a sample searches the whole segment).
    std::vector<float> cuts;
    int frameCount() const { return int(times.size()); }
    // Value `v` at `time` (time at or past the first frame).
    float valueAt(float time, int v) const;
    // All values at `time` into out[0 .. valueCount), one key search for all.
    void valuesAt(float time, float* out) const;
    // Builds `cuts` once the keys and control points are final.
    void prepare();

private:
    int segmentAt(float time) const;
    float segmentValue(int i, float time, int v) const;
};

enum class TimelineType : uint8_t {
    Rotate,
    Translate,
    TranslateX,
    TranslateY,
    Scale,
    ScaleX,
    ScaleY,
    Shear,
    ShearX,
    ShearY,
    Color,
    Alpha,
    Attachment,
    Deform,
    DrawOrder,
    Event,
    IkConstraint,         // values: mix, softness
    TransformConstraint,  // values: the six mixes, in TransformConstraintData's order
};

struct Timeline {
    TimelineType type;
    int target = 0;                 // bone, slot or constraint index
    bool shortestRotation = false;  // older files turn rotations the short way round
    CurveFrames curve;
    // Attachment timeline: name per frame ("" = none), and what each name
    // finds in the default skin (null for none), so that a skeleton wearing
    // the default skin looks nothing up by name.
    std::vector<std::string> names;
    std::vector<const Attachment*> defaultAttachments;
    // Deform: the attachment it shapes and one full key (deformLength floats) per frame.
    const Attachment* attachment = nullptr;
    std::vector<std::vector<float>> deforms;
    // Draw order: per frame the slot order (empty = setup order).
    std::vector<std::vector<int>> drawOrders;
    // Events: per frame the event fired.
    struct FiredEvent {
        int event = 0;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    std::vector<FiredEvent> events;
    // IK constraint keys: per frame the bend direction and the compress and stretch switches.
    struct IkSwitches {
        int bendDirection = 1;
        bool compress = false, stretch = false;
    };
    std::vector<IkSwitches> ikSwitches;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

class SkeletonData {
public:
    // Parses skeleton JSON. Attachments are matched to `atlas` regions when it
    // is given (it must outlive the data). nullptr and one log line when the
    // text is malformed or inconsistent.
    static std::unique_ptr<SkeletonData> parse(const std::string& json, const Atlas* atlas,
                                               float scale, const std::string& nameForLog);
    // The same, keeping the atlas alive as long as the data.
    static std::unique_ptr<SkeletonData> parse(const std::string& json,
                                               std::shared_ptr<const Atlas> atlas, float scale,
                                               const std::string& nameForLog);

    const Atlas* atlas() const { return _atlas.get(); }
    const std::string& version() const { return _version; }
    const std::vector<BoneData>& bones() const { return _bones; }
    const std::vector<SlotData>& slots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& skins() const { return _skins; }
    const std::vector<EventData>& events() const { return _events; }
    const std::vector<IkConstraintData>& ikConstraints() const { return _ik; }
    const std::vector<TransformConstraintData>& transformConstraints() const { return _transform; }
    // What the file has that is read but not shown or applied (path
    // constraints and the like), in the order first met; logged once at load.
    const std::vector<std::string>& unappliedFeatures() const { return _unapplied; }
    // In the order the file stores them.
    const std::vector<Animation>& animations() const { return _animations; }
    const Skin* defaultSkin() const { return _defaultSkin; }
    float width() const { return _width; }
    float height() const { return _height; }

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;  // first exact match

private:
    friend class JsonReader;
    std::shared_ptr<const Atlas> _atlas;
    std::string _version;
    float _width = 0, _height = 0;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<EventData> _events;
    std::vector<IkConstraintData> _ik;
    std::vector<TransformConstraintData> _transform;
    std::vector<std::string> _unapplied;
    std::vector<Animation> _animations;
    std::unordered_map<std::string, int> _boneIndex, _slotIndex;
};

// Skeleton data and atlases shared by file name, so that a skeleton shown by
// many scenes is parsed once.
class SkeletonCache {
public:
    static SkeletonCache& shared();
    ~SkeletonCache();
    // Null (logged once per call) when either file is missing or malformed.
    std::shared_ptr<const SkeletonData> get(const std::string& jsonFile,
                                            const std::string& atlasFile, float scale);
    // Starts parsing a skeleton on a worker thread, so the screen that shows
    // it next finds it ready: `get` then waits for it, and writes the lines
    // the parse logged. Files that cannot be read are left for `get` to log.
    // Where no thread can be started, it parses here and now.
    void prefetch(const std::string& jsonFile, const std::string& atlasFile, float scale);
    std::shared_ptr<const Atlas> atlas(const std::string& atlasFile);
    void clear();
    size_t size() const { return _data.size(); }
    size_t pending() const { return _pending.size(); }

private:
    struct Parsed {
        std::shared_ptr<const SkeletonData> data;  // null when the file is refused
        std::vector<LogHold::Line> lines;          // what the parse logged
    };
    // The atlas and the text of a skeleton, read and checked; false (and
    // logged) when either cannot be had.
    bool read(const std::string& jsonFile, const std::string& atlasFile,
              std::shared_ptr<const Atlas>& atlas, std::string& text);

    std::map<std::string, std::shared_ptr<const Atlas>> _atlases;
    std::map<std::string, std::shared_ptr<const SkeletonData>> _data;
    std::map<std::string, std::future<Parsed>> _pending;
};

}  // namespace ww::skel
