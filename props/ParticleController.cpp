#include "props/ParticleController.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(ParticleController, t) { t.field("zoneparticle", &ParticleController::zoneparticle); }

// Whichever sequence the reference holds, the first one on its object moves on.
void ParticleController::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    zoneparticle->gameObject().requireComponent<ZoneParitcles>().ActivateNextParticle();
}
