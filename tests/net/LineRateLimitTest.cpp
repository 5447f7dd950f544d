#include "LineRateLimit.h"

#include <gtest/gtest.h>

using Clock = LineRateLimit::Clock;
using std::chrono::milliseconds;

// Three lines per second: the fourth and later in the same second are held
// back and counted, and the first line of a later second reports them.
TEST(LineRateLimitTest, LetsAFewLinesThroughPerWindowAndCountsTheRest)
{
    struct Step
    {
        int atMs;
        bool allowed;
        unsigned long heldBack;
    };
    const Step steps[] = {
        {0, true, 0},    {10, true, 0},   {20, true, 0},   {30, false, 0}, {999, false, 0},
        {1000, true, 2}, {1001, true, 0}, {1002, true, 0}, {1003, false, 0},
        {5000, true, 1}, {9000, true, 0},
    };
    LineRateLimit limit(3, std::chrono::seconds(1));
    const auto start = Clock::now();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        unsigned long heldBack = 99;
        EXPECT_EQ(limit.allow(start + milliseconds(step.atMs), &heldBack), step.allowed);
        EXPECT_EQ(heldBack, step.heldBack);
    }
}
