#pragma once

#include "DeviceRecords.h"

#include <QObject>
#include <QVector>

#include <vector>

class CardSelection;
class DeviceList;
class DeviceTable;
class ListChoice;
class OpenPlan;
class QMenu;
class QPoint;
class QScrollArea;
class QWidget;
class Settings;

// The context menu of the list, for both of its views. On devices (a card,
// or the lines selected in the details view) it opens the web interface or
// the IP configuration dialog, assigns addresses to them and copies serial
// numbers, IPs, MACs or whole rows; anywhere it copies the devices shown as a table or saves them as a
// CSV file, in the order shown, sorts, switches the view and forgets the
// silent devices. It opens with the right mouse button, the menu key or
// Shift+F10.
class ColumnMenu : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the window, its Qt parent. With settings, the CSV is
    // first offered in the folder of the last one.
    ColumnMenu(DeviceList* list, QWidget* column, DeviceTable* table, ListChoice* choice, QScrollArea* window,
               Settings* settings = nullptr);

    // Asks for a file name and writes the devices shown into it, or every
    // device if the user asks so when the filter hides some; false if the
    // user cancelled or the file could not be written (the user is told).
    bool saveAsCsv();
    // The devices shown as a table on the clipboard, asking as saveAsCsv
    // does; false if cancelled.
    bool copyShown();
    // With a plan, the menu opens, closes and applies address plans, and
    // assigns addresses to the devices selected.
    void setPlan(const OpenPlan* plan);
    // With a selection of cards, the menu on a card is about the cards selected.
    void setCardSelection(CardSelection* cards);

signals:
    // "Scan other networks..." was chosen.
    void scanOtherNetworks();
    // "Networks..." was chosen.
    void chooseNetworks();
    // "Open address plan..." and "Close address plan" were chosen.
    void openAddressPlan();
    void closeAddressPlan();
    // "Apply plan..." was chosen.
    void applyAddressPlan();
    // "Assign addresses..." was chosen for these rows of the store, in the
    // order shown.
    void assignAddresses(const QVector<int>& devices);
    // "About Brenk Discover..." was chosen.
    void about();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `devices`: the store's rows the menu is about, in the order shown.
    void open(const QVector<int>& devices, const QPoint& where);
    void addSortMenu(QMenu* menu);
    void addViewMenu(QMenu* menu);
    // The devices shown in their order, or all of them in that order when
    // the filter hides some and the user wants all; false if cancelled.
    // `question` has %1 for the devices shown and %2 for all.
    bool chooseRecords(const QString& title, const QString& question, std::vector<DeviceRecord>* records);
    std::vector<DeviceRecord> recordsOf(const QVector<int>& devices) const;
    // The cards the menu on the store's row `device` is about; none for -1.
    QVector<int> cardsFor(int device);

    DeviceList* list;
    QWidget* column;
    DeviceTable* table;
    ListChoice* choice;
    QScrollArea* window;
    const OpenPlan* plan = nullptr;
    CardSelection* cards = nullptr;
    Settings* settings;
};
