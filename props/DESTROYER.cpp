#include "props/DESTROYER.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(DESTROYER, t) {}

// The collider's own object, not the body it moves with: a part that comes in goes alone.
void DESTROYER::onTriggerEnter(eng::Collider& other) { engine().destroy(&other.gameObject()); }
