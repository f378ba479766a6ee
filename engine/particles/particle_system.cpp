/*
 * Puts a ParticleEmitter into the scene graph as a node. create() finds or loads a description,
 * and initWithConfig() builds the emitter from it and picks a texture. Each update() passes the
 * emitter its current position, and draw() turns its quads into triangles for the renderer. Both
 * take that position from emitterPosition(), so simulation and drawing agree on the space in which
 * particles stay.
 */
#include "engine/particles/particle_system.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/file_utils.h"

namespace ww {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // Bursts are made again and again from the same few files.
    static std::map<std::string, std::shared_ptr<const ParticleConfig>> configs;
    std::shared_ptr<const ParticleConfig> config;
    // The resource root is part of the key, so the same file name under another root is loaded
    // afresh.
    const std::string key = FileUtils::shared().resourceRoot() + '\n' + plistFile;
    auto it = configs.find(key);
    if (it != configs.end()) {
        config = it->second;
    } else {
        config = ParticleConfig::load(plistFile);  // logs why when it fails
        // A failure is not stored, so the next call tries the file again.
        if (!config) return nullptr;
        configs[key] = config;
    }
    return createWithConfig(std::move(config), plistFile);
}

// The returned node is autoreleased, so a caller who keeps it must retain it or add it to a
// parent. A null config gives a null result.
ParticleSystem* ParticleSystem::createWithConfig(std::shared_ptr<const ParticleConfig> config,
                                                 const std::string& nameForDump) {
    auto* node = new (std::nothrow) ParticleSystem();
    if (node && node->initWithConfig(std::move(config), nameForDump)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::initWithConfig(std::shared_ptr<const ParticleConfig> config,
                                    const std::string& nameForDump) {
    if (!config || !Node::init()) return false;
    _config = std::move(config);
    _file = nameForDump;
    _emitter = std::make_unique<ParticleEmitter>(_config);
    _blend = _config->blend;
    // The description's source position moves the node itself; the emitter's own source offset is
    // left alone.
    setPosition(_config->sourcePosition);
    // The named picture when the game has it, else the one embedded in the description.
    const std::string& name = _config->textureFileName;
    Texture* t = nullptr;
    if (!name.empty() && FileUtils::shared().resourceExists(name)) {
        t = TextureCache::shared().addImage(name);
    } else if (!_config->embeddedImage.empty()) {
        // A picture without a name gets a cache key made from its description, such as
        // "fx/fire.plist#texture", so that different descriptions do not share one entry.
        std::string key = name.empty() ? _file + "#texture" : name;
        t = TextureCache::shared().addImageFromMemory(key, _config->embeddedImage.data(),
                                                      _config->embeddedImage.size());
    } else if (!name.empty()) {
        t = TextureCache::shared().addImage(name);  // an empty texture, and the cache's log line
    }
    setTexture(t);
    return true;
}

// The node holds one reference to its texture, given up here or in the destructor. Null is
// accepted and leaves the node without one.
void ParticleSystem::setTexture(Texture* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::stopSystem() {
    _emitter->stop();
}

void ParticleSystem::resetSystem() {
    _emitter->reset();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Free uses world space and Relative the parent's space. Grouped returns zero, because the emitter
// ignores the position in that mode.
Vec2 ParticleSystem::emitterPosition() const {
    switch (_emitter->positionType()) {
        case ParticlePositionType::Free:
            return convertToWorldSpace(Vec2());
        case ParticlePositionType::Relative:
            return _position;
        case ParticlePositionType::Grouped:
            break;
    }
    return {};
}

void ParticleSystem::update(float dt) {
    _emitter->update(dt, emitterPosition());
    // isFinished() needs both an inactive emitter and no living particles, so the last ones are
    // seen to their end before the node goes.
    if (_autoRemove && _emitter->isFinished() && _parent) {
        // Kept alive to the end of the frame: the scheduler is still calling us.
        retain();
        removeFromParentAndCleanup(true);
        // Balances the retain() above, but only later, after this call has returned.
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (_emitter->particleCount() == 0) return;
    // A texture that is present but empty draws nothing, whereas a null one is still passed to the
    // renderer.
    if (_texture && _texture->isEmpty()) return;
    // Free particles stay where they were born in the world; the node's
    // transform is applied to their offsets from the emitter.
    _emitter->buildQuads(emitterPosition(), _quads);
    _vertices.resize(_quads.size() * 4);
    _indices.resize(_quads.size() * 6);
    // Follows the corner order of ParticleQuad from bottom-left; v is 1 at the bottom corners and
    // 0 at the top.
    static const Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const float opacity = float(_displayedOpacity) / 255.0f;
    for (size_t q = 0; q < _quads.size(); ++q) {
        const ParticleQuad& pq = _quads[q];
        Color4F c = pq.color;
        // Node opacity scales alpha only, so fading leaves the colour channels untouched.
        c.a *= opacity;
        Color4B color = c.toBytes();
        for (int k = 0; k < 4; ++k) {
            Vertex& v = _vertices[q * 4 + size_t(k)];
            v.pos = world.apply(pq.corners[k]);
            v.color = color;
            v.uv = kUv[k];
        }
        int b = int(q * 4);
        int* idx = &_indices[q * 6];
        // Two triangles share the diagonal from bottom-left to top-right: for q = 2, b is 8 and
        // the indices are 8, 9, 10 and 8, 10, 11.
        idx[0] = b, idx[1] = b + 1, idx[2] = b + 2, idx[3] = b, idx[4] = b + 2, idx[5] = b + 3;
    }
    renderer.addTriangles(_globalZOrder, _texture, _blend, _vertices.data(), int(_vertices.size()),
                          _indices.data(), int(_indices.size()));
}

void ParticleSystem::dumpExtra(nlohmann::json& out) const {
    out["active"] = _emitter->isActive();
    out["particles"] = _emitter->particleCount();
}

}  // namespace ww
