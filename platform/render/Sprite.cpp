/*
 * Registers sprites as scene assets read by name alone.
 */
#include "platform/render/Sprite.h"

#include "platform/core/AssetKinds.h"

namespace eng {

ENG_ASSET_KIND(sprite, "sprites", Sprite::kKind, 3, readNameOnly<Sprite>);

}  // namespace eng
