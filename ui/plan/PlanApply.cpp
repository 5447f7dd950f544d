#include "PlanApply.h"

#include "DeviceModel.h"
#include "DiscoveryTask.h"
#include "OpenPlan.h"
#include "PlanText.h"

#include <algorithm>

namespace {

using Outcome = PlanApply::Outcome;

bool open(Outcome outcome)
{
    return outcome == Outcome::ToChange || outcome == Outcome::Sent;
}

const char* reportWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::ToChange:
        return "not sent yet";
    case Outcome::AlreadyAsPlanned:
        return "already as planned";
    case Outcome::NotFound:
        return "planned, not found";
    case Outcome::Sent:
        return "sent, not confirmed yet";
    case Outcome::Confirmed:
        return "confirmed";
    case Outcome::NotConfirmed:
        return "not confirmed";
    case Outcome::NotSent:
        return "not sent";
    case Outcome::Cancelled:
        break;
    }
    return "cancelled";
}

} // namespace

PlanApply::PlanApply(DiscoveryTask* task, DeviceModel* model, const OpenPlan& plan, QObject* parent)
    : QObject(parent), task(task), model(model)
{
    const auto& rows = plan.plan().rows;
    std::vector<std::optional<int>> deviceOfRow(rows.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (const auto planned = plan.rowOfDevice(row))
            deviceOfRow[*planned] = row;
        else
            ++unplanned;
    }
    std::vector<BrenkDiscoverSetIpConfigV0> requests;
    std::vector<BrenkDiscoverReportV0> devices;
    for (int row = 0; row < model->rowCount(); ++row)
        devices.push_back(model->device(row).report);
    const auto now = clock();
    for (size_t row = 0; row < rows.size(); ++row) {
        Entry entry;
        entry.plan = rows[row];
        if (deviceOfRow[row]) {
            const auto& device = model->device(*deviceOfRow[row]);
            entry.device = device.key;
            // Whether it has the configuration already goes by the rule that
            // decides it once the requests go out.
            SetIpConfirmation check(requestFor(entry.plan, device.report), now + confirmWithin);
            check.reportReceived(device.report, now);
            entry.outcome = check.outcome(now) == SetIpConfirmation::Outcome::AlreadyHadIt ? Outcome::AlreadyAsPlanned
                                                                                          : Outcome::ToChange;
            if (entry.outcome == Outcome::ToChange)
                requests.push_back(check.request());
            entryOfDevice.insert(entry.device, entries_.size());
        }
        entries_.push_back(std::move(entry));
    }
    conflicts_ = addressConflicts(requests, devices);

    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &PlanApply::poll);
    // Every report of a device, also one that changes nothing shown.
    connect(model, &DeviceModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        if (first.column() == 0)
            for (int row = first.row(); row <= last.row(); ++row)
                reportReceived(row);
    });
}

int PlanApply::count(Outcome outcome) const
{
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [outcome](const Entry& e) { return e.outcome == outcome; }));
}

void PlanApply::start()
{
    if (running_ || finished_ || !conflicts_.empty())
        return;
    running_ = true;
    const auto now = clock();
    for (auto& entry : entries_) {
        if (entry.outcome != Outcome::ToChange)
            continue;
        // The list forgot it since the summary: it has not answered for a
        // while, and is no longer listed to be sent to.
        const auto row = model->rowOf(entry.device);
        if (row < 0) {
            entry.outcome = Outcome::NotFound;
            continue;
        }
        const auto& device = model->device(row);
        entry.confirmation.emplace(requestFor(entry.plan, device.report), now + confirmWithin);
        entry.confirmation->reportReceived(device.report, now);
    }
    poll();
}

void PlanApply::cancel()
{
    if (!running_)
        return;
    timer.stop();
    for (size_t at = 0; at < entries_.size(); ++at) {
        if (open(entries_[at].outcome)) {
            entries_[at].outcome = Outcome::Cancelled;
            emit progressed(static_cast<int>(at));
        }
    }
    finishIfSettled();
}

void PlanApply::poll()
{
    const auto now = clock();
    auto next = Clock::time_point::max();
    for (size_t at = 0; at < entries_.size(); ++at) {
        auto& entry = entries_[at];
        if (!open(entry.outcome) || !entry.confirmation)
            continue;
        auto& confirmation = *entry.confirmation;
        if (confirmation.sendDue(now)) {
            task->sendSetIpConfig(confirmation.request());
            const auto left = task->status().sentOnANetwork();
            confirmation.sendAttempted(left, now);
            if (left) {
                ++entry.sends;
                if (entry.outcome == Outcome::ToChange) {
                    entry.outcome = Outcome::Sent;
                    emit progressed(static_cast<int>(at));
                }
            }
        }
        settle(entry, now);
        if (open(entry.outcome))
            next = std::min(next, confirmation.nextEvent());
    }
    finishIfSettled();
    if (running_ && next != Clock::time_point::max()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
        timer.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
    }
}

void PlanApply::reportReceived(int deviceRow)
{
    const auto found = entryOfDevice.find(model->device(deviceRow).key);
    if (found == entryOfDevice.end())
        return;
    auto& entry = entries_[found.value()];
    if (!entry.confirmation)
        return;
    const auto now = clock();
    entry.confirmation->reportReceived(model->device(deviceRow).report, now);
    settle(entry, now);
    finishIfSettled();
}

void PlanApply::settle(Entry& entry, Clock::time_point now)
{
    auto outcome = entry.outcome;
    switch (entry.confirmation->outcome(now)) {
    case SetIpConfirmation::Outcome::Waiting:
        return;
    case SetIpConfirmation::Outcome::Confirmed:
        // Also after a cancel or the deadline: the device's report proves it.
        outcome = Outcome::Confirmed;
        entry.confirmedAfterSeconds = static_cast<int>(
            std::chrono::round<std::chrono::seconds>(entry.confirmation->confirmedAfter()).count());
        break;
    case SetIpConfirmation::Outcome::AlreadyHadIt:
        outcome = Outcome::AlreadyAsPlanned;
        break;
    case SetIpConfirmation::Outcome::NotConfirmed:
        if (open(outcome))
            outcome = Outcome::NotConfirmed;
        break;
    case SetIpConfirmation::Outcome::NotSent:
        if (open(outcome))
            outcome = Outcome::NotSent;
        break;
    }
    if (outcome == entry.outcome)
        return;
    entry.outcome = outcome;
    emit progressed(static_cast<int>(&entry - entries_.data()));
}

void PlanApply::finishIfSettled()
{
    if (!running_ || std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return open(e.outcome); }))
        return;
    running_ = false;
    finished_ = true;
    timer.stop();
    emit done();
}

QString PlanApply::outcomeText(const Entry& entry)
{
    switch (entry.outcome) {
    case Outcome::ToChange:
        return OpenPlan::plannedText(entry.plan);
    case Outcome::AlreadyAsPlanned:
        return tr("already as planned");
    case Outcome::NotFound:
        return tr("planned, not found");
    case Outcome::Sent:
        return tr("sent %1, waiting for the device's report").arg(OpenPlan::configText(entry.plan));
    case Outcome::Confirmed:
        return tr("confirmed after %1 s").arg(entry.confirmedAfterSeconds);
    case Outcome::NotConfirmed:
        return tr("not confirmed: no report with %1 within %2 s")
            .arg(OpenPlan::configText(entry.plan))
            .arg(confirmWithin.count());
    case Outcome::NotSent:
        return tr("not sent: no network card could send the request");
    case Outcome::Cancelled:
        break;
    }
    return entry.sends > 0 ? tr("cancelled after %n request(s) sent, not confirmed", nullptr, entry.sends)
                           : tr("cancelled, nothing sent");
}

QString PlanApply::summaryText() const
{
    auto text = tr("%1 to change, %2 already as planned, %3 planned and not found; %4 not in the plan, left alone.")
                    .arg(count(Outcome::ToChange))
                    .arg(count(Outcome::AlreadyAsPlanned))
                    .arg(count(Outcome::NotFound))
                    .arg(unplanned);
    if (!conflicts_.empty()) {
        text += "\n\n" + tr("Nothing can be sent: new addresses that other listed devices have:");
        for (const auto& conflict : conflicts_)
            text += "\n" + QString::fromStdString(conflictText(conflict));
    }
    return text;
}

QString PlanApply::resultLine() const
{
    auto line = tr("%1 confirmed, %2 already as planned, %3 not confirmed, %4 planned and not found")
                    .arg(count(Outcome::Confirmed))
                    .arg(count(Outcome::AlreadyAsPlanned))
                    .arg(count(Outcome::NotConfirmed) + count(Outcome::NotSent))
                    .arg(count(Outcome::NotFound));
    if (running_)
        line += tr(", %1 waiting").arg(count(Outcome::ToChange) + count(Outcome::Sent));
    if (const auto cancelled = count(Outcome::Cancelled))
        line += tr(", %1 cancelled").arg(cancelled);
    return line;
}

std::string PlanApply::reportTable(RecordFormat format) const
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& entry : entries_) {
        const auto serial = entry.device.isEmpty() ? entry.plan.serial : entry.device.toStdString();
        rows.push_back({spreadsheetSafeText(serial), entry.plan.dhcp ? "yes" : "no",
                        spreadsheetSafeText(entry.plan.address), spreadsheetSafeText(entry.plan.netmask),
                        reportWord(entry.outcome),
                        entry.outcome == Outcome::Confirmed ? std::to_string(entry.confirmedAfterSeconds) : ""});
    }
    return spreadsheetTable({"serialno", "dhcp", "address", "netmask", "outcome", "seconds"}, rows, format);
}

void PlanApply::setClock(std::function<Clock::time_point()> clock)
{
    this->clock = std::move(clock);
}
