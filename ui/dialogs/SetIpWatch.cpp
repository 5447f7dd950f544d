/*
 * Follows one sent request until the device's reports confirm it or the deadline passes.
 * SetIpConfirmation holds the rules and the times; this class feeds it reports and send results,
 * and runs a single-shot timer to its next event. poll does the sending, the settling and the
 * rearming, and is reached from the timer as well as from a report that arrives while waiting.
 */
#include "SetIpWatch.h"

#include "DiscoveryTask.h"

// The deadline is computed from clock, which works because clock is declared before confirmation
// and so is initialized first.
SetIpWatch::SetIpWatch(DiscoveryTask* task, const BrenkDiscoverSetIpConfigV0& request,
                       const BrenkDiscoverReportV0& latest, QObject* parent)
    : QObject(parent), task(task), confirmation(request, clock() + confirmWithin)
{
    const auto now = clock();
    // The device's standing before the request counts first: if it already
    // reported this configuration, a report now proves nothing.
    confirmation.reportReceived(latest, now);
    // Counts the request that the dialog already sent, so the first poll does not have to repeat
    // it.
    confirmation.sendAttempted(true, now);
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &SetIpWatch::poll);
    // Settled already, it is told when the caller has connected.
    timer.start(0);
}

void SetIpWatch::reportReceived(const BrenkDiscoverReportV0& report)
{
    const auto now = clock();
    const auto before = confirmation.outcome(now);
    confirmation.reportReceived(report, now);
    // While waiting, poll announces the result and marks it as told. After that only a changed
    // outcome is announced, so further reports with the same outcome stay silent.
    if (before == SetIpConfirmation::Outcome::Waiting)
        poll();
    else if (confirmation.outcome(now) != before)
        emit settled();
}

int SetIpWatch::confirmedAfterSeconds() const
{
    // Rounds to the nearest second, halves to the even one: 12.4 s gives 12, 12.6 s gives 13.
    return static_cast<int>(std::chrono::round<std::chrono::seconds>(confirmation.confirmedAfter()).count());
}

SetIpConfirmation::Outcome SetIpWatch::outcome() const
{
    return confirmation.outcome(clock());
}

void SetIpWatch::poll()
{
    const auto now = clock();
    if (confirmation.sendDue(now)) {
        task->sendSetIpConfig(confirmation.request());
        // The status is read straight after the call, so it has to reflect this very send.
        confirmation.sendAttempted(task->status().sentOnANetwork(), now);
    }
    if (confirmation.settled(now)) {
        timer.stop();
        if (!told) {
            told = true;
            emit settled();
        }
        return;
    }
    // Rounded up, so the timer does not fire just before the event, find nothing due and start
    // again: 1.2 ms left becomes 2 ms. An event already past gives 0 and runs on the next turn of
    // the event loop.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(confirmation.nextEvent() - now);
    timer.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

void SetIpWatch::setClock(std::function<Clock::time_point()> clock)
{
    // The constructor has already taken the deadline from the default clock, so the new one must
    // count on the same time line.
    this->clock = std::move(clock);
}
