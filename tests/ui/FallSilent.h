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
