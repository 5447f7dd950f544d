#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <chrono>

// Whether a report states the requested configuration: the same device, DHCP
// on or off alike (any nonzero flag is on), the same stored address and
// netmask. The address the device answers at does not count.
bool reportsConfig(const BrenkDiscoverReportV0& report, const BrenkDiscoverSetIpConfigV0& config);

// The life of one set-IP request. The protocol has no acknowledgement, so the
// device's own reports are the only proof: a matching report that came after
// a request had left confirms it. UDP may lose the request, so it goes out
// again every resend interval until then, or until the deadline. The caller
// does the sending and passes the time in. A device may come back after the
// deadline: a matching report then still confirms, late, once a send left.
class SetIpConfirmation
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds resendInterval{2};

    enum class Outcome {
        Waiting,
        Confirmed,
        // The device reported the configuration before anything was sent;
        // a matching report afterwards would prove nothing.
        AlreadyHadIt,
        // Sent, but no matching report came by the deadline (so far).
        NotConfirmed,
        // No send left the computer by the deadline.
        NotSent,
    };

    SetIpConfirmation(const BrenkDiscoverSetIpConfigV0& request, Clock::time_point deadline);

    // Any report; those of other devices are ignored.
    void reportReceived(const BrenkDiscoverReportV0& report, Clock::time_point now);
    // Whether the request is to go out now: at once, then every resend
    // interval, while the outcome is open.
    bool sendDue(Clock::time_point now) const;
    // The caller tried to send at `now`; `left` says whether the request went
    // out from at least one local address.
    void sendAttempted(bool left, Clock::time_point now);

    Outcome outcome(Clock::time_point now) const;
    bool settled(Clock::time_point now) const { return outcome(now) != Outcome::Waiting; }
    // Whether a send has left.
    bool sent() const { return hasLeft; }
    // From the first send that left to the matching report; zero unless
    // confirmed.
    Clock::duration confirmedAfter() const;
    // Confirmed by a report that came after the deadline.
    bool confirmedLate() const { return reported == Outcome::Confirmed && confirmedAt >= deadline; }
    // The next send or the deadline, whichever comes first.
    Clock::time_point nextEvent() const;
    const BrenkDiscoverSetIpConfigV0& request() const { return config; }

private:
    BrenkDiscoverSetIpConfigV0 config;
    Clock::time_point deadline;
    Clock::time_point nextSend = Clock::time_point::min();
    bool hasLeft = false;
    Clock::time_point firstLeft;
    Clock::time_point confirmedAt;
    Outcome reported = Outcome::Waiting;
};
