#include "platform/render/SpriteRenderer.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(SpriteRenderer, t) { t.field("color", &SpriteRenderer::color).field("sprite", &SpriteRenderer::sprite); }

}  // namespace eng
