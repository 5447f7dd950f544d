#pragma once

#include <QLabel>

class DeviceModel;

// The line under the list that counts its devices: "50 devices, 3 silent,
// 1 outside this computer's networks", leaving out what counts nought.
// Hidden while no device has answered. Counts once per pass of the event
// loop, however many reports that pass brought.
class DeviceCountsLine : public QLabel
{
    Q_OBJECT

public:
    DeviceCountsLine(const DeviceModel* model, QWidget* parent);

    static QString countsText(int devices, int silent, int outside);

private:
    void countLater();
    void count();

    const DeviceModel* model;
    bool queued = false;
};
