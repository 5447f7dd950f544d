#include "TargetPacer.h"

#include "DottedQuad.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Clock = TargetPacer::Clock;
using std::chrono::milliseconds;

std::vector<ScanTarget> targetsOf(std::initializer_list<const char*> texts)
{
    std::vector<ScanTarget> targets;
    for (const auto* text : texts)
        EXPECT_EQ(addScanTarget(text, &targets), TargetProblem::None) << text;
    return targets;
}

} // namespace

// The largest allowed set goes out evenly over the round: every address
// once, never more than the stated number per slice, the first at once.
TEST(TargetPacerTest, EveryAddressOnceARoundInEvenSlices)
{
    TargetPacer pacer;
    const auto start = Clock::now();
    pacer.setTargets(targetsOf({"10.50.0.0/21", "10.60.0.0/21"}), start);
    EXPECT_EQ(TargetPacer::maxPerSlice, 41u);

    std::map<uint32_t, int> sent;
    std::size_t largest = 0;
    auto now = start;
    for (; now < start + TargetPacer::round; now += milliseconds(1)) {
        const auto due = pacer.due(now);
        if (now == start) {
            EXPECT_FALSE(due.empty()) << "a new target is scanned at once";
        }
        largest = std::max(largest, due.size());
        for (auto address : due)
            ++sent[address];
    }
    EXPECT_EQ(sent.size(), maxTargetAddresses);
    for (const auto& address : sent)
        ASSERT_EQ(address.second, 1) << dottedQuad(address.first);
    EXPECT_LE(largest, TargetPacer::maxPerSlice);
    // The next round begins after 2 s, with the first address again.
    const auto again = pacer.due(start + TargetPacer::round);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(dottedQuad(again.front()), "10.50.0.0");
}

// A small target is not scanned more often than every 2 s, and a stall of
// the caller does not turn into a burst.
TEST(TargetPacerTest, SmallTargetsWaitForTheirRoundAndStallsDoNotBurst)
{
    TargetPacer pacer;
    const auto start = Clock::now();
    pacer.setTargets(targetsOf({"10.50.0.17", "10.50.0.20-10.50.0.21"}), start);
    int sent = 0;
    for (auto now = start; now < start + milliseconds(1999); now += milliseconds(1))
        sent += static_cast<int>(pacer.due(now).size());
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(pacer.due(start + TargetPacer::round).size(), 1u);

    pacer.setTargets(targetsOf({"10.50.0.0/20"}), start);
    pacer.due(start);
    const auto afterStall = start + milliseconds(500);
    EXPECT_EQ(pacer.due(afterStall).size(), TargetPacer::maxPerSlice);
    EXPECT_TRUE(pacer.due(afterStall + milliseconds(1)).empty());
    EXPECT_EQ(pacer.nextDue(), afterStall + TargetPacer::slice);
}
