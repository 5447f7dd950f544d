#include "AboutDialog.h"
#include "BrenkVersion.h"
#include "ColumnMenu.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "Settings.h"
#include "Startup.h"
#include "NetworksDialog.h"
#include "TargetsDialog.h"
#include "UiTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A local time, as QDateTime takes a date and a time without a zone. Its offset therefore depends
// on the machine the test runs on, and expected texts have to be built with iso() instead of being
// spelled out.
const QDateTime lastAnswer(QDate(2026, 12, 17), QTime(14, 2, 31));

// How the lists write a local time: with its offset from UTC, also when
// that is zero.
QString iso(const QDateTime& local)
{
    // The offset comes in seconds: 3600 becomes 60 minutes and "+01:00", -12600 becomes -210 and
    // "-03:30". The sign is written apart because QTime wraps at midnight: adding -3600 seconds to
    // 00:00 would give 23:00.
    const auto minutes = local.offsetFromUtc() / 60;
    return local.toString("yyyy-MM-ddTHH:mm:ss") + (minutes < 0 ? "-" : "+") +
           QTime(0, 0).addSecs(std::abs(minutes) * 60).toString("HH:mm");
}

QMenu* openMenu()
{
    // Null when no popup is open, and also when the open popup is something other than a QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Object names instead of texts keep the comparison free of translations. With "-" for a separator
// and " (off)" for a disabled entry, one list checks order, grouping and enabled state together.
// The menu must not be null, so tests check it first where that matters.
QStringList itemsOf(QMenu* menu)
{
    QStringList items;
    for (auto* action : menu->actions())
        items << (action->isSeparator() ? QString("-") : action->objectName() + (action->isEnabled() ? "" : " (off)"));
    return items;
}

void closeMenus()
{
    // Loops because another popup can become the active one when the topmost is closed.
    while (auto* menu = openMenu())
        menu->close();
}

QString choose(QMenu* menu, const char* item)
{
    if (!menu)
        return "(no menu)";
    QApplication::clipboard()->clear();
    // A question asked meanwhile closes the menu, which then goes.
    QPointer<QMenu> open(menu);
    menu->findChild<QAction*>(item)->trigger();
    if (open)
        open->close();
    return QApplication::clipboard()->text();
}

// A right click on `widget` at `pos`, as the platform delivers it.
QMenu* rightClick(QWidget* widget, QPoint pos = QPoint(2, 2))
{
    // With earlier menus gone, whatever openMenu() finds below was opened by this click, or
    // nothing was.
    closeMenus();
    QContextMenuEvent click(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    // The event is handled before sendEvent() returns, so the menu can be looked up at once. A
    // widget that ignores a context menu event passes it to its parent, which is how a click on a
    // label can end in the menu of its row.
    QApplication::sendEvent(widget, &click);
    return openMenu();
}

// Answers the file dialog with a name, or cancels it for an empty name, and
// notes the text of any message box before closing it.
class DialogAnswers
{
public:
    // `button`: the object name of the button to press in a question.
    explicit DialogAnswers(QString name, QString button = {}) : name(std::move(name)), button(std::move(button))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start(10);
    }
    QString warning;
    QString offeredFolder;

private:
    void answer()
    {
        for (auto* dialog : topLevelWindows<QFileDialog>()) {
            if (!dialog->isVisible())
                continue;
            offeredFolder = dialog->directory().absolutePath();
            if (name.isEmpty()) {
                dialog->reject();
                continue;
            }
            // As a user types it.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            static_cast<QDialog*>(dialog)->accept();
        }
        for (auto* box : topLevelWindows<QMessageBox>()) {
            if (!box->isVisible())
                continue;
            warning = box->text();
            if (auto* choice = box->findChild<QAbstractButton*>(button))
                choice->click();
            else
                box->accept();
        }
    }

    QString name;
    QString button;
    QTimer timer;
};

// What the menu offers on a device, and anywhere in the list.
const QStringList listItems{"copyAll", "saveCsv", "-", "sortBy", "view", "forgetSilent (off)", "-", "scanOtherNetworks",
                            "chooseNetworks", "-", "openPlan", "closePlan (off)", "applyPlan (off)", "-", "about"};
const QStringList deviceItems = QStringList{"openWeb", "configure", "assignAddresses", "-", "copySerial",
                                            "copyIp", "copyMac", "copyRow", "-"} + listItems;

// Column names as the clipboard table has them, separated by tabs. The CSV tests spell them out
// with their own separator.
const QString header = "devicetype\tserialno\tmac\tip\tdhcp\taddress\tnetmask\tanswering\tlastanswer\tthrough";

} // namespace

class ColumnMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowMenuCopiesOneValueOrTheWholeRow_data();
    void rowMenuCopiesOneValueOrTheWholeRow();
    void copyAllGivesEveryDeviceAsATable();
    void saveAsCsvWritesTheListOrSaysWhyNot();
    void savedCsvSplitsAsTheRegionalSettingsDo();
    void csvIsOfferedInTheFolderOfTheLastOne();
    void emptyPartOfTheWindowOffersTheListOnly();
    void menuKeyAndShiftF10OpenTheMenuOfTheFocusedRow();

private:
    // The task the window is attached to, so it has to outlive `window`.
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;

    // Each report at `lastAnswer`, in the list's order.
    Row* show(const BrenkDiscoverReportV0& report)
    {
        handleReport(report);
        QCoreApplication::processEvents();
        Row* row = nullptr;
        for (auto* candidate : columnRows()) {
            if (candidate->report().serialno == report.serialno)
                row = candidate;
        }
        return row;
    }
    ColumnMenu* menu() const { return window->findChild<ColumnMenu*>(); }
};

void ColumnMenuTest::init()
{
    scripted = std::make_unique<ScriptedTask>();
    attachTask(scripted->task);
    window = showActiveMainWindow();
    deviceList->model()->setClock([] { return lastAnswer; });
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void ColumnMenuTest::cleanup()
{
    // Menus go first because they belong to the window, and the window goes before the task it
    // works with.
    closeMenus();
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
}

void ColumnMenuTest::rowMenuCopiesOneValueOrTheWholeRow_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QByteArray>("ip");
    // What "Copy serial number", "Copy MAC address" and "Copy IP address" give.
    QTest::addColumn<QStringList>("values");
    // The same three as cells of "Copy row".
    QTest::addColumn<QStringList>("cells");

    const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
    QTest::newRow("plain") << QByteArray("0815") << QByteArray("02:00:00:00:00:01") << QByteArray("10.77.1.2")
                           << QStringList{"0815", "02:00:00:00:00:01", "10.77.1.2"}
                           << QStringList{"0815", "02:00:00:00:00:01", "10.77.1.2"};
    // A cell starting with '=', '-' or '@' gets an apostrophe in front, so a spreadsheet takes it
    // as text. The first one also contains quotes: these are doubled and the whole cell,
    // apostrophe included, is put in quotes. The second needs no quotes and becomes '-2+3 with the
    // apostrophe alone.
    QTest::newRow("formulas") << QByteArray("=HYPERLINK(\"http://x\")") << QByteArray("-2+3") << QByteArray("@SUM(A1)")
                              << QStringList{"=HYPERLINK(\"http://x\")", "-2+3", "@SUM(A1)"}
                              << QStringList{"\"'=HYPERLINK(\"\"http://x\"\")\"", "'-2+3", "'@SUM(A1)"};
    // A leading tab or carriage return counts as the start of a formula too. The apostrophe goes
    // before it, and the control character then requires quotes around the cell.
    QTest::newRow("plus and a formula behind a tab") << QByteArray("+1") << QByteArray("\t=1+1") << QByteArray("\r=1")
                                                     << QStringList{"+1", "\t=1+1", "\r=1"}
                                                     << QStringList{"'+1", "\"'\t=1+1\"", "\"'\r=1\""};
    // Inside a cell these characters would end it or its line, so quotes are needed, but no
    // apostrophe: the cell starts with a letter.
    QTest::newRow("line breaks and tabs inside") << QByteArray("a\nb") << QByteArray("a\tb") << QByteArray("a\r\nb")
                                                 << QStringList{"a\nb", "a\tb", "a\r\nb"}
                                                 << QStringList{"\"a\nb\"", "\"a\tb\"", "\"a\r\nb\""};
    // Only the start of the cell decides about the apostrophe. Here that is 'x', so the '=' on the
    // second line gets the quotes alone.
    QTest::newRow("a formula after a line break") << QByteArray("x\n=1+1") << QByteArray("m") << QByteArray("i")
                                                  << QStringList{"x\n=1+1", "m", "i"}
                                                  << QStringList{"\"x\n=1+1\"", "m", "i"};
    // The row is separated by tabs, so a comma needs no quotes here, unlike in the CSV file.
    // Single quotes are left as they are, even at the start.
    QTest::newRow("quotes and commas") << QByteArray("say \"hi\"") << QByteArray("a,b") << QByteArray("'q'")
                                       << QStringList{"say \"hi\"", "a,b", "'q'"}
                                       << QStringList{"\"say \"\"hi\"\"\"", "a,b", "'q'"};
    // One replacement character for the lone byte, one for the sequence cut short after two of
    // three bytes, and three for the encoded surrogate, whose bytes are replaced one by one.
    const QStringList replaced{text("S\xef\xbf\xbd"), text("A\xef\xbf\xbd"),
                               text("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")};
    QTest::newRow("invalid UTF-8") << QByteArray("S\xff") << QByteArray("A\xe2\x82") << QByteArray("\xed\xa0\x80")
                                   << replaced << replaced;
    const QStringList german{text("Ger\xc3\xa4t"), text("\xe2\x82\xac"), ""};
    QTest::newRow("valid UTF-8 stays") << QByteArray("Ger\xc3\xa4t") << QByteArray("\xe2\x82\xac") << QByteArray("")
                                       << german << german;
}

// A single value goes to the clipboard as it is, to be pasted into set-ip or
// a browser (only made valid UTF-8, as all clipboard text is). The row is
// clipboard text a spreadsheet may receive: one cell each, never a formula.
void ColumnMenuTest::rowMenuCopiesOneValueOrTheWholeRow()
{
    QFETCH(QByteArray, serial);
    QFETCH(QByteArray, mac);
    QFETCH(QByteArray, ip);
    QFETCH(QStringList, values);
    QFETCH(QStringList, cells);

    auto report = makeReport("Brenk PLC", serial.toStdString(), ip.toStdString());
    report.mac = mac.toStdString();
    auto* row = show(report);
    show(makeReport("Other", "other", "10.77.9.9"));

    for (const char* item : {"devicetype", "serialno", "ip"}) {
        auto* menu = rightClick(row->findChild<QLabel*>(item));
        QVERIFY(menu);
        QCOMPARE(itemsOf(menu), deviceItems);
    }
    auto* menu = rightClick(row->findChild<QPushButton*>("openweb"));
    QCOMPARE(choose(menu, "copySerial"), values[0]);
    QCOMPARE(choose(rightClick(row), "copyMac"), values[1]);
    QCOMPARE(choose(rightClick(row), "copyIp"), values[2]);
    const auto rowText = choose(rightClick(row), "copyRow");
    QCOMPARE(rowText, QStringList({"Brenk PLC", cells[0], cells[1], cells[2], "no", "192.168.0.10", "255.255.255.0",
                                   "yes", iso(lastAnswer), ""})
                          .join('\t'));
}

void ColumnMenuTest::copyAllGivesEveryDeviceAsATable()
{
    show(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    auto silent = makeReport("Relay, \"8\"", "B-2", "10.77.1.3");
    silent.dhcpenable = 1;
    auto* silentRow = show(silent);
    show(makeReport("IO Gateway", "C-3", "10.77.1.4"));
    // Its time is up now.
    deviceList->model()->findChildren<QTimer*>().at(1)->start(0);
    QTRY_VERIFY(!silentRow->answering());

    const auto time = iso(lastAnswer);
    const QString a = "Brenk PLC\tA-1\t00:11:22:33:44:55\t10.77.1.2\tno\t192.168.0.10\t255.255.255.0\tyes\t" + time + "\t";
    const QString b = "\"Relay, \"\"8\"\"\"\tB-2\t00:11:22:33:44:55\t10.77.1.3\tyes\t192.168.0.10\t255.255.255.0\tno\t" +
                      time + "\t";
    const QString c = "IO Gateway\tC-3\t00:11:22:33:44:55\t10.77.1.4\tno\t192.168.0.10\t255.255.255.0\tyes\t" + time + "\t";
    QCOMPARE(choose(rightClick(columnRows().at(2)), "copyAll").split("\r\n"), (QStringList{header, a, b, c, ""}));

    // In the order shown.
    listChoiceOf(window.get())->setSort(DeviceModel::SerialColumn, Qt::DescendingOrder);
    QCOMPARE(choose(rightClick(columnRows().at(2)), "copyAll").split("\r\n"), (QStringList{header, c, b, a, ""}));

    // With devices hidden by the filter, the user picks those shown or all.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(window->findChild<QLineEdit*>("filter"), "-");
    window->findChild<QComboBox*>("stateFilter")->setCurrentIndex(1);
    {
        DialogAnswers answers({}, "onlyShown");
        QCOMPARE(choose(rightClick(columnRows().at(2)), "copyAll").split("\r\n"), (QStringList{header, c, a, ""}));
        QCOMPARE(answers.warning, QString("2 of 3 shown: copy the 2 or all 3?"));
    }
    {
        DialogAnswers answers({}, "allDevices");
        QCOMPARE(choose(rightClick(columnRows().at(2)), "copyAll").split("\r\n"), (QStringList{header, c, b, a, ""}));
    }
    {
        DialogAnswers answers({}, "no such button: cancelled");
        QCOMPARE(choose(rightClick(columnRows().at(2)), "copyAll"), QString());
    }
}

void ColumnMenuTest::saveAsCsvWritesTheListOrSaysWhyNot()
{
    auto hostile = makeReport("Relay, rev B", "=1+1", "10.77.1.3");
    hostile.mac = std::string("\xff", 1);
    show(hostile);
    show(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    QTemporaryDir dir;

    // The name as typed gets the CSV suffix.
    std::unique_ptr<DialogAnswers> answers(new DialogAnswers(dir.filePath("plant")));
    rightClick(columnRows().at(0))->findChild<QAction*>("saveCsv")->trigger();
    QFile file(dir.filePath("plant.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto time = iso(lastAnswer).toUtf8();
    QCOMPARE(file.readAll(),
             "\xef\xbb\xbf"
             "devicetype,serialno,mac,ip,dhcp,address,netmask,answering,lastanswer,through\r\n"
             "\"Relay, rev B\",'=1+1,\xef\xbf\xbd,10.77.1.3,no,192.168.0.10,255.255.255.0,yes," + time + ",\r\n"
             "Brenk PLC,A-1,00:11:22:33:44:55,10.77.1.2,no,192.168.0.10,255.255.255.0,yes," + time + ",\r\n");
    file.close();

    // The filter hides one: the user saves the one shown.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(window->findChild<QLineEdit*>("filter"), "PLC");
    answers.reset(new DialogAnswers(dir.filePath("shown.csv"), "onlyShown"));
    QVERIFY(menu()->saveAsCsv());
    QCOMPARE(answers->warning, QString("1 of 2 shown: save the 1 or all 2?"));
    QFile shown(dir.filePath("shown.csv"));
    QVERIFY(shown.open(QIODevice::ReadOnly));
    QCOMPARE(shown.readAll(),
             "\xef\xbb\xbf"
             "devicetype,serialno,mac,ip,dhcp,address,netmask,answering,lastanswer,through\r\n"
             "Brenk PLC,A-1,00:11:22:33:44:55,10.77.1.2,no,192.168.0.10,255.255.255.0,yes," + time + ",\r\n");
    shown.remove();
    QTest::keyClick(window->findChild<QLineEdit*>("filter"), Qt::Key_Escape);

    // Cancelled: nothing written.
    answers.reset(new DialogAnswers(QString()));
    auto* menu = this->menu();
    QVERIFY(!menu->saveAsCsv());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plant.csv"});

    // A place that cannot be written, not even by root: the user is told, no
    // file appears.
    const QString nowhere = "/proc/plant.csv";
    answers.reset(new DialogAnswers(nowhere));
    QVERIFY(!menu->saveAsCsv());
    QVERIFY2(answers->warning.startsWith("The list could not be saved to " + QDir::toNativeSeparators(nowhere) + ": "),
             qPrintable(answers->warning));
    QVERIFY(!QFile::exists(nowhere));
}

// The next save starts where the last one that worked went; a failed one
// changes nothing.
void ColumnMenuTest::csvIsOfferedInTheFolderOfTheLastOne()
{
    show(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("plant"));
    const auto plant = dir.filePath("plant");
    Settings settings(std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat));
    auto* menu = new ColumnMenu(deviceList, window->widget(), window->findChild<DeviceTable*>(),
                                listChoiceOf(window.get()), window.get(), &settings);

    auto answers = std::make_unique<DialogAnswers>(plant + "/first.csv");
    QVERIFY(menu->saveAsCsv());
    QVERIFY(answers->offeredFolder != plant);
    answers = std::make_unique<DialogAnswers>("/proc/plant.csv");
    QVERIFY(!menu->saveAsCsv());
    QCOMPARE(answers->offeredFolder, plant);
    answers = std::make_unique<DialogAnswers>(QString());
    QVERIFY(!menu->saveAsCsv());
    QCOMPARE(answers->offeredFolder, plant);
    QCOMPARE(Settings(std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat)).csvFolder(),
             plant);
}

// Excel and LibreOffice split a CSV they open on the list separator of the
// user's settings: ';' with German ones. ctest runs this once with English
// and once with German settings.
void ColumnMenuTest::savedCsvSplitsAsTheRegionalSettingsDo()
{
    show(makeReport("Ger\xc3\xa4t; 2", "0815", "10.77.1.2"));
    QTemporaryDir dir;
    DialogAnswers answers(dir.filePath("plant.csv"));
    QVERIFY(menu()->saveAsCsv());
    QFile file(dir.filePath("plant.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto lines = file.readAll().split('\n');
    const auto german = qgetenv("LC_ALL").startsWith("de_");
    const QByteArray separator = german ? ";" : ",";
    QCOMPARE(lines.value(0),
             "\xef\xbb\xbf" + QByteArray("devicetype,serialno,mac,ip,dhcp,address,netmask,answering,lastanswer,through\r")
                                   .replace(",", separator));
    QVERIFY2(lines.value(1).startsWith(german ? "\"Ger\xc3\xa4t; 2\";0815;" : "Ger\xc3\xa4t; 2,0815,"),
             lines.value(1).constData());
}

void ColumnMenuTest::emptyPartOfTheWindowOffersTheListOnly()
{
    auto* column = window->widget();
    auto* menu = rightClick(column, QPoint(10, column->height() - 60));
    QVERIFY(menu);
    QCOMPARE(itemsOf(menu), QStringList({"copyAll (off)", "saveCsv (off)"}) + listItems.mid(2));

    show(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    menu = rightClick(column, QPoint(10, column->height() - 60));
    QCOMPARE(itemsOf(menu), listItems);
    QVERIFY(choose(menu, "copyAll").startsWith(header + "\r\nBrenk PLC\tA-1\t"));

    // The targets of the task, in a dialog of the window's.
    choose(rightClick(column, QPoint(10, column->height() - 60)), "scanOtherNetworks");
    QTRY_VERIFY(window->findChild<TargetsDialog*>() && window->findChild<TargetsDialog*>()->isVisible());
    window->findChild<TargetsDialog*>()->findChild<QLineEdit*>("targetInput")->setText("10.50.0.7");
    QTest::keyClick(window->findChild<TargetsDialog*>()->findChild<QLineEdit*>("targetInput"), Qt::Key_Return);
    QCOMPARE(scripted->task.targets().size(), size_t{1});
    window->findChild<TargetsDialog*>()->close();
    choose(rightClick(column, QPoint(10, column->height() - 60)), "chooseNetworks");
    QTRY_VERIFY(window->findChild<NetworksDialog*>() && window->findChild<NetworksDialog*>()->isVisible());
    window->findChild<NetworksDialog*>()->close();

    // The license button is part of the list's window, not of a row.
    menu = rightClick(qobject_cast<QWidget*>(columnWidgets().back()));
    QCOMPARE(itemsOf(menu), listItems);

    // The version that the build was given, the Qt it runs on, the notice.
    choose(menu, "about");
    QTRY_VERIFY(window->findChild<AboutDialog*>() && window->findChild<AboutDialog*>()->isVisible());
    auto* about = window->findChild<AboutDialog*>();
    QCOMPARE(about->findChild<QLabel*>("version")->text(), QString("Brenk Discover " BRENK_VERSION));
    QVERIFY(about->findChild<QLabel*>("qtVersion")->text().startsWith(QString("Qt ") + qVersion()));
    QCOMPARE(about->findChild<QPlainTextEdit*>("licenseNotice")->toPlainText(), licenseNoticeText());
    QVERIFY(licenseNoticeText().contains("GNU LESSER GENERAL PUBLIC LICENSE"));
    about->close();
}

void ColumnMenuTest::menuKeyAndShiftF10OpenTheMenuOfTheFocusedRow()
{
    show(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    auto* second = show(makeReport("Brenk PLC", "B-2", "10.77.1.3"));

    auto* gear = second->findChild<QPushButton*>("changeip");
    gear->setFocus();
    QTest::keyClick(gear, Qt::Key_Menu);
    QCOMPARE(choose(openMenu(), "copySerial"), QString("B-2"));
    auto* web = second->findChild<QPushButton*>("openweb");
    web->setFocus();
    QTest::keyClick(web, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(choose(openMenu(), "copyIp"), QString("10.77.1.3"));

    // F10 alone is no menu key.
    QTest::keyClick(web, Qt::Key_F10);
    QVERIFY(!openMenu());

    // The platform's keyboard request that comes with the key opens no second menu.
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(2, 2));
    QApplication::sendEvent(web, &fromKey);
    QVERIFY(!openMenu());

    auto* license = qobject_cast<QWidget*>(columnWidgets().back());
    license->setFocus();
    QTest::keyClick(license, Qt::Key_Menu);
    QCOMPARE(itemsOf(openMenu()), listItems);
    closeMenus();

    // The filter field keeps the edit menu of its own.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(window->findChild<QLineEdit*>("filter")->isVisible());
    QTest::keyClick(window->findChild<QLineEdit*>("filter"), Qt::Key_Menu);
    QVERIFY(!openMenu() || itemsOf(openMenu()) != listItems);
}

QTEST_MAIN(ColumnMenuTest)
#include "ColumnMenuTest.moc"
