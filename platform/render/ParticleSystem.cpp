/*
 * Starts the effect on request or when it is shown, counting the accepted starts.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void ParticleSystem::play() {
    // Tested before anything changes, so a refused call leaves both the playing state and the
    // count as they were.
    if (!gameObject().activeInHierarchy()) {
        engine().log().warning(describe() + ": Play: a hidden particle system does not start");
        return;
    }
    playing_ = true;
    ++plays_;
}

void ParticleSystem::onActivate() {
    if (playOnAwake) play();
}

ENG_DESCRIBE(ParticleSystem, t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.property<bool>("isPlaying", &ParticleSystem::isPlaying);
    t.property<int>("plays", &ParticleSystem::plays);
    t.op("Play", &ParticleSystem::play);
    t.op("Stop", &ParticleSystem::stop);
}

}  // namespace eng
