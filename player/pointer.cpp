/*
 * Aims its node at the target's position, resolving the reference anew each frame.
 */
#include "player/pointer.h"

#include "platform/core/TypeBuilder.h"

void pointer::onTick() {
    if (eng::Node* t = target.get()) node().lookAt(t->position());
}

ENG_DESCRIBE(pointer, t) { t.field("target", &pointer::target); }
