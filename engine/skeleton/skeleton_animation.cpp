/*
 * Ties a skeleton's pose, its node's box and its triangles together. Changes to tracks, skin,
 * attachments or the setup pose only mark the pose dirty; the next update, visit or bounding-box
 * query applies the tracks and measures the box again. That measurement fixes the content origin,
 * which drawing subtracts and point lookups add to pass between skeleton space and content space.
 * Drawing walks the slots in draw order and merges neighbours that share a texture and blend into
 * one call. The figure and the debug outlines fill the same vertex and index buffers, so the one
 * must be sent before the other starts.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace ww {

using namespace skel;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
    std::shared_ptr<const SkeletonData> data =
        SkeletonCache::shared().get(jsonFile, atlasFile, scale);
    if (!data) {
        // The cache has said why; the scene gets an empty figure it can use
        // like any other, as a missing picture gives an empty sprite.
        SkeletonAnimation* empty = createWithData(emptySkeletonData(), jsonFile);
        if (empty) empty->_quiet = true;
        return empty;
    }
    return createWithData(std::move(data), jsonFile);
}

std::shared_ptr<const SkeletonData> SkeletonAnimation::emptySkeletonData() {
    // Parsed on the first call and then shared by every empty figure, since the data is const.
    static const std::shared_ptr<const SkeletonData> empty =
        SkeletonData::parse(R"({"bones": [{"name": "root"}]})", nullptr, 1, "empty skeleton");
    return empty;
}

// The node comes back autoreleased, so a caller that neither retains it nor adds it to a parent
// loses it. When init fails the node is deleted here and null is returned; deleting a null node
// does nothing.
SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                     const std::string& nameForDump) {
    auto* node = new (std::nothrow) SkeletonAnimation();
    if (node && node->initWithData(std::move(data), nameForDump)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    for (Texture* t : _pages)
        if (t) t->release();
}

// Null data is refused before any member is set. The skeleton and the state must both exist before
// the closing pose(), which applies one to the other.
bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data,
                                     const std::string& nameForDump) {
    if (!data || !Node::init()) return false;
    _data = std::move(data);
    _file = nameForDump;
    _skeleton = std::make_unique<Skeleton>(_data);
    _state = std::make_unique<AnimationState>(_data);
    if (const Atlas* atlas = _data->atlas()) {
        for (const AtlasPage& page : atlas->pages()) {
            Texture* t = TextureCache::shared().addImage(page.name);
            if (t) t->retain();
            // A page whose texture failed to load is stored as null all the same, so that a
            // region's page number stays a valid index into this list. The retain is paired with
            // the release in the destructor.
            _pages.push_back(t);
        }
    }
    // Posing at once gives the node a real content size and anchor before its first frame.
    pose();
    return true;
}

bool SkeletonAnimation::logOnce(const std::string& what) {
    // The message is remembered even when the figure is quiet. True comes back only when a line
    // was really written.
    if (!_logged.insert(what).second || _quiet) return false;
    log("skeleton %s: %s", _file.c_str(), what.c_str());
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = _data->findAnimation(name);
    if (!a) {
        logOnce("no animation \"" + name + "\"");
        return nullptr;
    }
    // Without the flag, a box query or a draw made before the next update would still see the old
    // pose.
    _poseDirty = true;
    return _state->setAnimation(track, a, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay) {
    const Animation* a = _data->findAnimation(name);
    if (!a) {
        logOnce("no animation \"" + name + "\"");
        return nullptr;
    }
    _poseDirty = true;
    return _state->addAnimation(track, a, loop, delay);
}

void SkeletonAnimation::clearTracks() {
    _state->clearTracks();
    _poseDirty = true;
}

void SkeletonAnimation::clearTrack(int track) {
    _state->clearTrack(track);
    _poseDirty = true;
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return _state->getCurrent(track);
}

float SkeletonAnimation::getAnimationDuration(const std::string& name) const {
    const Animation* a = _data->findAnimation(name);
    return a ? a->duration : 0.0f;
}

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    if (_skeleton->setAttachment(slot, attachment)) {
        _poseDirty = true;
        return true;
    }
    logOnce("no slot \"" + slot + "\" with attachment \"" + attachment + "\"");
    return false;
}

bool SkeletonAnimation::setSkin(const std::string& skin) {
    if (!_skeleton->setSkin(skin)) {
        logOnce("no skin \"" + skin + "\"");
        return false;
    }
    _poseDirty = true;
    return true;
}

void SkeletonAnimation::setToSetupPose() {
    // The tracks are applied again before the next draw, so the setup pose stays visible only
    // where they do not override it.
    _skeleton->setToSetupPose();
    _poseDirty = true;
}

void SkeletonAnimation::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
    _poseDirty = true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
    _skeleton->setSlotsToSetupPose();
    _poseDirty = true;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // Time moves first, so the pose shows this frame's moment and not the last one.
    _state->update(dt);
    pose();
}

void SkeletonAnimation::pose() {
    _state->apply(*_skeleton);
    _poseDirty = false;
    refreshBounds();
}

void SkeletonAnimation::refreshBounds() {
    _bounds = _skeleton->bounds();
    // The content box is the figure's box; the anchor keeps the skeleton's
    // origin at the node's position.
    float w = _bounds.size.width, h = _bounds.size.height;
    // Example: a box at (-50, -10) sized 200 by 100 gives the anchor (0.25, 0.1). That anchor lies
    // at content point (50, 10), which is skeleton point (0, 0). An axis without extent gets
    // origin 0 and anchor 0, which avoids dividing by zero and still leaves the skeleton's origin
    // on the node.
    _contentOrigin = Vec2(w > 0 ? _bounds.origin.x : 0, h > 0 ? _bounds.origin.y : 0);
    Node::setContentSize(Size(std::max(w, 0.0f), std::max(h, 0.0f)));
    Node::setAnchorPoint(
        Vec2(w > 0 ? -_contentOrigin.x / w : 0, h > 0 ? -_contentOrigin.y / h : 0));
}

void SkeletonAnimation::visit(Renderer& renderer, const AffineTransform& parentTransform,
                              uint32_t flags) {
    if (_poseDirty) pose();
    Node::visit(renderer, parentTransform, flags);
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& world) {
    const Atlas* atlas = _data->atlas();
    if (!atlas) {
        if (_debugBoxes) drawBoundingBoxes(renderer, world);
        return;
    }
    const float nodeAlpha = float(_displayedOpacity) / 255.0f;
    const Color4F tint{float(_displayedColor.r) / 255.0f, float(_displayedColor.g) / 255.0f,
                       float(_displayedColor.b) / 255.0f, nodeAlpha};
    Texture* batchTexture = nullptr;
    BlendFunc batchBlend;
    // Sends the gathered triangles and empties the buffers, so that the next batch counts its
    // vertices from 0. Empty batches send nothing, which covers the first slot, whose texture
    // always differs from the initial null.
    auto flush = [&] {
        if (!_indices.empty())
            renderer.addTriangles(_globalZOrder, batchTexture, batchBlend, _vertices.data(),
                                  int(_vertices.size()), _indices.data(), int(_indices.size()));
        _vertices.clear();
        _indices.clear();
    };
    const Color4F& sc = _skeleton->color;
    for (int slotIndex : _skeleton->drawOrder()) {
        const Slot& slot = _skeleton->slots()[size_t(slotIndex)];
        if (slot.color.a <= 0 || !slot.attachment) continue;
        if (!_skeleton->slotGeometry(slot, _geometry) || !_geometry.region) continue;
        const AtlasRegion& region = *_geometry.region;
        // A negative page number turns into a huge size_t, so this one comparison rejects both
        // ends of the range.
        Texture* texture =
            size_t(region.page) < _pages.size() ? _pages[size_t(region.page)] : nullptr;
        if (!texture || texture->isEmpty()) continue;
        const AtlasPage& page = atlas->pages()[size_t(region.page)];
        // The size written in the atlas wins; the texture's own pixel size is used only when the
        // atlas gives none.
        float pw = page.width > 0 ? float(page.width) : float(texture->pixelWidth());
        float ph = page.height > 0 ? float(page.height) : float(texture->pixelHeight());
        const Color4F& ac = slot.attachment->color;
        // Skeleton, slot, attachment and node colours multiply. With the slot alpha at 0.5, the
        // node alpha at 0.5 and the others at 1, the result is 0.25.
        Color4F c{sc.r * slot.color.r * ac.r * tint.r, sc.g * slot.color.g * ac.g * tint.g,
                  sc.b * slot.color.b * ac.b * tint.b, sc.a * slot.color.a * ac.a * tint.a};
        c = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
             std::clamp(c.a, 0.0f, 1.0f)};
        BlendFunc blend = blendFuncFor(slot.data->blend);
        // The tint must be multiplied by its alpha as well: (1, 0.5, 0, 0.5) becomes (0.5, 0.25,
        // 0, 0.5). The source factor then changes to ONE, or alpha would be applied twice. This
        // comes after the clamp, so the alpha used here is at most 1.
        if (page.premultipliedAlpha) {
            // The picture's colours are already multiplied by its alpha.
            c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
            if (blend.src == blend::SRC_ALPHA) blend.src = blend::ONE;
        }
        // Slots overlap in draw order, so only neighbours may merge: textures A, A, B, A make
        // three calls, not two.
        if (texture != batchTexture || !(blend == batchBlend)) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
        const Color4B color = c.toBytes();
        // Taken before this slot's vertices are added. A slot's indices start at 0, so with 4
        // vertices already in the batch its triangle 0, 1, 2 becomes 4, 5, 6.
        const int base = int(_vertices.size());
        for (size_t i = 0; i < _geometry.positions.size(); ++i) {
            Vertex v;
            // The world transform expects content space, whose (0, 0) is the skeleton point
            // _contentOrigin.
            v.pos = world.apply(_geometry.positions[i] - _contentOrigin);
            v.color = color;
            v.uv = region.mapToPage(_geometry.uvs[i].x, _geometry.uvs[i].y, pw, ph);
            _vertices.push_back(v);
        }
        for (uint16_t idx : _geometry.indices) _indices.push_back(base + idx);
    }
    // The loop flushes only when the texture or blend changes, so the last batch is still waiting
    // here. It must also go out before the outlines, which clear the same buffers.
    flush();
    if (_debugBoxes) drawBoundingBoxes(renderer, world);
}

std::vector<std::vector<Vec2>> SkeletonAnimation::getBoundingBoxes() {
    // Posing can move the content origin and the anchor, so it has to happen before the node's
    // transform is read.
    if (_poseDirty) pose();
    _skeleton->boundingBoxes(_boxes);
    const AffineTransform toWorld = getNodeToWorldTransform();
    std::vector<std::vector<Vec2>> out;
    for (const skel::BoundingBoxPolygon& box : _boxes) {
        std::vector<Vec2>& poly = out.emplace_back();
        for (Vec2 p : box.points) poly.push_back(toWorld.apply(p - _contentOrigin));
    }
    return out;
}

std::string SkeletonAnimation::boundingBoxAt(Vec2 worldPoint) {
    if (_poseDirty) pose();
    // The reverse of the path drawing takes: world to content space, then the content origin is
    // added back to reach skeleton space.
    const Vec2 p = getWorldToNodeTransform().apply(worldPoint) + _contentOrigin;
    const Attachment* box = _skeleton->boundingBoxAt(p);
    return box ? box->name : std::string();
}

void SkeletonAnimation::drawBoundingBoxes(Renderer& renderer, const AffineTransform& world) {
    // Each edge a thin band, drawn untextured over the figure.
    _skeleton->boundingBoxes(_boxes);
    const Color4B color{80, 255, 120, 255};
    _vertices.clear();
    _indices.clear();
    for (const skel::BoundingBoxPolygon& box : _boxes) {
        const size_t n = box.points.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = world.apply(box.points[i] - _contentOrigin);
            // The modulo joins the last point to the first and so closes the outline.
            const Vec2 b = world.apply(box.points[(i + 1) % n] - _contentOrigin);
            const Vec2 d = b - a;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Two equal points in a row give no direction, and dividing by their distance would
            // fail.
            if (len <= 0) continue;
            // A unit normal to the edge, making the band two units wide after the world transform,
            // whatever the node's scale. An edge from (0, 0) to (10, 0) has side (0, 1) and
            // corners (0, -1), (10, -1), (10, 1), (0, 1).
            const Vec2 side = Vec2(-d.y, d.x) * (1.0f / len);
            const int base = int(_vertices.size());
            for (Vec2 p : {a - side, b - side, b + side, a + side}) {
                Vertex v;
                v.pos = p;
                v.color = color;
                _vertices.push_back(v);
            }
            for (int k : {0, 1, 2, 2, 3, 0}) _indices.push_back(base + k);
        }
    }
    if (!_indices.empty())
        renderer.addTriangles(_globalZOrder, nullptr, BlendFunc::alphaBlend(), _vertices.data(),
                              int(_vertices.size()), _indices.data(), int(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

void SkeletonAnimation::dumpExtra(nlohmann::json& out) const {
    nlohmann::json tracks = nlohmann::json::object();
    for (int t : _state->activeTracks()) {
        const TrackEntry* e = _state->getCurrent(t);
        nlohmann::json queued = nlohmann::json::array();
        // Follows the chain from the playing entry, so the names are listed in the order they will
        // play.
        for (const TrackEntry* n = e->next(); n; n = n->next())
            queued.push_back(n->animationName());
        tracks[std::to_string(t)] = {
            {"animation", e->animationName()}, {"loop", e->loop()}, {"queued", queued}};
    }
    out["tracks"] = tracks;
    nlohmann::json hidden = nlohmann::json::array();
    for (const Slot& s : _skeleton->slots())
        if (s.color.a <= 0) hidden.push_back(s.data->name);
    out["hiddenSlots"] = hidden;
}

}  // namespace ww
