#pragma once

#include <QTableView>
#include <QVector>

class DeviceSortFilter;
class ListChoice;

// The details view of the list: one line per device shown, with every
// column of the store. A click on a column's header sorts by it, a second
// click turns the order round; several devices can be selected.
class DeviceTable : public QTableView
{
    Q_OBJECT

public:
    DeviceTable(DeviceSortFilter* shown, ListChoice* choice, QWidget* parent);

    // The store's rows of the selected devices, in the order shown.
    QVector<int> selectedDevices() const;
    // Wide enough for every column at its width.
    int wantedWidth() const;

private:
    void showSort();

    DeviceSortFilter* shown;
    ListChoice* choice;
};
