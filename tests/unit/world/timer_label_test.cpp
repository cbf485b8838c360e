// The countdown label: minutes truncated, seconds of the minute rounded (halves away from zero),
// neither padded, so a rounded-up minute reads "m:60".
#include <gtest/gtest.h>

#include "world/MyTimer.h"

TEST(TimerLabel, MinutesTruncatedSecondsRounded) {
    struct Case {
        float secondsLeft;
        const char* label;
    };
    const Case cases[] = {
        {65, "1:5"},   {119.6f, "1:60"}, {119.4f, "1:59"},   {60, "1:0"},     {59.5f, "0:60"}, {0.4f, "0:0"},
        {0.5f, "0:1"}, {600, "10:0"},    {3599.7f, "59:60"}, {-0.02f, "0:0"},  // the frame that runs out
    };
    for (const Case& c : cases) EXPECT_EQ(MyTimer::label(c.secondsLeft), c.label) << c.secondsLeft;
}
