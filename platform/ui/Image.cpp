#include "platform/ui/Image.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

ENG_DESCRIBE(Image, t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    // A copied bar keeps its fill.
    t.property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount).copied();
}

}  // namespace eng
