#pragma once
// A particle effect. Headless there are no particles, only whether the effect plays and how
// often it was started; an effect that plays on awake starts again each time it is shown.
#include "platform/core/Component.h"

namespace eng {

class ParticleSystem : public Component {
    ENG_COMPONENT(ParticleSystem)

    bool playOnAwake = false;

    // Every accepted call starts (or restarts) the effect. A hidden effect does not start.
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

    void onActivate();
    void onDeactivate() { stop(); }

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace eng
