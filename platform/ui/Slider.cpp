#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/TypeInfo.h"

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

ENG_DESCRIBE(Slider, t) {
    t.field("onValueChanged", &Slider::onValueChanged);
    t.property<float>("minValue", &Slider::minValue, &Slider::setMinValue);
    t.property<float>("maxValue", &Slider::maxValue, &Slider::setMaxValue);
    t.property<float>("value", &Slider::value, &Slider::setValue);
    // Properties are not copied with an object by default. Range first: the copied value is
    // already inside it, so clamping leaves it exact.
    t.info().fields.back().copy = [](const Component& from, Component& to, const RefMap&) {
        auto& src = static_cast<const Slider&>(from);
        auto& dst = static_cast<Slider&>(to);
        dst.setMinValue(src.minValue());
        dst.setMaxValue(src.maxValue());
        dst.setValue(src.value());
    };
}

}  // namespace eng
