#pragma once

#include "AddressConflict.h"
#include "AddressPlan.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <vector>

class DeviceModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Assign addresses...": consecutive static addresses for the devices
// selected, from a first address on, with one netmask, in the order of
// their serial numbers or as listed. The resulting plan is shown before
// anything is sent; a series that leaves the network, or would take an
// address that another listed device has, cannot go on. "Apply..." hands
// the plan on, to be opened and applied as a plan from a file is.
class AssignDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Order { BySerial, AsListed };

    // `devices`: the store's rows of the selection, in the order shown.
    AssignDialog(const DeviceModel* model, const QVector<int>& devices, QWidget* parent);

    // The plan as the fields stand now, and what keeps it from being applied.
    const AddressPlan& plan() const { return plan_; }
    const std::vector<AddressConflict>& conflicts() const { return conflicts_; }
    // The problems and conflicts in words, one to a line; empty when it may
    // be applied.
    QStringList refusals() const;

signals:
    // "Apply..." was pressed on a plan without problems or conflicts.
    void assigned(const AddressPlan& plan);

private:
    void recompute();
    // The rows of the selected devices still listed, in the order chosen.
    QVector<int> ordered() const;

    const DeviceModel* model;
    // The selection by device, not by row: rows move up when the list
    // forgets silent devices.
    QVector<QByteArray> devices;
    AddressPlan plan_;
    std::vector<AddressConflict> conflicts_;
    QLineEdit* first;
    QLineEdit* netmask;
    QComboBox* order;
    QTableWidget* preview;
    QLabel* problems;
    QPushButton* applyButton;
};
