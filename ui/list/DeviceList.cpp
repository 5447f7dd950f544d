#include "DeviceList.h"

#include "MainWindow.h"
#include "Row.h"
#include "Utf8Bytes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

DeviceList::DeviceList(QVBoxLayout* column)
    : QObject(column->parentWidget()), column(column)
{
    // The column grows at its bottom with every batch of new rows: only the
    // part newly uncovered needs painting, not the rows in view again.
    column->parentWidget()->setAttribute(Qt::WA_StaticContents);
    deviceList = this;
}

DeviceList::~DeviceList()
{
    if (deviceList == this)
        deviceList = nullptr;
}

void DeviceList::handle(const BrenkDiscoverReportV0& report)
{
    const QByteArray key(report.serialno.data(), static_cast<int>(report.serialno.size()));
    if (auto* row = rowsBySerial.value(key)) {
        updateRow(row, report);
        // A new address may make the row match the filter, or no longer.
        if (!filter.isEmpty() && !newRows.contains(row) && applyFilter(row))
            emit countsChanged();
        return;
    }
    if (rowsBySerial.size() < maxRows)
        addRow(key, report);
    else
        showFullLine();
}

void DeviceList::addRow(const QByteArray& key, const BrenkDiscoverReportV0& report)
{
    // Shown after the tick, before anything is drawn, all in one go.
    if (newRows.isEmpty())
        QMetaObject::invokeMethod(this, &DeviceList::showNewRows, Qt::QueuedConnection);

    // Made inside the column: moving a finished row into it would make Qt
    // work out the fonts and palettes of all its widgets a second time.
    // Hidden, so that the column does not show it on its own.
    auto* row = new Row(column->parentWidget());
    row->hide();
    row->setTask(discoveryTask);
    // The dialog may outlive the list when the window closes first.
    row->setListedDevices([list = QPointer<DeviceList>(this)] {
        return list ? list->reports() : std::vector<BrenkDiscoverReportV0>();
    });
    updateRow(row, report);
    // Styled and laid out once, with its final texts, here in the receive
    // tick, whose time bound therefore covers it.
    row->ensurePolished();
    row->layout()->activate();
    // Just above the stretch and the license button.
    column->insertWidget(column->count() - 2, row);
    rowsBySerial.insert(key, row);
    rowsInOrder.append(row);
    newRows.append(row);
    // Tab goes through the rows in the column's order, then to the license button.
    if (auto* license = column->itemAt(column->count() - 1)->widget())
        QWidget::setTabOrder(row->findChild<QWidget*>("changeip"), license);
    if (!matches(row))
        filteredOut.insert(row);
    emit countsChanged();
}

void DeviceList::showNewRows()
{
    // Showing a row lays out the column at once unless it is switched off:
    // it then lays out once for all new rows instead of once for each.
    column->setEnabled(false);
    // A new row is shown below the column's end, until the layout puts it in
    // its place: shown where it was made, at the top, it would have the rows
    // in view there painted again.
    const auto below = column->parentWidget()->height();
    for (auto* row : qAsConst(newRows)) {
        row->move(0, below);
        // Its device may have reported again since the row was made.
        const auto hide = !matches(row);
        if (hide)
            filteredOut.insert(row);
        else
            filteredOut.remove(row);
        row->setVisible(!hide);
    }
    newRows.clear();
    column->setEnabled(true);
    column->activate();
    emit countsChanged();
}

const QVector<Row*>& DeviceList::rows() const
{
    return rowsInOrder;
}

std::vector<BrenkDiscoverReportV0> DeviceList::reports() const
{
    std::vector<BrenkDiscoverReportV0> reports;
    reports.reserve(static_cast<size_t>(rowsInOrder.size()));
    for (const auto* row : rowsInOrder)
        reports.push_back(row->report());
    return reports;
}

void DeviceList::setFilter(const QString& text)
{
    if (text == filter)
        return;
    filter = text;
    // Laid out once for all rows shown or hidden, as when rows are added.
    column->setEnabled(false);
    for (auto* row : qAsConst(rowsInOrder)) {
        if (!newRows.contains(row))
            applyFilter(row);
        else if (matches(row))
            filteredOut.remove(row);
        else
            filteredOut.insert(row);
    }
    column->setEnabled(true);
    column->activate();
    emit countsChanged();
}

int DeviceList::hiddenCount() const
{
    return filteredOut.size();
}

bool DeviceList::matches(const Row* row) const
{
    if (filter.isEmpty())
        return true;
    for (const auto& text : {row->devicetype(), row->serialno(), row->ip(), row->mac()}) {
        if (text.contains(filter, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool DeviceList::applyFilter(Row* row)
{
    const auto hide = !matches(row);
    if (hide == filteredOut.contains(row))
        return false;
    if (hide)
        filteredOut.insert(row);
    else
        filteredOut.remove(row);
    row->setVisible(!hide);
    return true;
}

void DeviceList::showFullLine()
{
    if (fullLine)
        return;
    fullLine = newColumnNotice(
        QCoreApplication::translate("QObject", "The list is full with %1 devices; further devices are not listed.").arg(maxRows));
    fullLine->setWordWrap(true);
    column->insertWidget(column->count() - 2, fullLine);
}

void handleReport(BrenkDiscoverReportV0 report)
{
    if (searchLabel) {
        delete searchLabel;
        searchLabel = nullptr;
    }
    deviceList->handle(report);
}

void updateRow(Row* row, const BrenkDiscoverReportV0& report)
{
    row->setReport(report);
    row->setDeviceType(fromUtf8Bytes(report.devicetype));
    row->setSerialno(fromUtf8Bytes(report.serialno));
    row->setMac(fromUtf8Bytes(report.mac));
    row->setIp(fromUtf8Bytes(report.ip));
    row->markAlive();
}
