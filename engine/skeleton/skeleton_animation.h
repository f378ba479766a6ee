#pragma once
// The skeleton node: a skeleton from a .json description and its .atlas,
// posed by animation tracks every frame (while the node is running) and
// drawn as textured triangles.
//
// Its content size is the box of what it shows, and its anchor is placed so
// that the node's position is the skeleton's origin: the bounding box
// (and so hit tests) follows the figure.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/skeleton/animation_state.h"

namespace ww {

class Texture;

class SkeletonAnimation : public Node {
public:
    // When either file is missing or malformed: an empty figure (no bones
    // to draw, no slots, no animations, every duration 0) and one log line,
    // so a scene can use it unchecked. Null only when memory runs out.
    // Data is shared by file name: every node of one skeleton file parses it once.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale = 1);
    static SkeletonAnimation* createWithData(std::shared_ptr<const skel::SkeletonData> data,
                                             const std::string& nameForDump = "");
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    bool initWithData(std::shared_ptr<const skel::SkeletonData> data,
                      const std::string& nameForDump);

    const char* typeName() const override { return "SkeletonAnimation"; }
    std::string dumpFile() const override { return _file; }
    // "tracks": {"1": {"animation", "loop", "queued": [...]}} and "hiddenSlots".
    void dumpExtra(nlohmann::json& out) const override;

    // ---- tracks ----------------------------------------------------------
    // Unknown names change nothing, return null and are logged once.
    skel::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    skel::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);
    skel::TrackEntry* getCurrent(int track = 0) const;
    void setTimeScale(float scale) { _state->setTimeScale(scale); }
    float getTimeScale() const { return _state->timeScale(); }
    // Start, end, completion and keyed events, delivered after each update.
    void setTrackListener(skel::AnimationState::Listener listener) {
        _state->setListener(std::move(listener));
    }

    // ---- animations ------------------------------------------------------
    // In the order the file stores them.
    const std::vector<skel::Animation>& getAnimations() const { return _data->animations(); }
    // First exact match, or null (quietly: a duration of a missing name is 0).
    const skel::Animation* findAnimation(const std::string& name) const {
        return _data->findAnimation(name);
    }
    float getAnimationDuration(const std::string& name) const;

    // ---- slots and bones -------------------------------------------------
    // Null for a name the skeleton lacks. A slot's colour alpha of 0 hides
    // its attachment.
    skel::Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
    skel::Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
    std::vector<skel::Slot>& getSlots() { return _skeleton->slots(); }
    const std::vector<skel::Slot>& getSlots() const { return _skeleton->slots(); }
    // Shows another attachment in a slot ("" for none); false (logged once) when unknown.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    bool setSkin(const std::string& skin);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    skel::Skeleton* getSkeleton() const { return _skeleton.get(); }
    skel::AnimationState* getState() const { return _state.get(); }
    const skel::SkeletonData& getData() const { return *_data; }

    // Box of the visible attachments in skeleton space (the node's own
    // space before its transform); empty when nothing shows.
    Rect getSkeletonBounds() const { return _bounds; }

    // ---- bounding boxes --------------------------------------------------
    // The figure's bounding-box attachments (of slots not hidden) as polygons
    // in world space, posed as they will be drawn.
    std::vector<std::vector<Vec2>> getBoundingBoxes();
    // Name of the front-most bounding box holding the world point; "" when none.
    std::string boundingBoxAt(Vec2 worldPoint);
    // Outlines the bounding boxes over the figure, for looking at hit areas;
    // they are never drawn otherwise.
    void setDebugBoundingBoxes(bool on) { _debugBoxes = on; }
    // The same for every figure made from now on (a debug switch, say).
    static void setDebugBoundingBoxesForAll(bool on) { s_debugBoxesForAll = on; }
    bool debugBoundingBoxes() const { return _debugBoxes; }

    void onEnter() override;
    void update(float dt) override;
    // Poses first when something changed since the last frame, so that the
    // transform of this draw already has the new box.
    void visit(Renderer& renderer, const AffineTransform& parentTransform,
               uint32_t flags = 0) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    void pose();  // applies the tracks and refreshes the box
    void drawBoundingBoxes(Renderer& renderer, const AffineTransform& world);
    void refreshBounds();
    bool logOnce(const std::string& what);
    // What a figure whose files could not be read stands on.
    static std::shared_ptr<const skel::SkeletonData> emptySkeletonData();

    std::string _file;
    bool _quiet = false;  // an empty stand-in: its file was logged once already
    std::shared_ptr<const skel::SkeletonData> _data;
    std::unique_ptr<skel::Skeleton> _skeleton;
    std::unique_ptr<skel::AnimationState> _state;
    std::vector<Texture*> _pages;  // retained, per atlas page
    Rect _bounds;
    Vec2 _contentOrigin;  // skeleton point drawn at content (0, 0)
    bool _poseDirty = true;
    bool _debugBoxes = s_debugBoxesForAll;
    static inline bool s_debugBoxesForAll = false;
    std::vector<skel::BoundingBoxPolygon> _boxes;
    std::set<std::string> _logged;
    // Scratch buffers of the draw step.
    skel::SlotGeometry _geometry;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace ww
