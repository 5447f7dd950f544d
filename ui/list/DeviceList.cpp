#include "DeviceList.h"

#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "MainWindow.h"
#include "Row.h"
#include "Utf8Bytes.h"
#include "WidgetOrder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

DeviceList::DeviceList(QVBoxLayout* column, DeviceModel* model, DeviceSortFilter* shown)
    : QObject(column->parentWidget()), column(column), model_(model), shown_(shown)
{
    // The column grows at its bottom with every batch of new rows: only the
    // part newly uncovered needs painting, not the rows in view again.
    column->parentWidget()->setAttribute(Qt::WA_StaticContents);
    connect(model, &DeviceModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        addRows(first, last);
    });
    connect(model, &DeviceModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        removeRows(first, last);
    });
    connect(model, &DeviceModel::answeringChanged, this, [this](int row) {
        // A new device's card is made, and coloured, when it is inserted.
        if (row < rowsInOrder.size()) {
            if (model_->device(row).answering())
                rowsInOrder[row]->markAlive();
            else
                rowsInOrder[row]->markSilent();
        }
    });
    connect(model, &DeviceModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        if (last.column() < DeviceModel::PlanColumn)
            return;
        for (int row = first.row(); row <= last.row() && row < rowsInOrder.size(); ++row)
            rowsInOrder[row]->refreshPlan();
    });
    connect(shown, &DeviceSortFilter::layoutChanged, this, &DeviceList::arrangeLater);
    connect(shown, &DeviceSortFilter::rowsInserted, this, &DeviceList::arrangeLater);
    connect(shown, &DeviceSortFilter::rowsRemoved, this, &DeviceList::arrangeLater);
    connect(shown, &DeviceSortFilter::modelReset, this, &DeviceList::arrangeLater);
    deviceList = this;
}

DeviceList::~DeviceList()
{
    if (deviceList == this)
        deviceList = nullptr;
}

void DeviceList::handle(const BrenkDiscoverReportV0& report)
{
    const auto listed = model_->rowCount();
    const auto row = model_->handle(report);
    if (row < 0)
        showFullLine();
    else if (row < listed)
        updateRow(rowsInOrder[row], report);
}

void DeviceList::addRows(int first, int last)
{
    // Shown after the tick, before anything is drawn, all in one go.
    if (newRows.isEmpty())
        QMetaObject::invokeMethod(this, &DeviceList::showNewRows, Qt::QueuedConnection);

    for (int index = first; index <= last; ++index) {
        // Made inside the column: moving a finished row into it would make Qt
        // work out the fonts and palettes of all its widgets a second time.
        // Hidden, so that the column does not show it on its own.
        auto* row = new Row(column->parentWidget());
        row->hide();
        row->setTask(discoveryTask);
        row->setModel(model_);
        // The dialog may outlive the list when the window closes first.
        row->setListedDevices([list = QPointer<DeviceList>(this)] {
            return list ? list->reports() : std::vector<BrenkDiscoverReportV0>();
        });
        updateRow(row, model_->device(index).report);
        // Styled and laid out once, with its final texts, here in the receive
        // tick, whose time bound therefore covers it.
        row->ensurePolished();
        row->layout()->activate();
        // Just above the stretch and the license button, and the line that
        // says the list is full.
        column->insertWidget(column->count() - trailingItems(), row);
        rowsInOrder.insert(index, row);
        newRows.append(row);
        // Tab goes through the rows in the column's order, then to the license button.
        if (auto* license = column->itemAt(column->count() - 1)->widget())
            QWidget::setTabOrder(row, license);
    }
    emit countsChanged();
}

void DeviceList::removeRows(int first, int last)
{
    for (int index = last; index >= first; --index) {
        auto* row = rowsInOrder.takeAt(index);
        newRows.removeOne(row);
        delete row;
    }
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
    const auto all = shown_->showsAll();
    for (auto* row : qAsConst(newRows)) {
        row->move(0, below);
        // Its device may have reported again since the row was made.
        row->setVisible(all || shown_->accepts(rowsInOrder.indexOf(row)));
    }
    newRows.clear();
    if (shown_->sortColumn() >= 0)
        arrange();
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
    reports.reserve(static_cast<size_t>(model_->rowCount()));
    for (int row = 0; row < model_->rowCount(); ++row)
        reports.push_back(model_->device(row).report);
    return reports;
}

DeviceModel* DeviceList::model() const
{
    return model_;
}

DeviceSortFilter* DeviceList::shown() const
{
    return shown_;
}

int DeviceList::hiddenCount() const
{
    return model_->rowCount() - shown_->rowCount();
}

void DeviceList::arrangeLater()
{
    if (arrangeQueued)
        return;
    arrangeQueued = true;
    QMetaObject::invokeMethod(this, &DeviceList::arrange, Qt::QueuedConnection);
}

void DeviceList::setInView(bool inView)
{
    this->inView = inView;
    if (inView && arrangeWhenInView)
        arrange();
}

void DeviceList::arrange()
{
    arrangeQueued = false;
    // New rows are placed when they are shown.
    if (!newRows.isEmpty())
        return;
    arrangeWhenInView = !inView;
    if (!inView) {
        emit countsChanged();
        return;
    }
    const auto natural = shown_->showsAll() && shown_->sortColumn() < 0;
    if (natural && !arranged)
        return;
    arranged = !natural;

    // The cards shown in the filter's order, then the hidden ones.
    QVector<QWidget*> order;
    order.reserve(rowsInOrder.size());
    QVector<bool> visible(rowsInOrder.size(), false);
    for (const auto index : shown_->shownRows()) {
        order.append(rowsInOrder[index]);
        visible[index] = true;
    }
    for (int index = 0; index < rowsInOrder.size(); ++index) {
        if (!visible[index])
            order.append(rowsInOrder[index]);
    }

    // Laid out once for all cards moved, shown or hidden, as when cards are added.
    const auto wasEnabled = column->isEnabled();
    column->setEnabled(false);
    const auto moved = putWidgetsInOrder(column, column->count() - trailingItems() - order.size(), order);
    for (int index = 0; index < rowsInOrder.size(); ++index) {
        if (rowsInOrder[index]->isHidden() == visible[index])
            rowsInOrder[index]->setVisible(visible[index]);
    }
    if (moved) {
        // Tab follows the cards as shown, each card one step.
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
        if (auto* license = column->itemAt(column->count() - 1)->widget())
            QWidget::setTabOrder(order.back(), license);
    }
    if (wasEnabled) {
        column->setEnabled(true);
        column->activate();
    }
    emit countsChanged();
}

void DeviceList::showFullLine()
{
    if (fullLine)
        return;
    fullLine = newColumnNotice(QCoreApplication::translate(
        "QObject", "The list is full with %1 devices; further devices are not listed.").arg(DeviceModel::maxDevices));
    fullLine->setWordWrap(true);
    column->insertWidget(column->count() - 2, fullLine);
}

void DeviceList::setPlanNotice(const QString& text)
{
    if (!planNotice) {
        if (text.isEmpty())
            return;
        planNotice = newColumnNotice(text);
        planNotice->setObjectName("planNotice");
        planNotice->setWordWrap(true);
        planNotice->setTextFormat(Qt::PlainText);
        column->insertWidget(column->count() - 2, planNotice);
    }
    planNotice->setText(text);
    planNotice->setAccessibleName(text);
    planNotice->setVisible(!text.isEmpty());
}

QString DeviceList::planNoticeText() const
{
    return planNotice && !planNotice->isHidden() ? planNotice->text() : QString();
}

int DeviceList::trailingItems() const
{
    // The stretch and the license button, and the lines below the cards.
    return 2 + (fullLine ? 1 : 0) + (planNotice ? 1 : 0);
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
