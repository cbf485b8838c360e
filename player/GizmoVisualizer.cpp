/*
 * Registers GizmoVisualizer with an empty description: no fields and no operations.
 */
#include "player/GizmoVisualizer.h"

#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(GizmoVisualizer, t) {}
