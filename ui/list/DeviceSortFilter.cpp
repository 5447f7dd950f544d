#include "DeviceSortFilter.h"

#include "DeviceModel.h"
#include "LocalNetworks.h"
#include "NaturalOrder.h"

#include <QtEndian>

namespace {

int sign(qint64 value)
{
    return (value > 0) - (value < 0);
}

// How two devices compare in one column; a value that is unknown (an empty
// text, an address that is none, a path never learnt) is told apart, since
// it goes to the bottom whichever way the column is sorted.
struct Comparison
{
    bool leftUnknown = false;
    bool rightUnknown = false;
    int order = 0;
};

Comparison texts(const QString& left, const QString& right)
{
    return {left.isEmpty(), right.isEmpty(), naturalCompare(left, right)};
}

Comparison addresses(bool leftKnown, uint32_t left, bool rightKnown, uint32_t right)
{
    return {!leftKnown, !rightKnown, sign(qint64(left) - qint64(right))};
}

Comparison netmasks(const Device& left, const Device& right)
{
    uint32_t a = 0;
    uint32_t b = 0;
    const auto aKnown = parseDottedQuad(left.report.ipnetmask, &a);
    const auto bKnown = parseDottedQuad(right.report.ipnetmask, &b);
    return addresses(aKnown, qFromBigEndian(a), bKnown, qFromBigEndian(b));
}

// Every answering device answered just now: they are equal, or they would
// swap places at every report.
Comparison lastAnswers(const Device& left, const Device& right)
{
    if (left.answering() || right.answering())
        return {false, false, int(left.answering()) - int(right.answering())};
    return {false, false, sign(right.lastAnswer.msecsTo(left.lastAnswer))};
}

Comparison paths(const Device& left, const Device& right)
{
    const auto unknown = [](const Device& d) { return d.path.kind == ReportPath::Kind::Unknown; };
    Comparison result{unknown(left), unknown(right), 0};
    if (left.path.kind != right.path.kind)
        result.order = left.path.kind == ReportPath::Kind::LocalNetwork ? -1 : 1;
    else if (left.path.kind == ReportPath::Kind::LocalNetwork)
        result.order = sign(qint64(qFromBigEndian(left.path.network.address)) -
                            qint64(qFromBigEndian(right.path.network.address)));
    else
        result.order = naturalCompare(QString::fromStdString(left.path.target),
                                      QString::fromStdString(right.path.target));
    return result;
}

Comparison compare(int column, const Device& left, const Device& right)
{
    switch (column) {
    case DeviceModel::TypeColumn:
        return texts(left.devicetype, right.devicetype);
    case DeviceModel::SerialColumn:
        return texts(left.serialno, right.serialno);
    case DeviceModel::IpColumn:
        return addresses(left.ipKnown, left.ipNumber, right.ipKnown, right.ipNumber);
    case DeviceModel::NetmaskColumn:
        return netmasks(left, right);
    case DeviceModel::DhcpColumn:
        return {false, false, int(left.report.dhcpenable != 0) - int(right.report.dhcpenable != 0)};
    case DeviceModel::MacColumn:
        return {left.mac.isEmpty(), right.mac.isEmpty(), QString::compare(left.mac, right.mac, Qt::CaseInsensitive)};
    case DeviceModel::StateColumn:
        // Silent first, going up.
        return {false, false, int(left.answering()) - int(right.answering())};
    case DeviceModel::LastAnswerColumn:
        return lastAnswers(left, right);
    case DeviceModel::ThroughColumn:
        return paths(left, right);
    case DeviceModel::PlanColumn:
        return texts(left.plan, right.plan);
    }
    return {};
}

} // namespace

DeviceSortFilter::DeviceSortFilter(DeviceModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), devices(model)
{
    setSourceModel(model);
    // Follows every report: a device that falls silent leaves "answering only".
    setDynamicSortFilter(true);
}

void DeviceSortFilter::setText(const QString& text)
{
    if (text == this->text)
        return;
    this->text = text;
    invalidateFilter();
}

void DeviceSortFilter::setState(State state)
{
    if (state == state_)
        return;
    state_ = state;
    invalidateFilter();
}

DeviceSortFilter::State DeviceSortFilter::state() const
{
    return state_;
}

bool DeviceSortFilter::showsAll() const
{
    return text.isEmpty() && state_ == State::All;
}

bool DeviceSortFilter::accepts(int sourceRow) const
{
    const auto& device = devices->device(sourceRow);
    switch (state_) {
    case State::All:
        break;
    case State::Answering:
        if (!device.answering())
            return false;
        break;
    case State::Silent:
        if (device.answering())
            return false;
        break;
    case State::Outside:
        if (!devices->outside(sourceRow))
            return false;
        break;
    }
    if (text.isEmpty())
        return true;
    for (const auto* field : {&device.devicetype, &device.serialno, &device.ip, &device.mac}) {
        if (field->contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QVector<int> DeviceSortFilter::shownRows() const
{
    QVector<int> rows;
    rows.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        rows.append(mapToSource(index(row, 0)).row());
    return rows;
}

bool DeviceSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return accepts(sourceRow);
}

bool DeviceSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto& a = devices->device(left.row());
    const auto& b = devices->device(right.row());
    const auto result = compare(left.column(), a, b);
    const auto ascending = sortOrder() == Qt::AscendingOrder;
    // Descending, the proxy puts `left` first when lessThan(right, left).
    if (result.leftUnknown != result.rightUnknown)
        return ascending ? result.rightUnknown : result.leftUnknown;
    if (result.order != 0 && !(result.leftUnknown && result.rightUnknown))
        return result.order < 0;
    // Equal: the order of first answer, whichever way the column goes.
    return ascending ? a.arrival < b.arrival : a.arrival > b.arrival;
}
