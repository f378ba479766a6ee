#pragma once
// The particle emitter node: a .plist description simulated every frame
// (while the node is running) and drawn as one batch of quads.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace ww {

class Texture;

class ParticleSystem : public Node {
public:
    // Null (with one log line) when the file is missing or not a usable
    // description. Descriptions are read once per file name.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(std::shared_ptr<const ParticleConfig> config,
                                            const std::string& nameForDump = "");
    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithConfig(std::shared_ptr<const ParticleConfig> config,
                        const std::string& nameForDump);

    const char* typeName() const override { return "ParticleSystem"; }
    std::string dumpFile() const override { return _file; }
    // "active": whether it still emits.
    void dumpExtra(nlohmann::json& out) const override;

    // No new particles; the living ones finish their lives.
    void stopSystem();
    // Emits again from the start, with no particle alive.
    void resetSystem();
    bool isActive() const { return _emitter->isActive(); }
    // Removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }

    void setDuration(float seconds) { _emitter->setDuration(seconds); }
    float getDuration() const { return _emitter->duration(); }
    void setEmissionRate(float rate) { _emitter->setEmissionRate(rate); }
    float getEmissionRate() const { return _emitter->emissionRate(); }
    void setTotalParticles(int n) { _emitter->setTotalParticles(n); }
    int getTotalParticles() const { return _emitter->totalParticles(); }
    int getParticleCount() const { return _emitter->particleCount(); }
    void setPositionType(ParticlePositionType t) { _emitter->setPositionType(t); }
    ParticlePositionType getPositionType() const { return _emitter->positionType(); }
    void setSourcePosition(const Vec2& p) { _emitter->setSourcePosition(p); }
    void setBlendFunc(const BlendFunc& b) { _blend = b; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture; }
    const ParticleEmitter& getEmitter() const { return *_emitter; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Vec2 emitterPosition() const;

    std::string _file;
    std::shared_ptr<const ParticleConfig> _config;
    std::unique_ptr<ParticleEmitter> _emitter;
    Texture* _texture = nullptr;  // retained
    BlendFunc _blend;
    bool _autoRemove = false;
    std::vector<ParticleQuad> _quads;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace ww
