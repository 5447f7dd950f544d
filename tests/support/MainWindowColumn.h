#pragma once

#include "MainWindow.h"
#include "Row.h"

#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

// The items of the main window's column, top to bottom; null for the stretch.
inline std::vector<QWidget*> columnWidgets()
{
    std::vector<QWidget*> widgets;
    for (int i = 0; i < rowLayout->count(); ++i)
        widgets.push_back(rowLayout->itemAt(i)->widget());
    return widgets;
}

// The device rows of the column, top to bottom.
inline std::vector<Row*> columnRows()
{
    std::vector<Row*> rows;
    for (auto* widget : columnWidgets()) {
        if (auto* row = qobject_cast<Row*>(widget))
            rows.push_back(row);
    }
    return rows;
}

// The serial numbers of the cards shown, top to bottom.
inline QStringList shownCardSerials()
{
    QStringList serials;
    for (auto* row : columnRows()) {
        if (row->isVisible())
            serials << row->serialno();
    }
    return serials;
}
