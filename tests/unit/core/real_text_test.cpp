/*
 * Checks the conversion between real numbers and text in both directions. Reading must accept the
 * whole text or give nothing, with no skipped spaces or leftover characters. Writing must give the
 * shortest text that the same reader turns back into the same value, so the last test runs the two
 * together.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/RealText.h"

namespace {

// An empty `value` means that the text must be refused.
struct RealCase {
    std::string text;
    std::optional<double> value;
};

// The same answers whichever reader the standard library gives: from_chars on the desktop,
// strtod in the browser build.
class RealFromText : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealFromText, ReadsTheWholeTextOrNothing) {
    const RealCase& c = GetParam();
    std::optional<double> v = eng::realFromText(c.text);
    // Stops here on a mismatch, so that the values below are only read when both exist.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (c.value) {
        EXPECT_DOUBLE_EQ(*v, *c.value) << '"' << c.text << '"';
    }
}

// strtod alone would skip leading spaces and take a plus sign, hexadecimal, or the number at the
// start of "1.5x", so these must be turned away separately. 1e400 is well formed but too large for
// a double.
INSTANTIATE_TEST_SUITE_P(Numbers, RealFromText,
                         ::testing::Values(RealCase{"1.5", 1.5}, RealCase{"-2", -2.0}, RealCase{"0.02", 0.02},
                                           RealCase{"3e2", 300.0}, RealCase{"-0.25", -0.25}, RealCase{"", {}},
                                           RealCase{"-", {}}, RealCase{" 1", {}}, RealCase{"1 ", {}},
                                           RealCase{"+1", {}}, RealCase{"--1", {}}, RealCase{"1.5x", {}},
                                           RealCase{"0x10", {}}, RealCase{"-0x10", {}}, RealCase{"1e400", {}},
                                           RealCase{"\t2", {}}, RealCase{"1,5", {}}));

TEST(RealFromTextLimits, TakesInfinityAndNotANumberAsFromCharsDoes) {
    ASSERT_TRUE(eng::realFromText("inf"));
    EXPECT_TRUE(std::isinf(*eng::realFromText("inf")));
    EXPECT_LT(*eng::realFromText("-inf"), 0);
    ASSERT_TRUE(eng::realFromText("nan"));
    // Not-a-number is unequal even to itself, so it cannot be checked by comparing.
    EXPECT_TRUE(std::isnan(*eng::realFromText("nan")));
}

// Each value in its fewest digits, in float or double, and read back unchanged.
TEST(ShortestText, WritesTheFewestDigitsThatReadBack) {
    // The floats need their own shortest form: 0.3f widened to double is about 0.30000001, which
    // would take more digits.
    const struct {
        float f;
        std::string text;
    } floats[] = {{0.3f, "0.3"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {0.1f, "0.1"}, {1234.5f, "1234.5"}};
    for (const auto& c : floats) {
        EXPECT_EQ(eng::shortestText(c.f), c.text);
        // The text is read as a double and then narrowed, which must give back the very same
        // float.
        EXPECT_EQ(float(*eng::realFromText(eng::shortestText(c.f))), c.f) << c.text;
    }
    EXPECT_EQ(eng::shortestText(0.3), "0.3");
    // These need many digits; 0.1 + 0.2, for one, is 0.30000000000000004. They are compared
    // exactly, as one lost digit would change the value.
    for (double d : {0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, -1e-7 / 3})
        EXPECT_EQ(*eng::realFromText(eng::shortestText(d)), d) << eng::shortestText(d);
}

}  // namespace
