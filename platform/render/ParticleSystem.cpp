#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"

namespace eng {

void ParticleSystem::play() {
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
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .property<bool>("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
        .property<int>("plays", [](const ParticleSystem& p) { return p.plays(); })
        .op("Play", &ParticleSystem::play)
        .op("Stop", &ParticleSystem::stop);
}

}  // namespace eng
