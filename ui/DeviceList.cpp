#include "DeviceList.h"

#include "MainWindow.h"
#include "Row.h"
#include "Utf8Text.h"

#include <QLabel>
#include <QVBoxLayout>

void handleReport(BrenkDiscoverReportV0 report)
{
    if (searchLabel) {
        delete searchLabel;
        searchLabel = nullptr;
    }

    const auto key = fromUtf8Bytes(report.serialno);
    const auto children = rowLayout->parentWidget()->children();
    for (auto* child : children) {
        auto* row = qobject_cast<Row*>(child);
        if (row && row->serialno() == key) {
            updateRow(row, report);
            return;
        }
    }

    // Made inside the column: moving a finished row into it would make Qt
    // work out the style sheets of all its widgets a second time.
    auto* row = new Row(rowLayout->parentWidget());
    row->setTask(discoveryTask);
    updateRow(row, report);
    // Just above the stretch and the license button.
    rowLayout->insertWidget(rowLayout->count() - 2, row);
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
