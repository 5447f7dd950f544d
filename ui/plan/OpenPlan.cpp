#include "OpenPlan.h"

#include "DeviceModel.h"
#include "PlannedConfig.h"
#include "SetIpConfirmation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::string serialOf(const Device& device)
{
    return std::string(device.key.constData(), static_cast<size_t>(device.key.size()));
}

} // namespace

OpenPlan::OpenPlan(DeviceModel* model, QObject* parent) : QObject(parent), model(model)
{
    // A device answering for the first time, or with another configuration,
    // may change what the plan says of it and of the rows not found.
    connect(model, &DeviceModel::rowsInserted, this, &OpenPlan::refreshLater);
    connect(model, &DeviceModel::rowsRemoved, this, &OpenPlan::refreshLater);
    // Not for the plan's own texts.
    connect(model, &DeviceModel::dataChanged, this, [this](const QModelIndex& first) {
        if (first.column() < DeviceModel::PlanColumn)
            refreshLater();
    });
}

bool OpenPlan::open(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const auto bytes = file.read(static_cast<qint64>(maxPlanBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    openPlan(readAddressPlan(bytes.toStdString()), fileName,
             QDir::toNativeSeparators(QFileInfo(fileName).fileName()));
    return true;
}

void OpenPlan::openAssigned(const AddressPlan& plan)
{
    openPlan(plan, {}, tr("assigned in the window"));
}

void OpenPlan::openPlan(const AddressPlan& plan, const QString& fileName, const QString& name)
{
    plan_ = plan;
    fileName_ = fileName;
    name_ = name;
    open_ = true;
    outcomes.clear();
    emit replaced();
    refresh();
}

void OpenPlan::close()
{
    open_ = false;
    fileName_.clear();
    name_.clear();
    plan_ = {};
    outcomes.clear();
    emit replaced();
    refresh();
}

void OpenPlan::refreshLater()
{
    if (!open_ || refreshQueued)
        return;
    refreshQueued = true;
    QMetaObject::invokeMethod(this, &OpenPlan::refresh, Qt::QueuedConnection);
}

void OpenPlan::refresh()
{
    refreshQueued = false;
    const auto devices = model->rowCount();
    deviceRows = QVector<std::optional<size_t>>(devices);
    notFound.clear();
    if (usable()) {
        // Every device listed has answered: the rule of the command line,
        // with no more devices to wait for.
        PlanMatch match(plan_.rows, PlanMatch::Clock::duration::zero());
        const auto now = PlanMatch::Clock::now();
        for (int row = 0; row < devices; ++row)
            match.answered(serialOf(model->device(row)), now);
        match.decide(now, true);
        for (int row = 0; row < devices; ++row)
            deviceRows[row] = match.rowOf(serialOf(model->device(row)));
        for (size_t row = 0; row < plan_.rows.size(); ++row) {
            if (match.row(row).state != PlanMatch::State::Taken)
                notFound.append(row);
        }
    }
    for (int row = 0; row < devices; ++row) {
        QString text;
        if (usable()) {
            const auto planned = deviceRows[row];
            const auto& report = model->device(row).report;
            if (!planned)
                text = tr("not in the plan");
            else if (outcomes.contains(*planned))
                text = outcomes.value(*planned);
            else if (reportsConfig(report, requestFor(plan_.rows[*planned], report)))
                text = tr("has the planned configuration");
            else
                text = plannedText(plan_.rows[*planned]);
        }
        model->setPlanText(row, text);
    }
    emit changed();
}

std::optional<size_t> OpenPlan::rowOfDevice(int deviceRow) const
{
    return deviceRow < deviceRows.size() ? deviceRows[deviceRow] : std::nullopt;
}

QVector<size_t> OpenPlan::rowsNotFound() const
{
    return notFound;
}

void OpenPlan::setOutcome(size_t row, const QString& text)
{
    outcomes.insert(row, text);
    refreshLater();
}

QString OpenPlan::plannedText(const PlannedConfig& row)
{
    return tr("planned %1").arg(configText(row));
}

QString OpenPlan::configText(const PlannedConfig& row)
{
    if (row.dhcp)
        return tr("DHCP");
    return QString::fromStdString(row.address) + " / " + QString::fromStdString(row.netmask);
}

QStringList OpenPlan::problemLines() const
{
    QStringList lines;
    for (const auto& problem : plan_.problems) {
        const auto text = QString::fromStdString(problem.text);
        lines << (problem.line > 0 ? tr("line %1: %2").arg(problem.line).arg(text) : text);
    }
    return lines;
}

QString OpenPlan::noticeText() const
{
    if (!open_)
        return {};
    const auto& name = name_;
    if (!plan_.problems.empty())
        return tr("The address plan %1 has %n problem(s); nothing can be sent from it:", nullptr,
                  static_cast<int>(plan_.problems.size()))
                   .arg(name) +
               "\n" + problemLines().join('\n');
    QStringList lines{tr("Address plan %1").arg(name)};
    for (const auto row : notFound) {
        const auto& planned = plan_.rows[row];
        lines << tr("%1: planned, not found (%2)").arg(QString::fromStdString(planned.serial), configText(planned));
    }
    return lines.join('\n');
}
