#include "platform/ui/Image.h"

#include "platform/core/TypeInfo.h"

namespace eng {

ENG_DESCRIBE(Image, t) {
    t.field("sprite", &Image::sprite).field("color", &Image::color);
    t.property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    // Properties are not copied with an object by default; a copied bar keeps its fill.
    t.info().fields.back().copy = [](const Component& from, Component& to, const RefMap&) {
        static_cast<Image&>(to).setFillAmount(static_cast<const Image&>(from).fillAmount());
    };
}

}  // namespace eng
