// Which device a plan's row takes, with the time passed in.
#include "PlanMatch.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using State = PlanMatch::State;
using Duration = PlanMatch::Clock::duration;

const auto t0 = PlanMatch::Clock::time_point{} + 1000s;
constexpr auto looseWait = PlanMatch::defaultLooseWait;

std::vector<PlannedConfig> fromFile(const std::vector<std::string>& serials)
{
    std::vector<PlannedConfig> rows;
    for (const auto& serial : serials) {
        rows.emplace_back();
        rows.back().serial = serial;
        rows.back().zerosMayBeLost = true;
    }
    return rows;
}

} // namespace

TEST(PlanMatch, ADeviceWithLeadingZerosIsTakenOnlyAfterAWaitWithoutTheExactOne)
{
    const struct {
        const char* name;
        // Who answered when, after t0.
        std::vector<std::pair<std::string, Duration>> answers;
        State state;
        std::string device;
    } cases[] = {
        {"alone for the wait", {{"0815", 0s}, {"0815", 2s}}, State::Taken, "0815"},
        {"the exact one within the wait", {{"0815", 0s}, {"815", looseWait - 1ms}}, State::Taken, "815"},
        {"the exact one first", {{"815", 0s}, {"0815", 1ms}}, State::Taken, "815"},
        {"two with zeros", {{"0815", 0s}, {"00815", 2s}}, State::Ambiguous, ""},
        // Decided by then: neither a late exact one nor a second one with
        // zeros changes the row.
        {"the exact one too late", {{"0815", 0s}, {"815", looseWait}}, State::Taken, "0815"},
        {"a second one too late", {{"0815", 0s}, {"00815", looseWait + 1ms}}, State::Taken, "0815"},
        {"ambiguous stays so", {{"0815", 0s}, {"00815", 0s}, {"815", looseWait + 1s}}, State::Ambiguous, ""},
    };
    for (const auto& c : cases) {
        PlanMatch match(fromFile({"815"}));
        for (const auto& [serial, after] : c.answers) {
            match.decide(t0 + after, false);
            match.answered(serial, t0 + after);
        }
        match.decide(t0 + 10s, false);
        EXPECT_EQ(match.row(0).state, c.state) << c.name;
        EXPECT_EQ(match.row(0).device, c.device) << c.name;
        EXPECT_EQ(match.rowOf(c.device).has_value(), !c.device.empty()) << c.name;
    }
}

TEST(PlanMatch, TheWaitEndsOnTimeOrAtTheDeadline)
{
    PlanMatch match(fromFile({"815", "4711"}));
    EXPECT_EQ(match.answered("0815", t0 + 1s), std::nullopt);
    EXPECT_EQ(match.row(0).state, State::Waiting);
    EXPECT_EQ(match.nextDecision(t0 + 60s), t0 + 1s + looseWait);
    EXPECT_TRUE(match.decide(t0 + 1s + looseWait - 1ms, false).empty());
    EXPECT_EQ(match.decide(t0 + 1s + looseWait, false), std::vector<size_t>{0});
    EXPECT_EQ(match.answered("0815", t0 + 5s), std::optional<size_t>{0});

    // At the deadline, what answered is all there is to know.
    PlanMatch early(fromFile({"815"}));
    early.answered("0815", t0);
    EXPECT_EQ(early.decide(t0 + 1ms, true), std::vector<size_t>{0});
    EXPECT_EQ(early.row(0).device, "0815");
}

TEST(PlanMatch, OnlyRowsFromAFileMatchWithLeadingZerosAndNeverAnotherRowsDevice)
{
    auto typed = fromFile({"815"});
    typed[0].zerosMayBeLost = false;
    PlanMatch strict(typed);
    strict.answered("0815", t0);
    strict.decide(t0, true);
    EXPECT_EQ(strict.row(0).state, State::Open);
    EXPECT_EQ(strict.rowNaming("0815"), std::nullopt);

    // 0815 is planned as it is: it is no candidate of the row 815.
    PlanMatch both(fromFile({"815", "0815"}));
    EXPECT_EQ(both.answered("0815", t0), std::optional<size_t>{1});
    both.decide(t0, true);
    EXPECT_EQ(both.row(0).state, State::Open);
    EXPECT_EQ(both.rowOf("0815"), std::optional<size_t>{1});
}
