#pragma once
// A UI picture; health and progress bars show a part of it through the fill amount.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace eng {

class Image : public Component {
    ENG_COMPONENT(Image)
    AssetRef<Sprite> sprite;
    Color color;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

private:
    float fillAmount_ = 1;
};

}  // namespace eng
