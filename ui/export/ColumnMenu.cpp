#include "ColumnMenu.h"

#include "CardSelection.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceRecords.h"
#include "DeviceSortFilter.h"
#include "DeviceTable.h"
#include "ListChoice.h"
#include "OpenPlan.h"
#include "Row.h"
#include "SpreadsheetFile.h"
#include "Settings.h"
#include "Utf8Text.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>

namespace {

void copy(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

QAction* addItem(QMenu* menu, const QString& text, const char* name)
{
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

// Several values or rows one to a line, as the table's lines end.
std::string lines(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const auto& text : texts)
        joined += (joined.empty() ? "" : "\r\n") + text;
    return joined;
}

} // namespace

ColumnMenu::ColumnMenu(DeviceList* list, QWidget* column, DeviceTable* table, ListChoice* choice, QScrollArea* window,
                       Settings* settings)
    : QObject(window), list(list), column(column), table(table), choice(choice), window(window), settings(settings)
{
    // Mouse requests reach the column or the table from the widget clicked;
    // keys reach the window from whichever widget has the focus.
    column->installEventFilter(this);
    if (table)
        table->viewport()->installEventFilter(this);
    window->installEventFilter(this);
}

bool ColumnMenu::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == column || (table && watched == table->viewport())) && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // The platform's own request from the keyboard comes with the key,
        // which is handled below: one menu, not two.
        if (request->reason() == QContextMenuEvent::Keyboard)
            return false;
        if (watched == column) {
            const auto index = list->rows().indexOf(Row::containing(column->childAt(request->pos())));
            open(cardsFor(index), request->globalPos());
            return true;
        }
        // A line clicked outside the selection becomes the selection, as in
        // a file manager.
        const auto line = table->indexAt(request->pos());
        if (line.isValid() && !table->selectionModel()->isRowSelected(line.row(), {}))
            table->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        open(line.isValid() ? table->selectedDevices() : QVector<int>(), request->globalPos());
        return true;
    }
    if (watched == window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto menuKey = key->key() == Qt::Key_Menu ||
                             (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        auto* focus = window->focusWidget();
        // An edit field has a menu of its own.
        if (!menuKey || qobject_cast<QLineEdit*>(focus))
            return false;
        if (table && focus == table) {
            const auto line = table->visualRect(table->currentIndex());
            open(table->selectedDevices(), table->viewport()->mapToGlobal(line.isValid() ? line.center() : QPoint()));
            return true;
        }
        auto* anchor = focus && column->isAncestorOf(focus) ? focus : window->viewport();
        const auto index = list->rows().indexOf(Row::containing(focus));
        open(cardsFor(index), anchor->mapToGlobal(QPoint(0, anchor->height() / 2)));
        return true;
    }
    return false;
}

void ColumnMenu::open(const QVector<int>& devices, const QPoint& where)
{
    auto* menu = new QMenu(window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* model = list->model();
    if (!devices.isEmpty()) {
        // What the card's buttons do, for one device.
        auto* row = devices.size() == 1 ? list->rows().value(devices.first()) : nullptr;
        auto* web = addItem(menu, tr("Open web interface"), "openWeb");
        auto* configure = addItem(menu, tr("Change IP configuration..."), "configure");
        if (row) {
            connect(web, &QAction::triggered, row, &Row::openWebPage);
            connect(configure, &QAction::triggered, row, &Row::openConfigDialog);
        }
        web->setEnabled(row);
        configure->setEnabled(row);
        if (plan)
            connect(addItem(menu, tr("Assign addresses..."), "assignAddresses"), &QAction::triggered, this,
                    [this, devices] { emit assignAddresses(devices); });
        menu->addSeparator();

        // One value as it is, to be pasted where it is needed (set-ip, a
        // browser); spreadsheet quoting is for rows and tables.
        const auto records = recordsOf(devices);
        std::vector<std::string> serials;
        std::vector<std::string> ips;
        std::vector<std::string> macs;
        std::vector<std::string> rows;
        for (const auto& record : records) {
            serials.push_back(validUtf8(record.report.serialno));
            ips.push_back(validUtf8(record.report.ip));
            macs.push_back(validUtf8(record.report.mac));
            rows.push_back(deviceRecordRowText(record));
        }
        const auto many = devices.size() > 1;
        connect(addItem(menu, many ? tr("Copy serial numbers") : tr("Copy serial number"), "copySerial"),
                &QAction::triggered, [text = lines(serials)] { copy(text); });
        connect(addItem(menu, many ? tr("Copy IP addresses") : tr("Copy IP address"), "copyIp"), &QAction::triggered,
                [text = lines(ips)] { copy(text); });
        connect(addItem(menu, many ? tr("Copy MAC addresses") : tr("Copy MAC address"), "copyMac"),
                &QAction::triggered, [text = lines(macs)] { copy(text); });
        connect(addItem(menu, many ? tr("Copy rows") : tr("Copy row"), "copyRow"), &QAction::triggered,
                [text = lines(rows)] { copy(text); });
        menu->addSeparator();
    }
    const auto any = model->rowCount() > 0;
    auto* all = addItem(menu, tr("Copy all devices"), "copyAll");
    connect(all, &QAction::triggered, this, &ColumnMenu::copyShown);
    auto* save = addItem(menu, tr("Save as CSV..."), "saveCsv");
    connect(save, &QAction::triggered, this, &ColumnMenu::saveAsCsv);
    all->setEnabled(any);
    save->setEnabled(any);
    menu->addSeparator();
    addSortMenu(menu);
    addViewMenu(menu);
    auto* forget = addItem(menu, tr("Forget silent devices"), "forgetSilent");
    connect(forget, &QAction::triggered, model, &DeviceModel::forgetSilent);
    forget->setEnabled(model->silentCount() > 0);
    menu->addSeparator();
    connect(addItem(menu, tr("Scan other networks..."), "scanOtherNetworks"), &QAction::triggered, this,
            &ColumnMenu::scanOtherNetworks);
    connect(addItem(menu, tr("Networks..."), "chooseNetworks"), &QAction::triggered, this,
            &ColumnMenu::chooseNetworks);
    if (plan) {
        menu->addSeparator();
        connect(addItem(menu, tr("Open address plan..."), "openPlan"), &QAction::triggered, this,
                &ColumnMenu::openAddressPlan);
        auto* close = addItem(menu, tr("Close address plan"), "closePlan");
        close->setEnabled(plan->isOpen());
        connect(close, &QAction::triggered, this, &ColumnMenu::closeAddressPlan);
        auto* apply = addItem(menu, tr("Apply plan..."), "applyPlan");
        apply->setEnabled(plan->usable());
        connect(apply, &QAction::triggered, this, &ColumnMenu::applyAddressPlan);
    }
    menu->addSeparator();
    connect(addItem(menu, tr("About Brenk Discover..."), "about"), &QAction::triggered, this, &ColumnMenu::about);
    menu->popup(where);
}

void ColumnMenu::addSortMenu(QMenu* menu)
{
    auto* sortBy = menu->addMenu(tr("Sort by"));
    sortBy->menuAction()->setObjectName("sortBy");
    auto* columns = new QActionGroup(sortBy);
    auto* model = list->model();
    for (int column = ListChoice::unsorted; column < DeviceModel::ColumnCount; ++column) {
        const auto text = column == ListChoice::unsorted ? tr("First answer")
                                                         : model->headerData(column, Qt::Horizontal).toString();
        auto* item = addItem(sortBy, text, column == ListChoice::unsorted ? "sortNone" : "sortColumn");
        item->setData(column);
        item->setCheckable(true);
        item->setChecked(column == choice->sortColumn());
        columns->addAction(item);
        connect(item, &QAction::triggered, choice,
                [this, column] { choice->setSort(column, choice->sortOrder()); });
    }
    sortBy->addSeparator();
    auto* descending = addItem(sortBy, tr("Descending"), "sortDescending");
    descending->setCheckable(true);
    descending->setChecked(choice->sortOrder() == Qt::DescendingOrder);
    descending->setEnabled(choice->sortColumn() != ListChoice::unsorted);
    connect(descending, &QAction::toggled, choice, [this](bool on) {
        choice->setSort(choice->sortColumn(), on ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

void ColumnMenu::addViewMenu(QMenu* menu)
{
    auto* view = menu->addMenu(tr("View"));
    view->menuAction()->setObjectName("view");
    auto* views = new QActionGroup(view);
    const auto add = [&](const QString& text, const char* name, ListChoice::View which, int key) {
        auto* item = addItem(view, text, name);
        // Shown as a hint; the window's own shortcut does the work.
        item->setShortcut(QKeySequence(Qt::CTRL + key));
        item->setCheckable(true);
        item->setChecked(choice->view() == which);
        views->addAction(item);
        connect(item, &QAction::triggered, choice, [this, which] { choice->setView(which); });
    };
    add(tr("Cards"), "viewCards", ListChoice::View::Cards, Qt::Key_1);
    add(tr("Details"), "viewDetails", ListChoice::View::Details, Qt::Key_2);
}

std::vector<DeviceRecord> ColumnMenu::recordsOf(const QVector<int>& devices) const
{
    std::vector<DeviceRecord> records;
    records.reserve(devices.size());
    for (const auto device : devices)
        records.push_back(list->model()->record(device));
    return records;
}

bool ColumnMenu::chooseRecords(const QString& title, const QString& question, std::vector<DeviceRecord>* records)
{
    auto* shown = list->shown();
    auto* model = list->model();
    const auto showing = shown->rowCount();
    const auto all = model->rowCount();
    if (showing == all) {
        *records = recordsOf(shown->shownRows());
        return true;
    }
    QMessageBox box(QMessageBox::Question, title, question.arg(showing).arg(all), QMessageBox::Cancel, window);
    auto* onlyShown = box.addButton(tr("The %1 shown").arg(showing), QMessageBox::AcceptRole);
    onlyShown->setObjectName("onlyShown");
    auto* every = box.addButton(tr("All %1").arg(all), QMessageBox::AcceptRole);
    every->setObjectName("allDevices");
    box.setDefaultButton(onlyShown);
    box.exec();
    if (box.clickedButton() == onlyShown) {
        *records = recordsOf(shown->shownRows());
        return true;
    }
    if (box.clickedButton() != every)
        return false;
    // Every device, in the order the list is sorted by.
    DeviceSortFilter unfiltered(model);
    unfiltered.sort(shown->sortColumn(), shown->sortOrder());
    *records = recordsOf(unfiltered.shownRows());
    return true;
}

bool ColumnMenu::copyShown()
{
    std::vector<DeviceRecord> records;
    if (!chooseRecords(tr("Copy all devices"), tr("%1 of %2 shown: copy the %1 or all %2?"), &records))
        return false;
    copy(deviceRecordTable(records, RecordFormat::Tsv));
    return true;
}

bool ColumnMenu::saveAsCsv()
{
    std::vector<DeviceRecord> records;
    if (!chooseRecords(tr("Save the device list"), tr("%1 of %2 shown: save the %1 or all %2?"), &records))
        return false;
    const auto folder = settings ? settings->csvFolder() : Settings::defaultCsvFolder();
    const auto name = saveSpreadsheetFile(window, tr("Save the device list"), folder + "/brenk-devices.csv",
                                          [&records](RecordFormat format) { return deviceRecordTable(records, format); });
    if (name.isEmpty())
        return false;
    if (settings)
        settings->setCsvFolder(QFileInfo(name).absolutePath());
    return true;
}

QVector<int> ColumnMenu::cardsFor(int device)
{
    if (device < 0)
        return {};
    if (!cards)
        return {device};
    // A card outside the selection becomes the selection, as a line does.
    if (!cards->isSelected(device))
        cards->selectOnly(device);
    return cards->selectedDevices();
}

void ColumnMenu::setCardSelection(CardSelection* cards)
{
    this->cards = cards;
}

void ColumnMenu::setPlan(const OpenPlan* plan)
{
    this->plan = plan;
}
