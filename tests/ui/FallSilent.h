#pragma once

#include "DeviceModel.h"

#include <QTimer>
#include <QWidget>
#include <QtTest>

// The 2500 ms of every device in the window's store are up now, not 2500 ms
// from now.
inline void everyDeviceFallsSilent(QWidget* window)
{
    auto* model = window->findChild<DeviceModel*>();
    QVERIFY(model);
    for (auto* timer : model->findChildren<QTimer*>())
        timer->start(0);
}

// The same for one device: each device's timer is a child of the store, in
// the order of the rows. It is silent when this returns.
inline void deviceFallsSilent(DeviceModel* model, const QByteArray& key)
{
    model->findChildren<QTimer*>().at(model->rowOf(key))->start(0);
    QTRY_VERIFY(!model->device(model->rowOf(key)).answering());
}
