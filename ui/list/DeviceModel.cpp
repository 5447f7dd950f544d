#include "DeviceModel.h"

#include "DiscoveryTask.h"
#include "LocalNetworks.h"
#include "NetworkText.h"
#include "RowLook.h"
#include "RowText.h"
#include "Utf8Bytes.h"

#include <QColor>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>

DeviceModel::DeviceModel(DiscoveryTask* task, QObject* parent)
    : QAbstractTableModel(parent), task(task)
{
}

int DeviceModel::handle(const BrenkDiscoverReportV0& report)
{
    const QByteArray key(report.serialno.data(), static_cast<int>(report.serialno.size()));
    auto row = rows.value(key, -1);
    if (row < 0) {
        if (devices.size() >= maxDevices)
            return -1;
        row = devices.size();
        beginInsertRows({}, row, row);
        Device device;
        device.key = key;
        device.arrival = arrivals++;
        device.timer = new QTimer(this);
        device.timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early, turning a device red that
        // is still within its time.
        device.timer->setTimerType(Qt::PreciseTimer);
        connect(device.timer, &QTimer::timeout, this, [this, timer = device.timer] { checkAnswering(timer); });
        fill(device, report);
        devices.append(std::move(device));
        rows.insert(key, row);
        endInsertRows();
        return row;
    }
    const auto wasAnswering = devices[row].answering();
    fill(devices[row], report);
    changed(row);
    if (!wasAnswering)
        emit answeringChanged(row);
    return row;
}

void DeviceModel::fill(Device& device, const BrenkDiscoverReportV0& report)
{
    device.report = report;
    device.devicetype = fromUtf8Bytes(report.devicetype);
    device.serialno = fromUtf8Bytes(report.serialno);
    device.ip = fromUtf8Bytes(report.ip);
    device.mac = fromUtf8Bytes(report.mac);
    device.ipKnown = parseDottedQuad(report.ip, &device.ipNumber);
    // Sorted as a number: the first octet weighs most.
    device.ipNumber = qFromBigEndian(device.ipNumber);
    device.lastAnswer = now();
    if (!device.firstAnswer.isValid())
        device.firstAnswer = device.lastAnswer;
    device.liveness.answered(Liveness::Clock::now(), task ? task->socketOf(report.serialno) : std::nullopt);
    device.timer->start(Liveness::period);
    device.path = task ? task->pathOf(report.serialno) : ReportPath{};
}

void DeviceModel::changed(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void DeviceModel::checkAnswering(QTimer* timer)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [timer](const Device& d) { return d.timer == timer; });
    if (found == devices.end())
        return;
    auto& liveness = found->liveness;
    // The timer fires when the time granted is up, though the clock may read
    // a hair earlier. Datagrams dropped since the device's last report may
    // have held its next one: it keeps its colour a little longer.
    const auto now = std::max(Liveness::Clock::now(), liveness.answeringUntil());
    if (liveness.check(now, task ? task->losses() : Liveness::Losses{})) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(liveness.answeringUntil() - now);
        timer->start(std::max(left, std::chrono::milliseconds(1)));
        return;
    }
    const auto row = static_cast<int>(found - devices.begin());
    changed(row);
    emit answeringChanged(row);
}

void DeviceModel::forgetSilent()
{
    // From the end, each run of silent devices at once.
    for (int last = devices.size() - 1; last >= 0; --last) {
        if (devices[last].answering())
            continue;
        auto first = last;
        while (first > 0 && !devices[first - 1].answering())
            --first;
        beginRemoveRows({}, first, last);
        for (int row = first; row <= last; ++row) {
            delete devices[row].timer;
            rows.remove(devices[row].key);
        }
        devices.remove(first, last - first + 1);
        // Before the views hear of it: they look devices up by key.
        for (int row = first; row < devices.size(); ++row)
            rows[devices[row].key] = row;
        endRemoveRows();
        last = first;
    }
}

void DeviceModel::refreshStates()
{
    if (devices.isEmpty())
        return;
    // Whether an address lies outside may change with the networks.
    emit dataChanged(index(0, IpColumn), index(devices.size() - 1, IpColumn));
    if (silentCount() > 0)
        emit dataChanged(index(0, StateColumn), index(devices.size() - 1, StateColumn));
}

const Device& DeviceModel::device(int row) const
{
    return devices[row];
}

int DeviceModel::rowOf(const QByteArray& key) const
{
    return rows.value(key, -1);
}

QString DeviceModel::stateText(int row) const
{
    const auto& device = devices[row];
    // Only a silent device's text tells a time: the local time reads the
    // time zone, too dear for every report and every device at every scan.
    if (device.answering())
        return RowText::state(true, device.lastAnswer, {});
    return RowText::state(false, device.lastAnswer.toLocalTime(), now().toLocalTime(),
                          device.liveness.reportsMayHaveBeenLost());
}

QString DeviceModel::shortStateText(int row) const
{
    const auto& device = devices[row];
    if (device.answering())
        return RowText::state(true, device.lastAnswer, {});
    return RowText::silentFor(device.lastAnswer.secsTo(now()));
}

bool DeviceModel::outside(int row) const
{
    const auto& device = devices[row];
    // A device behind a router lies outside by design, and is reached.
    return task && !device.path.throughRouter() && task->status().outsideEveryNetwork(device.report.ip);
}

QString DeviceModel::outsideText(int row) const
{
    if (!outside(row))
        return {};
    return RowText::outside(networkList(task->status().networks()));
}

DeviceRecord DeviceModel::record(int row) const
{
    const auto& device = devices[row];
    const auto time = [](const QDateTime& when) {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(when.toMSecsSinceEpoch()));
    };
    return {device.report, device.answering(), time(device.lastAnswer), time(device.firstAnswer), device.path.text()};
}

int DeviceModel::silentCount() const
{
    return static_cast<int>(std::count_if(devices.begin(), devices.end(), [](const Device& d) { return !d.answering(); }));
}

int DeviceModel::outsideCount() const
{
    int count = 0;
    for (int row = 0; row < devices.size(); ++row)
        count += outside(row) ? 1 : 0;
    return count;
}

void DeviceModel::setClock(std::function<QDateTime()> clock)
{
    this->clock = std::move(clock);
}

QDateTime DeviceModel::now() const
{
    return clock ? clock() : QDateTime::currentDateTimeUtc();
}

int DeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : devices.size();
}

int DeviceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DeviceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= devices.size())
        return {};
    const auto row = index.row();
    const auto& device = devices[row];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case TypeColumn:
            return device.devicetype;
        case SerialColumn:
            return device.serialno;
        case IpColumn:
            return device.ip;
        case NetmaskColumn:
            return fromUtf8Bytes(device.report.ipnetmask);
        case DhcpColumn:
            return RowText::onOff(device.report.dhcpenable);
        case MacColumn:
            return device.mac;
        case StateColumn:
            return shortStateText(row);
        case LastAnswerColumn:
            return RowText::timeOfDay(device.lastAnswer.toLocalTime(), now().toLocalTime());
        case ThroughColumn:
            return RowText::pathColumn(device.path);
        case PlanColumn:
            return device.plan;
        }
    }
    if (role == Qt::ForegroundRole) {
        if (index.column() == StateColumn)
            return device.answering() ? RowLook::answering() : RowLook::silent();
        if (index.column() == IpColumn && outside(row))
            return RowLook::outside();
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == IpColumn)
            return outsideText(row);
        if (index.column() == StateColumn)
            return stateText(row);
        if (index.column() == ThroughColumn)
            return RowText::path(device.path);
    }
    return {};
}

QVariant DeviceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TypeColumn:
        return tr("Type");
    case SerialColumn:
        return tr("Serial number");
    case IpColumn:
        return tr("IP");
    case NetmaskColumn:
        return tr("Netmask");
    case DhcpColumn:
        return tr("DHCP");
    case MacColumn:
        return tr("MAC");
    case StateColumn:
        return tr("State");
    case LastAnswerColumn:
        return tr("Last answer");
    case ThroughColumn:
        return tr("Network or target");
    case PlanColumn:
        return tr("Address plan");
    }
    return {};
}

void DeviceModel::setPlanText(int row, const QString& text)
{
    auto& device = devices[row];
    if (device.plan == text)
        return;
    device.plan = text;
    emit dataChanged(index(row, PlanColumn), index(row, PlanColumn));
}
