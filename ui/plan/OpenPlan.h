#pragma once

#include "AddressPlan.h"
#include "PlanMatch.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DeviceModel;

// The address plan open in the window, read and checked by the same rules as
// the command line's apply. While it is open, each device of the store says
// what the plan wants for it, and the rows whose device has not answered are
// named. A plan with problems names them and matches no device: nothing may
// be sent from it. Closing the plan leaves the devices as they are.
class OpenPlan : public QObject
{
    Q_OBJECT

public:
    OpenPlan(DeviceModel* model, QObject* parent);

    // Reads and checks the file and opens it in place of the plan open so
    // far, also with problems; false if the file cannot be read (`error`
    // says why; the plan open so far stays).
    bool open(const QString& fileName, QString* error);
    // Opens a plan made in the window, as one read from a file: shown and
    // applied in the same way.
    void openAssigned(const AddressPlan& plan);
    void close();

    bool isOpen() const { return open_; }
    // Open and without problems: it may be applied.
    bool usable() const { return open_ && plan_.problems.empty(); }
    // Empty for a plan made in the window.
    QString fileName() const { return fileName_; }
    const AddressPlan& plan() const { return plan_; }
    // The plan's row that has taken the device in the store's row.
    std::optional<size_t> rowOfDevice(int deviceRow) const;
    // The plan's rows that have no device, in the plan's order.
    QVector<size_t> rowsNotFound() const;

    // "line 3: ...", one to a problem.
    QStringList problemLines() const;
    // What the lines below the cards say: the problems, or the devices not
    // found; empty without a plan.
    QString noticeText() const;

    // While the plan is applied: what became of the device of the plan's
    // row, said in its card and line in place of what is planned.
    void setOutcome(size_t row, const QString& text);

    // "planned 10.0.0.17 / 255.255.255.0", or with DHCP "planned DHCP".
    static QString plannedText(const PlannedConfig& row);
    // "10.0.0.17 / 255.255.255.0", or "DHCP".
    static QString configText(const PlannedConfig& row);

signals:
    // Opened, closed, or matched anew to the devices.
    void changed();
    // Another plan was opened, or the plan closed.
    void replaced();

private:
    // Matches the plan to the devices listed now and tells each device.
    void refresh();
    void refreshLater();
    void openPlan(const AddressPlan& plan, const QString& fileName, const QString& name);

    DeviceModel* model;
    bool open_ = false;
    QString fileName_;
    // As the lines below the cards name it.
    QString name_;
    AddressPlan plan_;
    // The plan's row of each device of the store.
    QVector<std::optional<size_t>> deviceRows;
    QVector<size_t> notFound;
    QHash<size_t, QString> outcomes;
    bool refreshQueued = false;
};
