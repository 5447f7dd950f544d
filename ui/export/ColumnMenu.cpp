#include "ColumnMenu.h"

#include "DeviceList.h"
#include "DeviceRecords.h"
#include "Row.h"
#include "Settings.h"
#include "Utf8Text.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollArea>

namespace {

Row* rowOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* row = qobject_cast<Row*>(widget))
            return row;
    }
    return nullptr;
}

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

} // namespace

ColumnMenu::ColumnMenu(DeviceList* list, QWidget* column, QScrollArea* window, Settings* settings)
    : QObject(window), list(list), column(column), window(window), settings(settings)
{
    // Mouse requests reach the column from the widget clicked; keys reach the
    // window from whichever widget has the focus.
    column->installEventFilter(this);
    window->installEventFilter(this);
}

bool ColumnMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == column && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // The platform's own request from the keyboard comes with the key,
        // which is handled below: one menu, not two.
        if (request->reason() == QContextMenuEvent::Keyboard)
            return false;
        open(rowOf(column->childAt(request->pos())), request->globalPos());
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
        auto* anchor = focus && column->isAncestorOf(focus) ? focus : window->viewport();
        open(rowOf(focus), anchor->mapToGlobal(QPoint(0, anchor->height() / 2)));
        return true;
    }
    return false;
}

void ColumnMenu::open(Row* row, const QPoint& where)
{
    auto* menu = new QMenu(window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (row) {
        const auto record = row->record();
        const auto& report = record.report;
        // One value as it is, to be pasted where it is needed (set-ip, a
        // browser); spreadsheet quoting is for rows and tables.
        connect(addItem(menu, tr("Copy serial number"), "copySerial"), &QAction::triggered,
                [text = validUtf8(report.serialno)] { copy(text); });
        connect(addItem(menu, tr("Copy IP address"), "copyIp"), &QAction::triggered,
                [text = validUtf8(report.ip)] { copy(text); });
        connect(addItem(menu, tr("Copy MAC address"), "copyMac"), &QAction::triggered,
                [text = validUtf8(report.mac)] { copy(text); });
        connect(addItem(menu, tr("Copy row"), "copyRow"), &QAction::triggered,
                [text = deviceRecordRowText(record)] { copy(text); });
        menu->addSeparator();
    }
    auto* all = addItem(menu, tr("Copy all devices"), "copyAll");
    connect(all, &QAction::triggered, this, [this] { copy(deviceRecordTable(records(), RecordFormat::Tsv)); });
    auto* save = addItem(menu, tr("Save as CSV..."), "saveCsv");
    connect(save, &QAction::triggered, this, &ColumnMenu::saveAsCsv);
    menu->addSeparator();
    connect(addItem(menu, tr("Scan other networks..."), "scanOtherNetworks"), &QAction::triggered, this,
            &ColumnMenu::scanOtherNetworks);
    connect(addItem(menu, tr("Networks..."), "chooseNetworks"), &QAction::triggered, this,
            &ColumnMenu::chooseNetworks);
    menu->addSeparator();
    connect(addItem(menu, tr("About Brenk Discover..."), "about"), &QAction::triggered, this, &ColumnMenu::about);
    all->setEnabled(!list->rows().isEmpty());
    save->setEnabled(!list->rows().isEmpty());
    menu->popup(where);
}

std::vector<DeviceRecord> ColumnMenu::records() const
{
    std::vector<DeviceRecord> result;
    for (const auto* row : list->rows())
        result.push_back(row->record());
    return result;
}

bool ColumnMenu::saveAsCsv()
{
    const auto folder = settings ? settings->csvFolder() : Settings::defaultCsvFolder();
    QFileDialog dialog(window, tr("Save the device list"), folder + "/brenk-devices.csv", tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const auto name = dialog.selectedFiles().first();

    // Split into columns by the spreadsheet of this user's regional settings.
    const auto format = spreadsheetCsvFormat(QLocale::system().decimalPoint().toLatin1());
    const auto table = deviceRecordTable(records(), format);
    // Written whole or not at all: an old list is not left half replaced.
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(table.data(), static_cast<qint64>(table.size())) == static_cast<qint64>(table.size()) &&
        file.commit()) {
        if (settings)
            settings->setCsvFolder(QFileInfo(name).absolutePath());
        return true;
    }
    QMessageBox::warning(window, tr("Save the device list"),
                         tr("The list could not be saved to %1: %2").arg(QDir::toNativeSeparators(name),
                                                                         file.errorString()));
    return false;
}
