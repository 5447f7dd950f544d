#pragma once

#include "DeviceList.h"
#include "DeviceModel.h"
#include "Row.h"

#include <QCoreApplication>
#include <QTimer>

// One card and the store it reads, fed and told as the list does, without
// a window around them.
struct StoredRow
{
    DeviceModel model;
    Row row{nullptr};

    explicit StoredRow(DiscoveryTask* task = nullptr)
        : model(task)
    {
        row.setTask(task);
        row.setModel(&model);
        QObject::connect(&model, &DeviceModel::answeringChanged, &row, [this](int index) {
            if (model.device(index).answering())
                row.markAlive();
            else
                row.markSilent();
        });
    }
    void report(const BrenkDiscoverReportV0& report)
    {
        model.handle(report);
        updateRow(&row, report);
    }
    // The device's time is up now, not 2500 ms from now.
    bool fallSilent()
    {
        model.findChild<QTimer*>()->start(0);
        for (int pass = 0; pass < 1000 && row.answering(); ++pass)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return !row.answering();
    }
};
