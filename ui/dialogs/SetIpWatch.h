#pragma once

#include "DiscoveryMetaTypes.h"
#include "SetIpConfirmation.h"

#include <QObject>
#include <QTimer>

#include <functional>

class DiscoveryTask;

// What became of a request that the dialog sent: the device's reports are
// the only proof that it took. Sends the request again every 2 s until the
// device reports the new configuration or 10 s have passed, and says when
// that is settled. A device may take longer to come back: its reports are
// still read after that, and a late match is told as well.
class SetIpWatch : public QObject
{
    Q_OBJECT

public:
    using Clock = SetIpConfirmation::Clock;
    static constexpr std::chrono::seconds confirmWithin{10};

    // Starts right after `request` first went out on a network; `latest` is
    // the device's last report from before.
    SetIpWatch(DiscoveryTask* task, const BrenkDiscoverSetIpConfigV0& request, const BrenkDiscoverReportV0& latest,
               QObject* parent);

    // Each report of the device.
    void reportReceived(const BrenkDiscoverReportV0& report);
    SetIpConfirmation::Outcome outcome() const;
    // Confirmed after the 10 s; then the time it took, in whole seconds.
    bool confirmedLate() const { return confirmation.confirmedLate(); }
    int confirmedAfterSeconds() const;

    // Sends when due, settles at the deadline and says so once; the watch's
    // timer calls it at the next send or the deadline.
    void poll();
    // Where the watch reads the time; the steady clock unless a test sets one.
    void setClock(std::function<Clock::time_point()> clock);

signals:
    // Once settled, and once more when a late report confirms.
    void settled();

private:
    DiscoveryTask* task;
    std::function<Clock::time_point()> clock = Clock::now;
    SetIpConfirmation confirmation;
    QTimer timer;
    bool told = false;
};
