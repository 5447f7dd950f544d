#pragma once

#include <QObject>

// How the user chose to see the list: as cards or as a table of details,
// and by which column it is sorted (none: the order of first answer). Held
// in this one place for both views and their menus, so that it can be
// stored and given back whole.
class ListChoice : public QObject
{
    Q_OBJECT

public:
    enum class View { Cards, Details };
    // No column: the order of first answer.
    static constexpr int unsorted = -1;

    explicit ListChoice(QObject* parent = nullptr);

    View view() const;
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    void setView(View view);
    void setSort(int column, Qt::SortOrder order);

signals:
    void viewChanged(View view);
    void sortChanged(int column, Qt::SortOrder order);

private:
    View view_ = View::Cards;
    int sortColumn_ = unsorted;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
