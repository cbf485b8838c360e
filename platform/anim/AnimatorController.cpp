/*
 * Registers the controller asset kind, read from its name alone.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/AssetKinds.h"

namespace eng {

ENG_ASSET_KIND(controller, "controllers", AnimatorController::kKind, 4, readNameOnly<AnimatorController>);

}  // namespace eng
