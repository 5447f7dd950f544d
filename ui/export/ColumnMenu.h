#pragma once

#include "DeviceRecords.h"

#include <QObject>

#include <vector>

class DeviceList;
class QMenu;
class QPoint;
class QScrollArea;
class QWidget;
class Row;
class Settings;

// The context menu of the main window's column. On a row it copies the
// device's serial number, IP, MAC or the whole row; anywhere in the window it
// copies all devices as a table or saves them as a CSV file. It opens with
// the right mouse button, the menu key or Shift+F10.
class ColumnMenu : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the window, its Qt parent. With settings, the CSV is
    // first offered in the folder of the last one.
    ColumnMenu(DeviceList* list, QWidget* column, QScrollArea* window, Settings* settings = nullptr);

    // Asks for a file name and writes every device into it; false if the
    // user cancelled or the file could not be written (the user is told).
    bool saveAsCsv();

signals:
    // "Scan other networks..." was chosen.
    void scanOtherNetworks();
    // "Networks..." was chosen.
    void chooseNetworks();
    // "About Brenk Discover..." was chosen.
    void about();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(Row* row, const QPoint& where);
    // Every device of the list, in its order.
    std::vector<DeviceRecord> records() const;

    DeviceList* list;
    QWidget* column;
    QScrollArea* window;
    Settings* settings;
};
