/*
 * Decides from sends, reports and the time passed in whether a device took a requested
 * configuration. sendAttempted and reportReceived record what happened; outcome derives the state
 * from that and the deadline, and both sendDue and reportReceived consult it.
 */
#include "SetIpConfirmation.h"

#include <algorithm>

bool reportsConfig(const BrenkDiscoverReportV0& report, const BrenkDiscoverSetIpConfigV0& config)
{
    return report.serialno == config.serialno && (report.dhcpenable != 0) == (config.dhcpenable != 0) &&
           report.ipaddr == config.ipaddr && report.ipnetmask == config.ipnetmask;
}

SetIpConfirmation::SetIpConfirmation(const BrenkDiscoverSetIpConfigV0& request, Clock::time_point deadline)
    : config(request), deadline(deadline)
{
}

void SetIpConfirmation::reportReceived(const BrenkDiscoverReportV0& report, Clock::time_point now)
{
    // NotConfirmed stays open so that a late report still counts; NotSent does not, nor does a
    // result already recorded.
    const auto open = outcome(now) == Outcome::Waiting || outcome(now) == Outcome::NotConfirmed;
    if (!open || !reportsConfig(report, config))
        return;
    reported = hasLeft ? Outcome::Confirmed : Outcome::AlreadyHadIt;
    confirmedAt = now;
}

bool SetIpConfirmation::sendDue(Clock::time_point now) const
{
    return !settled(now) && now >= nextSend;
}

void SetIpConfirmation::sendAttempted(bool left, Clock::time_point now)
{
    // Resends leave this alone, because confirmedAfter measures from the first send that left.
    if (left && !hasLeft)
        firstLeft = now;
    hasLeft = hasLeft || left;
    // A failed attempt also waits the full interval, so sendDue does not ask again at once.
    nextSend = now + resendInterval;
}

SetIpConfirmation::Outcome SetIpConfirmation::outcome(Clock::time_point now) const
{
    if (reported != Outcome::Waiting)
        return reported;
    if (now < deadline)
        return Outcome::Waiting;
    return hasLeft ? Outcome::NotConfirmed : Outcome::NotSent;
}

SetIpConfirmation::Clock::duration SetIpConfirmation::confirmedAfter() const
{
    return reported == Outcome::Confirmed ? confirmedAt - firstLeft : Clock::duration::zero();
}

SetIpConfirmation::Clock::time_point SetIpConfirmation::nextEvent() const
{
    return std::min(nextSend, deadline);
}
