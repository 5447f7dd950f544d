#include "WidgetOrder.h"

#include <QBoxLayout>
#include <QHash>
#include <QWidget>

#include <utility>

bool putWidgetsInOrder(QBoxLayout* layout, int first, const QVector<QWidget*>& order)
{
    const auto inPlace = [&](int i) { return layout->itemAt(first + i)->widget() == order[i]; };
    auto begin = 0;
    while (begin < order.size() && inPlace(begin))
        ++begin;
    if (begin == order.size())
        return false;
    auto end = order.size();
    while (inPlace(end - 1))
        --end;

    // Taken from the back, so that no item behind them moves in between.
    QHash<QWidget*, std::pair<QLayoutItem*, int>> taken;
    taken.reserve(end - begin);
    for (auto i = end - 1; i >= begin; --i) {
        const auto stretch = layout->stretch(first + i);
        auto* item = layout->takeAt(first + i);
        taken.insert(item->widget(), {item, stretch});
    }
    for (auto i = begin; i < end; ++i) {
        const auto [item, stretch] = taken.take(order[i]);
        Q_ASSERT(item);
        layout->insertItem(first + i, item);
        layout->setStretch(first + i, stretch);
    }
    return true;
}
