#include "Liveness.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;
using Clock = Liveness::Clock;

namespace {

const auto t0 = Clock::time_point{} + 1000s;
constexpr uint32_t ownSocket = 0x0a4d0201;
constexpr uint32_t otherSocket = 0x0a4d0101;
constexpr uint32_t wildcard = 0;

// Drops on `socket` at every moment up to the one asked about.
std::function<Liveness::Losses(Clock::time_point)> lasting(uint32_t socket)
{
    return [socket](Clock::time_point now) { return Liveness::Losses{{socket, now}}; };
}

std::function<Liveness::Losses(Clock::time_point)> once(uint32_t socket, Clock::duration after)
{
    return [socket, after](Clock::time_point now) {
        return now >= t0 + after ? Liveness::Losses{{socket, t0 + after}} : Liveness::Losses{};
    };
}

} // namespace

// A device answers at t0 and never again. It is checked when its period is
// up and again whenever it said it would be answering until, as a row's
// timer does, with the drops as the transport tells them by then.
TEST(Liveness, SilentAfterOnePeriodOrOneMoreWhenItsReportsMayHaveBeenDropped)
{
    const struct {
        const char* name;
        std::optional<uint32_t> socket;
        std::function<Liveness::Losses(Clock::time_point)> losses;
        std::chrono::milliseconds silentAfter;
        bool mayHaveBeenLost;
    } cases[] = {
        {"no drop", ownSocket, [](Clock::time_point) { return Liveness::Losses{}; }, 2500ms, false},
        {"drops that go on on another socket", ownSocket, lasting(otherSocket), 2500ms, false},
        {"a drop on its socket before its report", ownSocket, once(ownSocket, -100ms), 2500ms, false},
        {"one drop on its socket", ownSocket, once(ownSocket, 1000ms), 3500ms, true},
        {"one drop on its socket as its period ends", ownSocket, once(ownSocket, 2500ms), 5000ms, true},
        {"drops that go on on its socket", ownSocket, lasting(ownSocket), 5000ms, true},
        {"its socket unknown, drops that go on on any", std::nullopt, lasting(wildcard), 5000ms, true},
        // Stamps of a clock that was set back or forward after the report.
        {"a drop stamped an hour early", ownSocket, once(ownSocket, -1h), 2500ms, false},
        {"a drop stamped an hour late", ownSocket,
         [](Clock::time_point) { return Liveness::Losses{{ownSocket, t0 + 1h}}; }, 5000ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Liveness liveness;
        liveness.answered(t0, c.socket);
        EXPECT_TRUE(liveness.answering());
        EXPECT_EQ(liveness.answeringUntil(), t0 + Liveness::period);
        auto now = t0 + Liveness::period;
        for (int checks = 0; liveness.check(now, c.losses(now)) && checks < 100; ++checks) {
            ASSERT_GT(liveness.answeringUntil(), now) << "a device still answering must name a later time";
            now = liveness.answeringUntil();
        }
        EXPECT_FALSE(liveness.answering());
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(now - t0).count(), c.silentAfter.count());
        EXPECT_EQ(liveness.reportsMayHaveBeenLost(), c.mayHaveBeenLost);
        // A check that comes late, with drops still going on, changes nothing.
        EXPECT_FALSE(liveness.check(now + 1h, c.losses(now + 1h)));
    }
}

// The timer may fire late: a check long after the period, with drops just
// then, still finds the device silent.
TEST(Liveness, ALateCheckFindsTheDeviceSilentDespiteFreshDrops)
{
    Liveness liveness;
    liveness.answered(t0, ownSocket);
    EXPECT_FALSE(liveness.check(t0 + 6s, {{ownSocket, t0 + 6s}}));
    EXPECT_TRUE(liveness.reportsMayHaveBeenLost());
}

// A report makes the device answering again, and its earlier drops count no
// more.
TEST(Liveness, AReportStartsAfresh)
{
    Liveness liveness;
    liveness.answered(t0, ownSocket);
    const Liveness::Losses losses{{ownSocket, t0 + 1s}};
    EXPECT_FALSE(liveness.check(t0 + 5s, losses));
    ASSERT_TRUE(liveness.reportsMayHaveBeenLost());

    liveness.answered(t0 + 6s, ownSocket);
    EXPECT_TRUE(liveness.answering());
    EXPECT_FALSE(liveness.reportsMayHaveBeenLost());
    EXPECT_TRUE(liveness.check(t0 + 8s, losses));
    EXPECT_FALSE(liveness.check(t0 + 8500ms, losses));
    EXPECT_FALSE(liveness.reportsMayHaveBeenLost());
}

// Before its first report a device is not answering.
TEST(Liveness, NeverAnsweredIsNotAnswering)
{
    Liveness liveness;
    EXPECT_FALSE(liveness.answering());
    EXPECT_FALSE(liveness.check(t0, {{ownSocket, t0}}));
    EXPECT_FALSE(liveness.reportsMayHaveBeenLost());
}
