#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace eng {

void Slider::setMinValue(float minValue) {
    minValue_ = minValue;
    store(value_);
}

void Slider::setMaxValue(float maxValue) {
    maxValue_ = maxValue;
    store(value_);
}

void Slider::store(float value) {
    // min outermost: an upside-down range settles on minValue instead of flipping on every set.
    float clamped = std::max(minValue_, std::min(value, maxValue_));
    if (clamped == value_) return;
    value_ = clamped;
    if (!gameObject().detached()) onValueChanged.fire();
}

// Range first, for scenes and copies alike: a value set or copied after it is already inside
// it, so clamping leaves it exact.
ENG_DESCRIBE(Slider, t) {
    t.field("onValueChanged", &Slider::onValueChanged);
    t.property<float>("minValue", &Slider::minValue, &Slider::setMinValue).copied();
    t.property<float>("maxValue", &Slider::maxValue, &Slider::setMaxValue).copied();
    t.property<float>("value", &Slider::value, &Slider::setValue).copied();
}

}  // namespace eng
