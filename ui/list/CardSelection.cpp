#include "CardSelection.h"

#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "Row.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

CardSelection::CardSelection(DeviceList* list, QObject* parent) : QObject(parent), list(list)
{
    // After the list has made the new cards.
    connect(list->model(), &DeviceModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int device = first; device <= last; ++device) {
            // Clicks on the card's texts reach the card; its buttons take their own.
            auto* row = this->list->rows().value(device);
            if (!row)
                continue;
            row->installEventFilter(this);
            // Keys reach the buttons, which take arrows and Space as their own.
            for (auto* button : {row->findChild<QWidget*>("openweb"), row->findChild<QWidget*>("changeip")})
                button->installEventFilter(this);
        }
    });
}

QByteArray CardSelection::keyOf(int device) const
{
    return list->model()->device(device).key;
}

QVector<int> CardSelection::selectedDevices() const
{
    QVector<int> devices;
    if (selected.isEmpty())
        return devices;
    for (const auto device : list->shown()->shownRows()) {
        if (selected.contains(keyOf(device)))
            devices.append(device);
    }
    return devices;
}

bool CardSelection::isSelected(int device) const
{
    return selected.contains(keyOf(device));
}

void CardSelection::selectOnly(int device)
{
    selected = {keyOf(device)};
    anchor = keyOf(device);
    show();
}

void CardSelection::toggle(int device)
{
    const auto key = keyOf(device);
    if (!selected.remove(key))
        selected.insert(key);
    anchor = key;
    show();
}

void CardSelection::extendTo(int device)
{
    const auto order = list->shown()->shownRows();
    const auto from = order.indexOf(list->model()->rowOf(anchor));
    const auto to = order.indexOf(device);
    if (from < 0 || to < 0) {
        selectOnly(device);
        return;
    }
    selected.clear();
    for (auto at = std::min(from, to); at <= std::max(from, to); ++at)
        selected.insert(keyOf(order[at]));
    show();
}

void CardSelection::clicked(Row* row, Qt::KeyboardModifiers modifiers)
{
    const auto device = list->rows().indexOf(row);
    if (device < 0)
        return;
    if (modifiers & Qt::ShiftModifier)
        extendTo(device);
    else if (modifiers & Qt::ControlModifier)
        toggle(device);
    else
        selectOnly(device);
}

bool CardSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<Row*>(watched)) {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton)
            clicked(static_cast<Row*>(watched), click->modifiers());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* focus = static_cast<QWidget*>(watched);
    auto* row = Row::containing(focus);
    if (!row || !row->isVisible())
        return false;
    const auto device = list->rows().indexOf(row);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::ControlModifier) {
        toggle(device);
        return true;
    }
    if (key->matches(QKeySequence::SelectAll)) {
        for (const auto shown : list->shown()->shownRows())
            selected.insert(keyOf(shown));
        show();
        return true;
    }
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ShiftModifier) {
        const auto order = list->shown()->shownRows();
        const auto next = order.indexOf(device) + (key->key() == Qt::Key_Up ? -1 : 1);
        if (next < 0 || next >= order.size())
            return true;
        if (anchor.isEmpty() || !selected.contains(anchor))
            anchor = keyOf(device);
        extendTo(order[next]);
        // The focus moves along, to the same button of the next card.
        auto* nextRow = list->rows()[order[next]];
        if (auto* same = nextRow->findChild<QWidget*>(focus->objectName()))
            same->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void CardSelection::show()
{
    const auto& rows = list->rows();
    for (int device = 0; device < rows.size(); ++device)
        rows[device]->setSelected(selected.contains(keyOf(device)));
}
