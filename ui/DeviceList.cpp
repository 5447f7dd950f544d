#include "DeviceList.h"

#include "MainWindow.h"
#include "Row.h"
#include "Utf8Text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

DeviceList::DeviceList(QVBoxLayout* column)
    : QObject(column->parentWidget()), column(column)
{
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
    // work out the style sheets of all its widgets a second time. Hidden, so
    // that the column does not show it on its own.
    auto* row = new Row(column->parentWidget());
    row->hide();
    row->setTask(discoveryTask);
    updateRow(row, report);
    // Styled and laid out once, with its final texts, here in the receive
    // tick, whose time bound therefore covers it.
    row->ensurePolished();
    row->layout()->activate();
    // Just above the stretch and the license button.
    column->insertWidget(column->count() - 2, row);
    rowsBySerial.insert(key, row);
    newRows.append(row);
}

void DeviceList::showNewRows()
{
    // Showing a row lays out the column at once unless it is switched off:
    // it then lays out once for all new rows instead of once for each.
    column->setEnabled(false);
    for (auto* row : qAsConst(newRows))
        row->show();
    newRows.clear();
    column->setEnabled(true);
    column->activate();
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
