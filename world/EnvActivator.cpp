/*
 * Sets each object in Env active when this component is created.
 */
#include "world/EnvActivator.h"

#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(EnvActivator, t) { t.field("Env", &EnvActivator::Env); }

void EnvActivator::onCreate() {
    for (const auto& o : Env) o->setActive(true);
}
