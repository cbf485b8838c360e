#pragma once
// Draws a sprite tinted by a colour; the game changes only the colour.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Component {
    ENG_COMPONENT(SpriteRenderer)

    Color color;  // white
    AssetRef<Sprite> sprite;
};

}  // namespace eng
