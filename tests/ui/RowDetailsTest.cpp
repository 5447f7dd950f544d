#include "DeviceList.h"
#include "DeviceModel.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "RowText.h"
#include "Startup.h"
#include "StoredRow.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

// The time a test's rows read, moved on by the test.
struct FakeClock
{
    // The tests count from here: 149 s later it is 14:02:31, the time most expected texts name.
    QDateTime now{QDate(2026, 12, 17), QTime(14, 0, 2)};
    std::function<QDateTime()> function()
    {
        // The function reads this very object at each call, so the clock must outlive the row that
        // holds it. Declaring the clock before the row ensures that.
        return [this] { return now; };
    }
};

QString accessible(QWidget* widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

} // namespace

// Qt Test runs the private slots in the order declared and calls stateInWords() once for each row
// that stateInWords_data() adds.
class RowDetailsTest : public QObject
{
    Q_OBJECT

private slots:
    void stateInWords_data();
    void stateInWords();
    void tooltipOfTypeAndSerialGivesDetails();
    void tooltipShowsDeviceStringsAsText();
    void screenReadersHearStateAndWhatButtonsDo();
    void silenceIsToldAnewAtEveryScan();
    void enterAndSpacePressTheButtons();
};

void RowDetailsTest::stateInWords_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("answering");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("reportsMayHaveBeenLost");

    const QDate day(2026, 12, 17);
    const QDateTime last(day, QTime(14, 2, 31));
    QTest::newRow("answering") << "en_US" << true << last << last.addSecs(1) << "Answering" << false;
    QTest::newRow("just silent") << "en_US" << false << last << last.addSecs(2)
                                 << "No answer since 14:02:31 (2 s)" << false;
    QTest::newRow("seconds") << "en_US" << false << last << last.addSecs(59)
                             << "No answer since 14:02:31 (59 s)" << false;
    QTest::newRow("minutes") << "en_US" << false << last << last.addSecs(200)
                             << "No answer since 14:02:31 (3 min)" << false;
    QTest::newRow("just under an hour") << "en_US" << false << last << last.addSecs(3599)
                                        << "No answer since 14:02:31 (59 min)" << false;
    QTest::newRow("hours") << "en_US" << false << last << last.addSecs(2 * 3600 + 5 * 60)
                           << "No answer since 14:02:31 (2 h 5 min)" << false;
    QTest::newRow("since yesterday") << "en_US" << false << last << QDateTime(day.addDays(1), QTime(9, 0))
                                     << "No answer since 2026-12-17 14:02:31 (18 h 57 min)" << false;
    QTest::newRow("clock set back") << "en_US" << false << last << last.addSecs(-30)
                                    << "No answer since 14:02:31 (0 s)" << false;
    QTest::newRow("German, answering") << "de_DE" << true << last << last << "Antwortet" << false;
    QTest::newRow("German, silent") << "de_DE" << false << last << last.addSecs(200)
                                    << "Keine Antwort seit 14:02:31 (3 min)" << false;
    QTest::newRow("reports may have been lost") << "en_US" << false << last << last.addSecs(5)
                                                << "No answer since 14:02:31 (5 s), reports may have been lost" << true;
    QTest::newRow("German, reports may have been lost")
        << "de_DE" << false << last << last.addSecs(5)
        << QString::fromUtf8("Keine Antwort seit 14:02:31 (5 s), Meldungen k\xc3\xb6nnen verloren gegangen sein")
        << true;
    QTest::newRow("answering, whatever was lost") << "en_US" << true << last << last.addSecs(1) << "Answering" << true;
}

void RowDetailsTest::stateInWords()
{
    QFETCH(QString, locale);
    QFETCH(bool, answering);
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, now);
    QFETCH(QString, state);
    QFETCH(bool, reportsMayHaveBeenLost);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    QCOMPARE(RowText::state(answering, last, now, reportsMayHaveBeenLost), state);
    QCoreApplication::removeTranslator(&translator);
}

// The device's details on its type and serial number, with when it first and
// last answered and, once silent, since when; the row's texts stay as they were.
void RowDetailsTest::tooltipOfTypeAndSerialGivesDetails()
{
    FakeClock clock;
    StoredRow stored;
    stored.model.setClock(clock.function());
    auto& row = stored.row;
    row.show();
    auto* type = row.findChild<QLabel*>("devicetype");
    auto* serial = row.findChild<QLabel*>("serialno");
    QCOMPARE(shownToolTip(type), QString());

    auto report = makeReport("Brenk PLC 5403", "0815", "10.77.1.2");
    report.dhcpenable = 1;
    stored.report(report);
    clock.now = clock.now.addSecs(149);
    stored.report(report);
    const QString details = "MAC: 00:11:22:33:44:55\n"
                            "DHCP: on\n"
                            "Stored address: 192.168.0.10\n"
                            "Netmask: 255.255.255.0\n"
                            "First answer: 2026-12-17 14:00:02\n"
                            "Last answer: 2026-12-17 14:02:31";
    for (auto* label : {type, serial})
        QCOMPARE(shownToolTip(label), "Answering\n" + details);

    const QStringList texts{type->text(), serial->text(), row.findChild<QLabel*>("ip")->text()};
    QVERIFY(stored.fallSilent());
    clock.now = clock.now.addSecs(180);
    for (auto* label : {type, serial})
        QCOMPARE(shownToolTip(label), "No answer since 14:02:31 (3 min)\n" + details);
    QCOMPARE((QStringList{type->text(), serial->text(), row.findChild<QLabel*>("ip")->text()}), texts);
    QCOMPARE(type->toolTip(), QString());
    QCOMPARE(serial->toolTip(), QString());

    // The IP keeps its own tooltip.
    QCOMPARE(shownToolTip(row.findChild<QLabel*>("ip")), QString());
}

void RowDetailsTest::tooltipShowsDeviceStringsAsText()
{
    StoredRow stored;
    auto& row = stored.row;
    row.show();
    auto report = makeReport("<b>BDS</b>", "<img src=x>", "10.77.1.2");
    report.mac = "a&amp;b<br>c";
    report.ipaddr = std::string("10.0.0.\xff", 8);
    stored.report(report);
    const auto shown = shownToolTip(row.findChild<QLabel*>("devicetype")).split('\n');
    QCOMPARE(shown.at(1), QString("MAC: a&amp;b<br>c"));
    QCOMPARE(shown.at(3), QString::fromUtf8("Stored address: 10.0.0.\xef\xbf\xbd"));
}

// Names say what a button does and for which device; the row and its type
// tell its state, as the colour does.
void RowDetailsTest::screenReadersHearStateAndWhatButtonsDo()
{
    FakeClock clock;
    StoredRow stored;
    stored.model.setClock(clock.function());
    auto& row = stored.row;
    row.show();
    stored.report(makeReport("Brenk PLC 5403", "0815", "10.77.1.2"));
    auto* type = row.findChild<QLabel*>("devicetype");
    auto* gear = row.findChild<QPushButton*>("changeip");
    auto* web = row.findChild<QPushButton*>("openweb");

    QCOMPARE(accessible(&row, QAccessible::Name), QString("Brenk PLC 5403, serial 0815"));
    QCOMPARE(accessible(gear, QAccessible::Name),
             QString("Change the IP configuration of Brenk PLC 5403, serial 0815"));
    QCOMPARE(accessible(web, QAccessible::Name),
             QString("Open the web interface of Brenk PLC 5403, serial 0815 at http://10.77.1.2"));
    QCOMPARE(accessible(type, QAccessible::Name), QString("Brenk PLC 5403"));
    for (QWidget* widget : {static_cast<QWidget*>(&row), static_cast<QWidget*>(type)})
        QCOMPARE(accessible(widget, QAccessible::Description), QString("Answering"));

    clock.now = QDateTime(QDate(2026, 12, 17), QTime(14, 2, 31));
    stored.report(makeReport("Brenk PLC 5403", "0815", "10.77.1.9"));
    QCOMPARE(accessible(web, QAccessible::Name),
             QString("Open the web interface of Brenk PLC 5403, serial 0815 at http://10.77.1.9"));
    clock.now = clock.now.addSecs(2);
    QVERIFY(stored.fallSilent());
    for (QWidget* widget : {static_cast<QWidget*>(&row), static_cast<QWidget*>(type)})
        QCOMPARE(accessible(widget, QAccessible::Description), QString("No answer since 14:02:31 (2 s)"));

    stored.report(makeReport("Brenk PLC 5403", "0815", "10.77.1.9"));
    QCOMPARE(accessible(&row, QAccessible::Description), QString("Answering"));

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale("de_DE"));
    Row german(nullptr);
    updateRow(&german, makeReport("Brenk PLC 5403", "0815", "10.77.1.2"));
    QCOMPARE(accessible(german.findChild<QPushButton*>("changeip"), QAccessible::Name),
             QString::fromUtf8("IP-Konfiguration von Brenk PLC 5403, Seriennummer 0815 \xc3\xa4ndern"));
    QCoreApplication::removeTranslator(&translator);
}

void RowDetailsTest::silenceIsToldAnewAtEveryScan()
{
    FakeClock clock;
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = createMainWindow();
    deviceList->model()->setClock(clock.function());
    handleReport(makeReport("Brenk PLC 5403", "0815", "10.77.1.2"));
    auto* row = columnRows().at(0);
    deviceList->model()->findChild<QTimer*>()->start(0);
    QTRY_VERIFY(!row->answering());
    QCOMPARE(accessible(row, QAccessible::Description), QString("No answer since 14:00:02 (0 s)"));

    clock.now = clock.now.addSecs(300);
    scripted.task.sendScan();
    QCOMPARE(accessible(row, QAccessible::Description), QString("No answer since 14:00:02 (5 min)"));

    window.reset();
    forgetMainWindowPointers();
}

void RowDetailsTest::enterAndSpacePressTheButtons()
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");
    ScriptedTask scripted;
    Row row(nullptr);
    row.setTask(&scripted.task);
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.5"));
    row.show();

    auto* web = row.findChild<QPushButton*>("openweb");
    for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(web, key);
    // Unset before the comparison, since a failure there returns at once and would leave the
    // handler registered for later tests.
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(browser.urls.size(), 3);

    auto* gear = row.findChild<QPushButton*>("changeip");
    for (auto key : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(gear, key);
    // Two dialogs are open together because the button shows its dialog without waiting for it to
    // close; a blocking one would have held up the first keyClick().
    const auto dialogs = topLevelWindows<IpAddrDialog>();
    QCOMPARE(dialogs.size(), 2);
    for (auto* dialog : dialogs)
        dialog->reject();
    // Closed dialogs may go away only once the event loop runs, so this waits for it.
    QTRY_VERIFY(topLevelWindows<IpAddrDialog>().isEmpty());
}

QTEST_MAIN(RowDetailsTest)
#include "RowDetailsTest.moc"
