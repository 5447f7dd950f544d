#pragma once

#include "DiscoveryMetaTypes.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <vector>

class DeviceModel;
class DeviceSortFilter;
class QLabel;
class QVBoxLayout;
class Row;

// The cards of the main window's column: one per device of the store, shown
// as the store's filter and sort order ask, at first in the order in which
// the devices first answered. The store stops growing at its cap; a line at
// the column's end then says so, and the cards listed keep being updated.
class DeviceList : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the column's widget, its Qt parent, as the store and
    // its filter must.
    DeviceList(QVBoxLayout* column, DeviceModel* model, DeviceSortFilter* shown);
    ~DeviceList() override;

    void handle(const BrenkDiscoverReportV0& report);

    // Every card, in the store's order, also those the filter hides.
    const QVector<Row*>& rows() const;
    DeviceModel* model() const;
    DeviceSortFilter* shown() const;
    // Every listed device's latest report.
    std::vector<BrenkDiscoverReportV0> reports() const;
    int hiddenCount() const;
    // Shows the cards as the filter and the order ask now, rather than after
    // the pass of the event loop that changed them: for the user's own changes.
    void arrange();
    // While another view of the list is shown in the column's place, the
    // cards are put in order only once they are in view again: moving two
    // thousand cards takes longer than sorting them.
    void setInView(bool inView);
    // Lines below the cards about the open address plan: its problems, or
    // its devices that have not answered; none when empty.
    void setPlanNotice(const QString& text);
    QString planNoticeText() const;

signals:
    // The number of devices or of devices hidden by the filter changed.
    void countsChanged();

private:
    void addRows(int first, int last);
    void removeRows(int first, int last);
    void showNewRows();
    void showFullLine();
    // The column's items after the cards.
    int trailingItems() const;
    // After the filter or the order changed: shows the cards the filter
    // lets through, in its order.
    void arrangeLater();

    QVBoxLayout* column;
    DeviceModel* model_;
    DeviceSortFilter* shown_;
    QVector<Row*> rowsInOrder;
    // Made and laid out in a receive tick, shown together after it.
    QVector<Row*> newRows;
    bool arrangeQueued = false;
    bool inView = true;
    bool arrangeWhenInView = false;
    // The cards are no longer all shown in the store's order.
    bool arranged = false;
    QLabel* fullLine = nullptr;
    QLabel* planNotice = nullptr;
};

// Turns reports into rows of the main window. Reaches the window and the task
// through the process-wide pointers of the main window.
void handleReport(BrenkDiscoverReportV0 report);
void updateRow(Row* row, const BrenkDiscoverReportV0& report);
