#include "ListChoice.h"

ListChoice::ListChoice(QObject* parent)
    : QObject(parent)
{
}

ListChoice::View ListChoice::view() const
{
    return view_;
}

int ListChoice::sortColumn() const
{
    return sortColumn_;
}

Qt::SortOrder ListChoice::sortOrder() const
{
    return sortOrder_;
}

void ListChoice::setView(View view)
{
    if (view == view_)
        return;
    view_ = view;
    emit viewChanged(view);
}

void ListChoice::setSort(int column, Qt::SortOrder order)
{
    if (column < 0) {
        column = unsorted;
        order = Qt::AscendingOrder;
    }
    if (column == sortColumn_ && order == sortOrder_)
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    emit sortChanged(column, order);
}
