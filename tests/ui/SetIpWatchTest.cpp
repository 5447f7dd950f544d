/*
 * Presses OK in the dialog that changes a device's IP configuration and checks what the device's
 * row then shows and which requests go out. Reports are fed in through handleReport, and a
 * ScriptedTask collects the datagrams that would be sent. The SetIpWatch under the row reads a
 * clock made of start and elapsed, so a test moves time by setting elapsed and then calls poll()
 * or hands in a report, without waiting for real seconds. init() and cleanup() build and remove
 * the task and the main window around each data row.
 */
#include "DeviceList.h"
#include "DrawnColours.h"
#include "Instream_Ptr.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "MessageEncoding.h"
#include "Row.h"
#include "SetIpWatch.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace {

using namespace std::chrono_literals;

// Reads a collected request back with the program's own reader, so the checks below compare fields
// instead of bytes.
BrenkDiscoverSetIpConfigV0 decoded(const ScriptedTransport::Datagram& datagram)
{
    BrenkDiscoverSetIpConfigV0 config;
    Instream_Ptr in(datagram.data(), static_cast<uint32_t>(datagram.size()));
    readSetIpConfig(in, config);
    return config;
}

// Empty both when the row has no such label and when the label is hidden. isVisible() also needs
// the window around it to be shown, which init() takes care of.
QString requestState(Row* row)
{
    auto* line = row->findChild<QLabel*>("requestState");
    return line && line->isVisible() ? line->text() : QString();
}

} // namespace

class SetIpWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowTellsWhetherTheDeviceTookTheRequest_data();
    void rowTellsWhetherTheDeviceTookTheRequest();
    void aNewRequestStartsAfresh();
    void okAfterTheRowIsGoneStillSends();

private:
    // Handed to the program before the window is created and kept until the window is gone.
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    // The watch's time is start + elapsed. It stands still until a test changes elapsed.
    SetIpWatch::Clock::time_point start;
    SetIpWatch::Clock::duration elapsed{};

    // Returns the last row of the column, which is the row of this report only if the device was
    // not listed before. Use it once for each device.
    Row* rowFor(const BrenkDiscoverReportV0& report)
    {
        handleReport(report);
        QCoreApplication::processEvents();
        return columnRows().back();
    }
    // OK in the row's dialog with these entries; the watch then runs on the test's clock.
    SetIpWatch* pressOk(Row* row, bool dhcp, const QString& address, const QString& netmask)
    {
        row->findChild<QPushButton*>("changeip")->click();
        auto* dialog = topLevelWindows<IpAddrDialog>().last();
        dialog->findChild<QCheckBox*>("dhcpEnable")->setChecked(dhcp);
        dialog->findChild<QLineEdit*>("ipAddr")->setText(address);
        dialog->findChild<QLineEdit*>("ipNetmask")->setText(netmask);
        dialog->findChild<QPushButton*>("okButton")->click();
        // The dialog goes away through the event loop, so this waits for it. Null after a timeout,
        // and also when the row got no watch; callers that use the result check it first.
        if (!QTest::qWaitFor([] { return topLevelWindows<IpAddrDialog>().isEmpty(); }))
            return nullptr;
        auto* watch = row->findChild<SetIpWatch*>();
        // Set anew for each request, so that a second OK in the same test counts from 0 s again.
        // The lambda reads both members at each call, which lets a later change of elapsed reach
        // the watch.
        start = SetIpWatch::Clock::now();
        elapsed = {};
        if (watch)
            watch->setClock([this] { return start + elapsed; });
        return watch;
    }
};

// The task is attached before the window is created, and the window is shown because visibility,
// heights and colours are checked on real widgets. Output written meanwhile is captured until this
// method returns.
void SetIpWatchTest::init()
{
    scripted = std::make_unique<ScriptedTask>();
    attachTask(scripted->task);
    StdoutCapture quiet;
    window = createMainWindow();
    window->show();
}

// The window goes while its task still exists. A test may have reset the window already; resetting
// it again does nothing.
void SetIpWatchTest::cleanup()
{
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
}

void SetIpWatchTest::rowTellsWhetherTheDeviceTookTheRequest_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("address");
    // What the device reports after the request, as dhcp/address/netmask;
    // empty: it keeps reporting its old configuration.
    QTest::addColumn<QStringList>("reported");
    // From which second on.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("state");
    // Counts the request of OK too. With a repeat every 2 s, a device that reports the new address
    // at 3 s gets requests at 0 and 2 s, so 2; one that never does gets them at 0, 2, 4, 6 and 8
    // s, so 5.
    QTest::addColumn<int>("requests");

    const QString confirmed = "New configuration confirmed";
    const QString notConfirmed = "Not confirmed within 10 s";
    QTest::newRow("takes it") << false << "10.77.1.50" << QStringList{"0", "10.77.1.50", "255.255.255.0"}
                              << 3 << confirmed << 2;
    QTest::newRow("any nonzero flag is DHCP on") << true << "10.77.1.5" << QStringList{"7", "10.77.1.5", "255.255.255.0"}
                                                 << 3 << confirmed << 2;
    QTest::newRow("ignores it") << false << "10.77.1.50" << QStringList{} << 3 << notConfirmed << 5;
    // Address and DHCP flag match, but a different netmask is enough to leave the request
    // unconfirmed.
    QTest::newRow("takes another netmask") << false << "10.77.1.50" << QStringList{"0", "10.77.1.50", "255.255.0.0"}
                                           << 3 << notConfirmed << 5;
    // The address is the one the device had all along, so only the DHCP flag can tell that the
    // request was not taken.
    QTest::newRow("DHCP off instead of on") << true << "10.77.1.5" << QStringList{"0", "10.77.1.5", "255.255.255.0"}
                                            << 3 << notConfirmed << 5;
    QTest::newRow("already had it") << false << "10.77.1.5" << QStringList{"0", "10.77.1.5", "255.255.255.0"}
                                    << 3 << "Already had this configuration" << 1;
    // Red at 10 s, then the row's own report turns it; no more requests.
    QTest::newRow("comes back late") << false << "10.77.1.50" << QStringList{"0", "10.77.1.50", "255.255.255.0"}
                                     << 13 << "Confirmed after 13 s" << 5;
}

// Waiting after OK, then confirmed by the device's own report, or not within
// 10 s, with the request sent again every 2 s meanwhile. The one request of
// OK goes out in every case, as it always did; a device that already had the
// configuration is not sent it again.
void SetIpWatchTest::rowTellsWhetherTheDeviceTookTheRequest()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, address);
    QFETCH(QStringList, reported);
    QFETCH(int, from);
    QFETCH(QString, state);
    QFETCH(int, requests);

    auto before = makeReport("Brenk PLC", "0815", "10.77.1.5");
    before.ipaddr = "10.77.1.5";
    auto* row = rowFor(before);
    // A second device whose row must stay without a state line throughout, checked after the loop.
    auto* other = rowFor(makeReport("Brenk PLC", "4711", "10.77.1.6"));
    QCOMPARE(requestState(row), QString());
    // requestState() would also be empty for a hidden label; this makes sure that none exists
    // before the first request.
    QVERIFY(!row->findChild<QLabel*>("requestState"));

    // Sizes from before the fourth line appears, to compare with afterwards.
    const auto gear = row->findChild<QPushButton*>("changeip")->size();
    const auto web = row->findChild<QPushButton*>("openweb")->size();
    auto* watch = pressOk(row, dhcp, address, "255.255.255.0");
    QVERIFY(watch);
    const auto alreadyHadIt = state.startsWith("Already");
    const QString confirmed = "New configuration confirmed";
    QCOMPARE(requestState(row), alreadyHadIt ? state : QString("Waiting for confirmation ..."));
    // A fourth line in a row's height, none of the four cut, the buttons as they were.
    QCoreApplication::processEvents();
    QVERIFY(row->height() >= 100 && row->height() <= 102);
    QCOMPARE(row->findChild<QPushButton*>("changeip")->size(), gear);
    QCOMPARE(row->findChild<QPushButton*>("openweb")->size(), web);
    for (const auto* name : {"requestState", "devicetype", "serialno", "ip"}) {
        const auto* line = row->findChild<QLabel*>(name);
        QVERIFY2(line->height() >= line->fontMetrics().height(), name);
    }
    // Smaller than the lines above, grey while it waits.
    const auto* line = row->findChild<QLabel*>("requestState");
    QCOMPARE(line->font().key(), QFont("MS Shell Dlg 2", 9).key());
    if (!alreadyHadIt)
        QCOMPARE(textColour(line), QColor(112, 112, 112));

    // The device keeps answering scans; from 3 s on with what it took.
    auto after = before;
    if (!reported.isEmpty()) {
        after.dhcpenable = static_cast<uint8_t>(reported[0].toInt());
        after.ipaddr = reported[1].toStdString();
        after.ipnetmask = reported[2].toStdString();
    }
    // Each second polls first and reports second, so a repeat that is due goes out before that
    // second's answer. In the late row the polls up to 12 s bring the red text, and the report at
    // 13 s then turns it.
    for (int second = 1; second <= 14; ++second) {
        elapsed = std::chrono::seconds(second);
        watch->poll();
        handleReport(second >= from ? after : before);
        // Rows that end as confirmed or already had the configuration are left out; all others
        // must still be waiting 1 s before the limit.
        if (second == 9 && state != confirmed && !alreadyHadIt)
            QCOMPARE(requestState(row), QString("Waiting for confirmation ..."));
        if (second == 12 && from > 12)
            QCOMPARE(requestState(row), QString("Not confirmed within 10 s"));
    }
    QCOMPARE(requestState(row), state);
    // Green for each outcome except "Not confirmed", so also for a late confirmation and for a
    // configuration the device already had.
    QCOMPARE(textColour(line), state.startsWith("Not") ? QColor(255, 0, 0) : QColor(0, 128, 0));
    QCOMPARE(requestState(other), QString());

    const auto sent = scripted->setIpConfigRequests();
    QCOMPARE(int(sent.size()), requests);
    // Repeats must carry the same content as the first request, addressed by the serial number of
    // this row's device. The flag goes out as 1, although any nonzero value counts as on in a
    // report.
    for (const auto& datagram : sent) {
        const auto config = decoded(datagram);
        QCOMPARE(config.serialno, std::string("0815"));
        QCOMPARE(config.ipaddr, address.toStdString());
        QCOMPARE(config.dhcpenable, uint8_t(dhcp ? 1 : 0));
    }
}

void SetIpWatchTest::aNewRequestStartsAfresh()
{
    auto* row = rowFor(makeReport("Brenk PLC", "0815", "10.77.1.5"));
    pressOk(row, false, "10.77.1.50", "255.255.255.0");
    QCOMPARE(requestState(row), QString("Waiting for confirmation ..."));
    auto* second = pressOk(row, false, "10.77.1.60", "255.255.255.0");
    QVERIFY(second);
    QCOMPARE(row->findChildren<SetIpWatch*>().size(), 1);

    // A report of the first request's address confirms nothing now.
    auto first = makeReport("Brenk PLC", "0815", "10.77.1.5");
    first.ipaddr = "10.77.1.50";
    handleReport(first);
    QCOMPARE(requestState(row), QString("Waiting for confirmation ..."));
    auto took = first;
    took.ipaddr = "10.77.1.60";
    elapsed = 1s;
    handleReport(took);
    QCOMPARE(requestState(row), QString("New configuration confirmed"));
    // Settled: no more requests, whatever the time.
    const auto sent = scripted->setIpConfigRequests().size();
    // 20 s is past both the 2 s repeat and the 10 s limit, so a watch that had not settled would
    // send again or change its text here.
    elapsed = 20s;
    second->poll();
    QCOMPARE(scripted->setIpConfigRequests().size(), sent);
    QCOMPARE(requestState(row), QString("New configuration confirmed"));
}

// The dialog outlives the main window when that closes under it.
void SetIpWatchTest::okAfterTheRowIsGoneStillSends()
{
    auto* row = rowFor(makeReport("Brenk PLC", "0815", "10.77.1.5"));
    row->findChild<QPushButton*>("changeip")->click();
    auto* dialog = topLevelWindows<IpAddrDialog>().first();
    // Destroys the row while its dialog stays open, so OK must send without reaching for the row.
    window.reset();
    dialog->findChild<QPushButton*>("okButton")->click();
    QTRY_VERIFY(topLevelWindows<IpAddrDialog>().isEmpty());
    // Exactly one: the request of OK itself goes out although there is no row left to show its
    // outcome.
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(1));
}

QTEST_MAIN(SetIpWatchTest)
#include "SetIpWatchTest.moc"
