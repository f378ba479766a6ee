/*
 * Plays a delayed burst of particles together with its sound. ResetParticle stores the request in
 * the pending fields and starts one named timer; burst reads the fields when that timer fires,
 * which is how a later request can still change a waiting burst.
 */
#include "toolkit/ParticleSetup.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "shell/Globals.h"
#include "toolkit/GameHelpers.h"

using namespace ww;

namespace {
const char* const kBurstKey = "ParticleSetupBurst";
}

ParticleSetup* ParticleSetup::create() {
    return makeAutoreleased<ParticleSetup>();
}

bool ParticleSetup::init() {
    return Layer::init();
}

void ParticleSetup::ResetParticle(bool kind, Vec2 position, float delay) {
    pendingKind = kind;
    pendingPosition = position;
    // The later request's delay is dropped: one of 0.5 made while a delay of 2 runs still waits
    // for the 2.
    if (isScheduled(kBurstKey)) return;
    scheduleOnce([this](float) { burst(); }, delay, kBurstKey);
}

void ParticleSetup::burst() {
    if (!pendingKind) {
        playSound("particle 1.mp3");
        auto* emitter = ParticleSystem::create("eventPartical1.plist");
        if (!emitter) return;
        emitter->setScale(POSX, POSY);
        emitter->setPosition(pendingPosition);
        addChild(emitter, 10000);
    } else {
        playSound("PARTICLE.mp3");
        auto* emitter = ParticleSystem::create("PhaseCompleteParticle.plist");
        if (!emitter) return;
        emitter->setScale(POSX, POSY);
        const Size win = Director::getInstance()->getWinSize();
        // Centred on the top edge; pendingPosition plays no part in this kind.
        emitter->setPosition(win.width / 2, win.height);
        addChild(emitter, 9990);
        emitter->resetSystem();
    }
}
