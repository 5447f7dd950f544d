#include "DeviceCountsLine.h"

#include "DeviceModel.h"
#include "RowLook.h"

DeviceCountsLine::DeviceCountsLine(const DeviceModel* model, QWidget* parent)
    : QLabel(parent), model(model)
{
    setObjectName("deviceCounts");
    setFont(RowLook::font(9));
    setMargin(4);
    setAutoFillBackground(true);
    connect(model, &DeviceModel::rowsInserted, this, &DeviceCountsLine::countLater);
    connect(model, &DeviceModel::rowsRemoved, this, &DeviceCountsLine::countLater);
    connect(model, &DeviceModel::dataChanged, this, &DeviceCountsLine::countLater);
    hide();
}

QString DeviceCountsLine::countsText(int devices, int silent, int outside)
{
    auto text = tr("%n device(s)", nullptr, devices);
    if (silent > 0)
        text += ", " + tr("%n silent", nullptr, silent);
    if (outside > 0)
        text += ", " + tr("%n outside this computer's networks", nullptr, outside);
    return text;
}

void DeviceCountsLine::countLater()
{
    if (queued)
        return;
    queued = true;
    QMetaObject::invokeMethod(this, &DeviceCountsLine::count, Qt::QueuedConnection);
}

void DeviceCountsLine::count()
{
    queued = false;
    const auto devices = model->rowCount();
    const auto counted = countsText(devices, model->silentCount(), model->outsideCount());
    if (counted != text())
        setText(counted);
    setVisible(devices > 0);
}
