/*
 * Registers the tint and the sprite under their scene file names.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(SpriteRenderer, t) {
    t.field("color", &SpriteRenderer::color);
    t.field("sprite", &SpriteRenderer::sprite);
}

}  // namespace eng
