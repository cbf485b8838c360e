/*
 * Checks that a Slider keeps its value inside its range after every kind of write, and that its
 * change calls fire just when the value really moves. Writes go through the setters or, as for a
 * scene, through the field table. Clamping happens at once against the range of that moment, so
 * the order of writes decides the result. UiSliderListener counts the change calls.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "tests/unit/support/Fixture.h"

namespace {
using namespace eng;

class UiSliderListener : public Component {
    ENG_COMPONENT(UiSliderListener)
    int changes = 0;
    // Takes no argument, so the configured calls to it carry no "arg".
    void Changed() { ++changes; }
};

ENG_DESCRIBE(UiSliderListener, t) { t.op("Changed", &UiSliderListener::Changed); }

class SliderTest : public puppy_test::EngineTest {
protected:
    Slider* slider = nullptr;

    void SetUp() override { slider = engine.createObject("LoadingBar")->addComponent<Slider>(); }
    static float read(const Component& c, const char* member) { return c.type().read(c, member).value().get<float>(); }
};

struct Write {
    const char* member;
    float value;
};
struct ClampCase {
    const char* name;
    std::vector<Write> writes;  // in order, through the field table
    float expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class SliderClampTest : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, ValueStaysInsideTheRange) {
    for (const Write& w : GetParam().writes) write(*slider, w.member, w.value);
    EXPECT_FLOAT_EQ(read(*slider, "value"), GetParam().expected);
    // Reads the value a second way, so the field table and the accessor cannot drift apart.
    EXPECT_FLOAT_EQ(slider->value(), GetParam().expected);
}

// A new slider has value 0 and range 0 to 1. In RangeMovedBelowZero, minValue -10 leaves the 0
// alone and maxValue -5 pulls it down to -5. In UpsideDownSettlesOnMin, minValue 2 lies above the
// maximum of 1, so the value goes to 2, and the later 0.5 and 3 both end there too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClampTest,
    ::testing::Values(ClampCase{"InsideKept", {{"value", 0.37f}}, 0.37f},
                      ClampCase{"AboveMax", {{"value", 1.5f}}, 1.0f}, ClampCase{"BelowMin", {{"value", -0.25f}}, 0.0f},
                      ClampCase{"WiderRangeTakesMore", {{"maxValue", 100}, {"value", 42}}, 42.0f},
                      ClampCase{"LoweredMaxPullsDown", {{"value", 0.8f}, {"maxValue", 0.5f}}, 0.5f},
                      // The range change moved the stored value; widening again does not bring 0.8 back.
                      ClampCase{"WideningDoesNotRestore", {{"value", 0.8f}, {"maxValue", 0.5f}, {"maxValue", 1}}, 0.5f},
                      ClampCase{"RaisedMinPullsUp", {{"value", 0.2f}, {"minValue", 0.6f}}, 0.6f},
                      ClampCase{"RangeMovedBelowZero", {{"minValue", -10}, {"maxValue", -5}}, -5.0f},
                      ClampCase{"ValueBeforeRangeIsClampedToTheOldRange", {{"value", 7}, {"maxValue", 10}}, 1.0f},
                      // Upside down (min above max) it settles on min rather than flipping on every write.
                      ClampCase{"UpsideDownSettlesOnMin", {{"minValue", 2}, {"value", 0.5f}, {"value", 3}}, 2.0f}),
    [](const ::testing::TestParamInfo<ClampCase>& c) { return std::string(c.param.name); });

TEST_F(SliderTest, SceneKeysGiveTheConfiguredValueWhateverTheirOrderInTheFile) {
    // A scene component's keys are applied one by one, in the JSON object's own order.
    json component = json::parse(R"({"value": 7, "minValue": 5, "maxValue": 10})");
    for (auto& [key, value] : component.items()) write(*slider, key, value);
    EXPECT_FLOAT_EQ(read(*slider, "value"), 7);
    EXPECT_FLOAT_EQ(read(*slider, "minValue"), 5);
    EXPECT_FLOAT_EQ(read(*slider, "maxValue"), 10);
}

TEST_F(SliderTest, SmallStepsEndExactlyOnMax) {
    // Progress bars add 0.01 per physics step and test for exactly 1.
    int steps = 0;
    // The step limit keeps the test from looping forever if the value never reaches exactly 1.
    while (slider->value() != 1.0f && steps < 1000) {
        slider->setValue(slider->value() + 0.01f);
        ++steps;
    }
    // Rounding can leave 100 additions of 0.01f just short of 1; one more step overshoots and is
    // clamped to exactly 1.
    EXPECT_LE(steps, 101);
    slider->setValue(slider->value() + 0.01f);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, CopyKeepsRangeAndValue) {
    slider->setMinValue(2);
    slider->setMaxValue(10);
    // Set last, because 7 would have been clamped under the earlier maximum of 1.
    slider->setValue(7);
    GameObject* copy = engine.instantiate(slider->gameObject());
    auto* copied = copy->getComponent<Slider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(read(*copied, "minValue"), 2);
    EXPECT_FLOAT_EQ(read(*copied, "maxValue"), 10);
    EXPECT_FLOAT_EQ(read(*copied, "value"), 7);
}

TEST_F(SliderTest, ValueChangedFiresOnlyWhenTheValueMoves) {
    auto* listener = engine.createObject("Listener")->addComponent<UiSliderListener>();
    write(*slider, "onValueChanged", json::parse(R"([{"target": "Listener", "call": "UiSliderListener.Changed"}])"));

    slider->setValue(0.5f);
    EXPECT_EQ(listener->changes, 1);
    // Writing the value it already has is no change, so the count stays at 1.
    slider->setValue(0.5f);
    slider->setValue(3);  // clamped to 1: a change
    EXPECT_EQ(listener->changes, 2);
    slider->setValue(2);  // clamped to 1 again: none
    // Widening the range leaves the value at 1, so nothing is called.
    slider->setMaxValue(4);
    EXPECT_EQ(listener->changes, 2);
    slider->setMaxValue(0.25f);  // pulls the value down
    EXPECT_EQ(listener->changes, 3);
}

TEST_F(SliderTest, ValueChangedStaysQuietWhileTheObjectIsBeingBuilt) {
    auto* listener = engine.createObject("Listener")->addComponent<UiSliderListener>();
    GameObject* loading = engine.createDetached("HealthBar");
    auto* bar = loading->addComponent<Slider>();
    // Wired before the value is written, so the silence below cannot come from a missing call
    // list.
    write(*bar, "onValueChanged", json::parse(R"([{"target": "Listener", "call": "UiSliderListener.Changed"}])"));
    // The value does move from 0 to 0.3, but the object is not attached yet.
    write(*bar, "value", 0.3f);
    EXPECT_EQ(listener->changes, 0);

    engine.attach(*loading);
    bar->setValue(0.6f);
    // One and not two: attaching does not make up for the change that stayed quiet.
    EXPECT_EQ(listener->changes, 1);
}

}  // namespace
