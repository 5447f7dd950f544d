#pragma once

#include "DeviceRecords.h"
#include "DiscoveryMetaTypes.h"
#include "Liveness.h"
#include "ReportPath.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class DiscoveryTask;
class QTimer;

// What the list knows of one device: its latest report, the texts shown of
// it, when it answered and through which network or target.
struct Device
{
    // The serial number's bytes as sent: serial numbers that read alike as
    // text are still devices of their own.
    QByteArray key;
    BrenkDiscoverReportV0 report;
    QString devicetype;
    QString serialno;
    QString ip;
    QString mac;
    // The IP as a number for sorting; ipKnown is false for anything but a
    // dotted quad.
    uint32_t ipNumber = 0;
    bool ipKnown = false;
    // In UTC, for the user to read.
    QDateTime firstAnswer;
    QDateTime lastAnswer;
    // Whether it still answers goes by a steady clock.
    Liveness liveness;
    // Fires when the time the device counts as answering is up.
    QTimer* timer = nullptr;
    ReportPath path;
    // Counts up with every new device: the order of first answer, which
    // also keeps devices with equal values in their places when sorted.
    quint64 arrival = 0;
    // What an open address plan wants for it, in words; empty without one.
    QString plan;

    bool answering() const { return liveness.answering(); }
};

// The one store of the devices that both views of the list read: one row
// per serial number, in the order in which the devices first answered. It
// takes every report, keeps what the list shows and decides what depends on
// the device alone: its state in words, whether its address lies outside the
// computer's networks, the record that copies and files give of it, and
// whether it still answers (Liveness, checked when its time is up).
class DeviceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        TypeColumn,
        SerialColumn,
        IpColumn,
        NetmaskColumn,
        DhcpColumn,
        MacColumn,
        StateColumn,
        LastAnswerColumn,
        ThroughColumn,
        // What an open address plan wants for the device.
        PlanColumn,
        ColumnCount
    };

    // Far beyond any real plant, and still quick to list and to use: with
    // twice as many cards, every new one lays out a column long enough to
    // stall the window for 100 ms and more. A host that makes up ever new
    // serial numbers cannot fill the memory.
    static constexpr int maxDevices = 2048;

    // The task tells through which network a report came and which networks
    // the computer has; null in tests that need neither.
    explicit DeviceModel(DiscoveryTask* task, QObject* parent = nullptr);

    // Takes a report: the device's row, or -1 for a new device when the
    // list is full.
    int handle(const BrenkDiscoverReportV0& report);
    // Drops every silent device.
    void forgetSilent();
    // Tells again how long the silent devices have been silent.
    void refreshStates();

    const Device& device(int row) const;
    // -1 for a serial number not listed.
    int rowOf(const QByteArray& key) const;
    // "Answering" or "No answer since ..." as of now.
    QString stateText(int row) const;
    // "Answering" or "Silent for 3 min", for the details view's column.
    QString shortStateText(int row) const;
    // Its address lies in none of the computer's networks, as the task last
    // saw them, and it was not reached through a router, where that is normal.
    bool outside(int row) const;
    // Why outside() holds, naming the networks; empty when it does not.
    QString outsideText(int row) const;
    DeviceRecord record(int row) const;
    // Sets what the open address plan wants for the device in the row.
    void setPlanText(int row, const QString& text);

    int silentCount() const;
    int outsideCount() const;

    // Where the list reads the time of day; the system clock unless a test
    // sets one.
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The device's row fell silent, or answers again.
    void answeringChanged(int row);

private:
    void fill(Device& device, const BrenkDiscoverReportV0& report);
    void checkAnswering(QTimer* timer);
    void changed(int row);

    DiscoveryTask* task;
    QVector<Device> devices;
    QHash<QByteArray, int> rows;
    quint64 arrivals = 0;
    std::function<QDateTime()> clock;
};
