/*
 * Checks how a line of text becomes an inclusive range of IPv4 addresses, and how such ranges add
 * up in a list. The first two tests run tables of inputs through parseScanTarget, one for accepted
 * forms and one for refusals. The last grows a single vector through addScanTarget, so each of its
 * results depends on the calls before it.
 */
#include "ScanTargets.h"

#include "DottedAddress.h"

#include <gtest/gtest.h>

TEST(ScanTargetsTest, ReadsAddressesNetworksAndRanges)
{
    struct Case
    {
        const char* text;
        const char* first;
        const char* last;
        std::size_t size;
    };
    const Case cases[] = {
        {"10.50.0.17", "10.50.0.17", "10.50.0.17", 1},
        {" 10.50.0.0/24 ", "10.50.0.0", "10.50.0.255", 256},
        // The host part of a network's address is ignored.
        {"10.50.3.77/22", "10.50.0.0", "10.50.3.255", 1024},
        {"10.50.0.0/20", "10.50.0.0", "10.50.15.255", 4096},
        {"10.50.0.9/32", "10.50.0.9", "10.50.0.9", 1},
        {"10.50.0.10-10.50.0.60", "10.50.0.10", "10.50.0.60", 51},
        {"10.50.0.250 - 10.50.1.5", "10.50.0.250", "10.50.1.5", 12},
        {"10.50.0.255", "10.50.0.255", "10.50.0.255", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScanTarget target;
        ASSERT_EQ(parseScanTarget(c.text, &target), TargetProblem::None);
        EXPECT_EQ(target.size(), c.size);
        EXPECT_TRUE(target.contains(address(c.first)));
        EXPECT_TRUE(target.contains(address(c.last)));
        // Only the outer spaces go; those around the dash of a range stay in the text.
        EXPECT_EQ(target.text, std::string(c.text).substr(std::string(c.text).find_first_not_of(' '),
                                                          std::string(c.text).find_last_not_of(' ') + 1
                                                              - std::string(c.text).find_first_not_of(' ')));
    }
    ScanTarget range;
    parseScanTarget("10.50.0.10-10.50.0.60", &range);
    EXPECT_FALSE(range.contains(address("10.50.0.9")));
    EXPECT_FALSE(range.contains(address("10.50.0.61")));
}

TEST(ScanTargetsTest, RefusesWhatIsNoTargetOrTooLarge)
{
    struct Case
    {
        const char* text;
        TargetProblem problem;
    };
    const Case cases[] = {
        {"10.0.0.0/8", TargetProblem::TooLarge},
        {"10.0.0.0/19", TargetProblem::TooLarge},
        {"10.0.0.0-10.0.16.0", TargetProblem::TooLarge},
        {"0.0.0.0-255.255.255.255", TargetProblem::TooLarge},
        {"300.1.1.1", TargetProblem::BadAddress},
        {"10.1.1", TargetProblem::BadAddress},
        {"10.1.1.1-10.1.1.300", TargetProblem::BadAddress},
        {"a-b", TargetProblem::Syntax},
        {"", TargetProblem::Syntax},
        {"router.local", TargetProblem::Syntax},
        {"10.50.0.60-10.50.0.10", TargetProblem::EmptyRange},
        {"10.50.0.0/33", TargetProblem::BadPrefix},
        {"10.50.0.0/", TargetProblem::BadPrefix},
        {"10.50.0.0/x", TargetProblem::BadPrefix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScanTarget target;
        // A marker that shows a refused parse leaves the caller's text as it was.
        target.text = "kept";
        EXPECT_EQ(parseScanTarget(c.text, &target), c.problem);
        EXPECT_EQ(target.text, "kept");
        EXPECT_NE(targetProblemText(c.problem, c.text).find(std::string("\"") + c.text + "\""), std::string::npos);
    }
}

// The limit holds for all targets together, so that it bounds the send rate.
TEST(ScanTargetsTest, TargetsTogetherStayWithinTheLimit)
{
    std::vector<ScanTarget> targets;
    EXPECT_EQ(addScanTarget("10.50.0.0/21", &targets), TargetProblem::None);
    // Both together would come to just 4096 addresses, so it is the repetition that is refused
    // here, not the total.
    EXPECT_EQ(addScanTarget("10.50.0.0/21", &targets), TargetProblem::Duplicate);
    EXPECT_EQ(addScanTarget("10.60.0.0/21", &targets), TargetProblem::None);
    // A /21 has 2048 addresses, so two fill the limit exactly and a single address more is
    // refused.
    EXPECT_EQ(targetAddressCount(targets), maxTargetAddresses);
    EXPECT_EQ(addScanTarget("10.70.0.1", &targets), TargetProblem::TooManyTogether);
    // Bad text is told as such even when the list is full.
    EXPECT_EQ(addScanTarget("300.0.0.1", &targets), TargetProblem::BadAddress);
    ASSERT_EQ(targets.size(), 2u);
    // The result points into the vector, so it holds only until the vector reallocates.
    EXPECT_EQ(targetContaining(targets, address("10.60.3.3")), &targets[1]);
    EXPECT_EQ(targetContaining(targets, address("10.70.0.1")), nullptr);
}
