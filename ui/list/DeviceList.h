#pragma once

#include "DiscoveryMetaTypes.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

class QLabel;
class QVBoxLayout;
class Row;

// The rows of the main window's column: one per serial number, in the order
// in which the devices first answered, found by the serial number's bytes as
// sent, so that serial numbers that read alike as text still get rows of their
// own. The list stops growing at maxRows; a line at its end then says so, and
// the rows listed keep being updated. A filter can hide the rows that do not
// match a text.
class DeviceList : public QObject
{
    Q_OBJECT

public:
    // Far beyond any real plant, and still quick to list and to use: with
    // twice as many rows, every new row lays out a column long enough to stall
    // the window for 100 ms and more. A host that makes up ever new serial
    // numbers cannot fill the memory.
    static constexpr int maxRows = 2048;

    // Lives as long as the column's widget, its Qt parent.
    explicit DeviceList(QVBoxLayout* column);
    ~DeviceList() override;

    void handle(const BrenkDiscoverReportV0& report);

    // Every row, in the column's order, also those the filter hides.
    const QVector<Row*>& rows() const;
    // Every listed device's latest report.
    std::vector<BrenkDiscoverReportV0> reports() const;

    // Shows only the rows whose device type, serial number, IP or MAC
    // contains `text`, ignoring case; an empty text shows every row. Rows
    // follow it as their devices report.
    void setFilter(const QString& text);
    int hiddenCount() const;

signals:
    // The number of rows or of rows hidden by the filter changed.
    void countsChanged();

private:
    void addRow(const QByteArray& key, const BrenkDiscoverReportV0& report);
    void showNewRows();
    void showFullLine();
    bool matches(const Row* row) const;
    // Shows or hides one row as the filter asks; true if that changed.
    bool applyFilter(Row* row);

    QVBoxLayout* column;
    QHash<QByteArray, Row*> rowsBySerial;
    QVector<Row*> rowsInOrder;
    QString filter;
    QSet<Row*> filteredOut;
    // Made and laid out in a receive tick, shown together after it.
    QVector<Row*> newRows;
    QLabel* fullLine = nullptr;
};

// Turns reports into rows of the main window. Reaches the window and the task
// through the process-wide pointers of the main window.
void handleReport(BrenkDiscoverReportV0 report);
void updateRow(Row* row, const BrenkDiscoverReportV0& report);
