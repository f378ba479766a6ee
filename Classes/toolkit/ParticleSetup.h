#pragma once
// The layer that owns the celebration bursts: a small sparkle at a point, or
// the full-screen burst that marks a finished activity. Owners add it at a
// high z-order and ask for a burst with ResetParticle.
#include <string>

#include "engine/base/types.h"
#include "engine/scene/layer.h"

class ParticleSetup : public ww::Layer {
public:
    static ParticleSetup* create();
    bool init() override;
    std::string className() const override { return "ParticleSetup"; }

    // kind false: a small burst at position; true: the full-screen burst.
    // The burst comes after the delay (0 = the next frame). A request made
    // while another one waits starts no second timer: the waiting burst
    // goes off on time with the latest kind and position.
    void ResetParticle(bool kind, ww::Vec2 position, float delay);

    bool pendingKind = false;
    ww::Vec2 pendingPosition;

private:
    void burst();
};
