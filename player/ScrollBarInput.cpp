/*
 * Registers ScrollBarInput with an empty description, so it exposes nothing.
 */
#include "player/ScrollBarInput.h"

#include "platform/core/TypeBuilder.h"

ENG_DESCRIBE(ScrollBarInput, t) {}
