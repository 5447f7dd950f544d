/*
 * Drives the bookkeeping behind a set-IP request through time: when to send, when to send again,
 * and what to conclude from the reports that come in. The object is told of reports and send
 * attempts and is then asked what is due and how things stand; the time is handed in, so the tests
 * step through seconds without waiting. The conclusion hangs on whether a send had left before the
 * matching report arrived, and on which side of the deadline it arrived.
 */
#include "SetIpConfirmation.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Outcome = SetIpConfirmation::Outcome;

namespace {

// A fixed instant 1000 s past the clock's epoch; the tests never read the real clock.
const auto t0 = SetIpConfirmation::Clock::time_point{} + 1000s;

const BrenkDiscoverSetIpConfigV0 request{"A1", 0, "10.77.1.50", "255.255.255.0"};

BrenkDiscoverReportV0 reportWith(uint8_t dhcp, const std::string& address, const std::string& netmask,
                                 const std::string& serial = "A1")
{
    BrenkDiscoverReportV0 report;
    report.devicetype = "Brenk PLC";
    report.serialno = serial;
    report.dhcpenable = dhcp;
    report.ipaddr = address;
    report.ipnetmask = netmask;
    // The same in after as in before, so a comparison that used the answering address instead of
    // the stored one would never match the request.
    report.ip = "10.77.1.2";
    return report;
}

const auto before = reportWith(1, "192.168.0.10", "255.255.255.0");
const auto after = reportWith(0, "10.77.1.50", "255.255.255.0");

} // namespace

TEST(SetIpConfirmation, ReportsConfigComparesDeviceFlagAndStoredAddresses)
{
    const BrenkDiscoverSetIpConfigV0 dhcp{"A1", 1, "10.0.0.5", "255.0.0.0"};
    auto answeringElsewhere = reportWith(1, "10.0.0.5", "255.0.0.0");
    answeringElsewhere.ip = "10.77.2.9";
    const struct {
        const char* name;
        BrenkDiscoverReportV0 report;
        bool matches;
    } cases[] = {
        {"same", reportWith(1, "10.0.0.5", "255.0.0.0"), true},
        {"any nonzero flag is on", reportWith(2, "10.0.0.5", "255.0.0.0"), true},
        {"answering at another address", answeringElsewhere, true},
        {"other device", reportWith(1, "10.0.0.5", "255.0.0.0", "A2"), false},
        {"DHCP off", reportWith(0, "10.0.0.5", "255.0.0.0"), false},
        {"other address", reportWith(1, "10.0.0.6", "255.0.0.0"), false},
        {"other netmask", reportWith(1, "10.0.0.5", "255.255.0.0"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportsConfig(c.report, dhcp), c.matches) << c.name;
}

TEST(SetIpConfirmation, AMatchingReportAfterASendConfirms)
{
    SetIpConfirmation confirmation(request, t0 + 10s);
    confirmation.reportReceived(before, t0);
    ASSERT_TRUE(confirmation.sendDue(t0));
    confirmation.sendAttempted(true, t0);
    // Reports still on their way from before the device took it.
    confirmation.reportReceived(before, t0 + 100ms);
    confirmation.reportReceived(reportWith(0, "10.77.1.50", "255.255.255.0", "A2"), t0 + 150ms);
    EXPECT_EQ(confirmation.outcome(t0 + 200ms), Outcome::Waiting);
    confirmation.reportReceived(after, t0 + 300ms);
    EXPECT_EQ(confirmation.outcome(t0 + 300ms), Outcome::Confirmed);
    // Once confirmed, the outcome holds past the deadline at 10 s, and no resend falls due
    // although more than the 2 s interval has passed.
    EXPECT_EQ(confirmation.outcome(t0 + 20s), Outcome::Confirmed);
    EXPECT_FALSE(confirmation.sendDue(t0 + 5s));
    EXPECT_TRUE(confirmation.sent());
}

TEST(SetIpConfirmation, AMatchingReportBeforeAnySendIsNoConfirmation)
{
    // The device had the configuration already; nothing needs to go out.
    SetIpConfirmation confirmation(request, t0 + 10s);
    confirmation.reportReceived(after, t0);
    EXPECT_EQ(confirmation.outcome(t0), Outcome::AlreadyHadIt);
    EXPECT_FALSE(confirmation.sendDue(t0));
    EXPECT_FALSE(confirmation.sent());

    // A send that never left proves nothing either.
    SetIpConfirmation unsent(request, t0 + 10s);
    unsent.reportReceived(before, t0);
    unsent.sendAttempted(false, t0);
    // The match comes before the deadline with nothing sent, so it cannot be this request's doing.
    unsent.reportReceived(after, t0 + 1s);
    EXPECT_EQ(unsent.outcome(t0 + 1s), Outcome::AlreadyHadIt);
}

TEST(SetIpConfirmation, ResendsEveryIntervalUntilTheDeadline)
{
    SetIpConfirmation confirmation(request, t0 + 5s);
    confirmation.reportReceived(before, t0);
    std::vector<double> sends;
    // Steps in 100 ms past the deadline. Sends fall at 0, 2 and 4 s; the one at 6 s no longer
    // happens, as the deadline is at 5 s.
    for (auto now = t0; now < t0 + 7s; now += 100ms) {
        confirmation.reportReceived(before, now);
        if (confirmation.sendDue(now)) {
            sends.push_back(std::chrono::duration<double>(now - t0).count());
            confirmation.sendAttempted(true, now);
        }
        // The next event must not lie beyond the deadline, or a caller sleeping until then would
        // learn the outcome too late.
        EXPECT_LE(confirmation.nextEvent(), t0 + 5s);
    }
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_DOUBLE_EQ(sends[0], 0);
    EXPECT_NEAR(sends[1], 2, 1e-9);
    EXPECT_NEAR(sends[2], 4, 1e-9);
    EXPECT_EQ(confirmation.outcome(t0 + 5s - 1ms), Outcome::Waiting);
    // The deadline itself already counts as over; one millisecond earlier does not.
    EXPECT_EQ(confirmation.outcome(t0 + 5s), Outcome::NotConfirmed);
    EXPECT_FALSE(confirmation.confirmedLate());
}

TEST(SetIpConfirmation, ADeviceThatComesBackAfterTheDeadlineConfirmsLate)
{
    SetIpConfirmation confirmation(request, t0 + 10s);
    confirmation.reportReceived(before, t0);
    // The first try did not leave; the time counts from the one that did.
    confirmation.sendAttempted(false, t0);
    confirmation.sendAttempted(true, t0 + 2s);
    confirmation.reportReceived(before, t0 + 11s);
    // NotConfirmed is not final: sending stops, but reports still count, and the match below turns
    // it into Confirmed.
    EXPECT_EQ(confirmation.outcome(t0 + 11s), Outcome::NotConfirmed);
    EXPECT_FALSE(confirmation.sendDue(t0 + 12s));
    confirmation.reportReceived(after, t0 + 14500ms);
    EXPECT_EQ(confirmation.outcome(t0 + 15s), Outcome::Confirmed);
    EXPECT_TRUE(confirmation.confirmedLate());
    // 14.5 s less the 2 s at which the send left.
    EXPECT_EQ(confirmation.confirmedAfter(), 12500ms);
    EXPECT_FALSE(confirmation.sendDue(t0 + 16s));

    // In time, the match is no late one.
    SetIpConfirmation inTime(request, t0 + 10s);
    inTime.sendAttempted(true, t0);
    inTime.reportReceived(after, t0 + 9s);
    EXPECT_FALSE(inTime.confirmedLate());
    EXPECT_EQ(inTime.confirmedAfter(), 9s);

    // Nothing left by the deadline: a later match proves nothing.
    SetIpConfirmation unsent(request, t0 + 10s);
    unsent.sendAttempted(false, t0);
    unsent.reportReceived(after, t0 + 11s);
    // In time, such a match without a send gave AlreadyHadIt; after the deadline the outcome stays
    // NotSent.
    EXPECT_EQ(unsent.outcome(t0 + 11s), Outcome::NotSent);
    EXPECT_FALSE(unsent.confirmedLate());
}

TEST(SetIpConfirmation, FailedSendsAreRetriedAndReportedAsNotSent)
{
    SetIpConfirmation confirmation(request, t0 + 3s);
    EXPECT_TRUE(confirmation.sendDue(t0));
    // Before the first attempt the next event is the earliest time there is, which means at once.
    EXPECT_EQ(confirmation.nextEvent(), SetIpConfirmation::Clock::time_point::min());
    confirmation.sendAttempted(false, t0);
    // A failed attempt starts the 2 s interval just like a good one, so failures do not lead to a
    // burst of retries.
    EXPECT_FALSE(confirmation.sendDue(t0 + 1s));
    EXPECT_EQ(confirmation.nextEvent(), t0 + 2s);
    EXPECT_TRUE(confirmation.sendDue(t0 + 2s));
    confirmation.sendAttempted(false, t0 + 2s);
    // The next try would fall at 4 s, so the deadline at 3 s comes first.
    EXPECT_EQ(confirmation.nextEvent(), t0 + 3s);
    EXPECT_FALSE(confirmation.sent());
    EXPECT_EQ(confirmation.outcome(t0 + 3s), Outcome::NotSent);

    // One send that left is enough for "sent".
    SetIpConfirmation once(request, t0 + 3s);
    once.sendAttempted(true, t0);
    // A later failure does not take back the earlier send, hence NotConfirmed and not NotSent.
    once.sendAttempted(false, t0 + 2s);
    EXPECT_TRUE(once.sent());
    EXPECT_EQ(once.outcome(t0 + 3s), Outcome::NotConfirmed);
}
