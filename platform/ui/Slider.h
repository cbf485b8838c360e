#pragma once
// A UI slider (progress and health bars); its value always lies in [minValue, maxValue].
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace eng {

class Slider : public Component {
    ENG_COMPONENT(Slider)
    // Fired when the value changes in the live scene (not while a scene or copy is being built).
    EventList onValueChanged;

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setValue(float value) { store(value); }
    // A new range pulls the current value into it.
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);

private:
    void store(float value);
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
};

}  // namespace eng
