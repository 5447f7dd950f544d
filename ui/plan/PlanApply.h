#pragma once

#include "AddressConflict.h"
#include "DeviceRecords.h"
#include "PlannedConfig.h"
#include "SetIpConfirmation.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class DeviceModel;
class DiscoveryTask;
class OpenPlan;

// Applying an open plan to the devices it has found. Every device that does
// not state its planned configuration yet gets its request at once, and
// again every resend interval until its own report confirms it or the time
// is up: the confirmation rule of the dialog and the command line
// (SetIpConfirmation), for all devices side by side, driven by one timer so
// that the window stays usable. Cancel stops the resends; what was sent
// stays said.
class PlanApply : public QObject
{
    Q_OBJECT

public:
    using Clock = SetIpConfirmation::Clock;
    // As long as the command line's apply waits by default: devices that
    // restart to take an address can take well over ten seconds.
    static constexpr std::chrono::seconds confirmWithin{30};

    enum class Outcome { ToChange, AlreadyAsPlanned, NotFound, Sent, Confirmed, NotConfirmed, NotSent, Cancelled };

    struct Entry
    {
        PlannedConfig plan;
        // The device's serial number as it reports it; empty when not found.
        QByteArray device;
        std::optional<SetIpConfirmation> confirmation;
        Outcome outcome = Outcome::NotFound;
        int sends = 0;
        int confirmedAfterSeconds = 0;
    };

    // Takes the plan's rows as matched now; nothing is sent before start().
    PlanApply(DiscoveryTask* task, DeviceModel* model, const OpenPlan& plan, QObject* parent);

    int count(Outcome outcome) const;
    // The devices listed that the plan leaves alone.
    int notInPlan() const { return unplanned; }
    // New addresses that other listed devices have: then nothing may be sent.
    const std::vector<AddressConflict>& conflicts() const { return conflicts_; }

    void start();
    void cancel();
    bool running() const { return running_; }
    bool finished() const { return finished_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // "confirmed after 3 s" and so on, for the device's card and line.
    static QString outcomeText(const Entry& entry);
    // The summary before sending: what would change, and what not.
    QString summaryText() const;
    // How it went so far, or at the end.
    QString resultLine() const;
    // serialno, dhcp, address, netmask, outcome, seconds: one row per
    // planned device.
    std::string reportTable(RecordFormat format) const;

    // Where it reads the time; the steady clock unless a test sets one.
    void setClock(std::function<Clock::time_point()> clock);

signals:
    // An entry's outcome changed.
    void progressed(int entry);
    void done();

private:
    void reportReceived(int deviceRow);
    void poll();
    void settle(Entry& entry, Clock::time_point now);
    void finishIfSettled();

    DiscoveryTask* task;
    DeviceModel* model;
    std::function<Clock::time_point()> clock = Clock::now;
    std::vector<Entry> entries_;
    QHash<QByteArray, size_t> entryOfDevice;
    std::vector<AddressConflict> conflicts_;
    int unplanned = 0;
    QTimer timer;
    bool running_ = false;
    bool finished_ = false;
};
