// The program's own start-up code, real transport and real sockets, against
// simulated devices on the two networks of a private lab.
#include "LabSupport.h"

#include "DiscoveryTask.h"
#include "IpAddrDialog.h"
#include "LocalNetworks.h"
#include "MainWindow.h"
#include "NetworksDialog.h"
#include "Row.h"
#include "Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The name "green" gives the darker web colour (0, 128, 0), not Qt::green (0, 255, 0), so the two
// constants can't be swapped for Qt's global colours without making the comparisons fail.
const QColor green("green");
const QColor red("red");

// Records whether a row ever showed red while being watched.
class RedWatch
{
public:
    // Polls every 20 ms and latches: once sawRed is set, nothing clears it. The timer fires only
    // while the event loop runs, which the QTRY macros and QTest::qWait see to. A red spell that
    // falls between two firings can go unnoticed.
    explicit RedWatch(QString serial) : serial(std::move(serial))
    {
        timer.setInterval(20);
        // The lambda keeps the address of this object, so a RedWatch has to stay where it was
        // built. The member is written as this->serial because the constructor parameter of the
        // same name hides it and has already been moved from.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* row = rowFor(this->serial);
            if (row && typeColour(row) == red)
                sawRed = true;
        });
        timer.start();
    }
    bool sawRed = false;

private:
    QString serial;
    QTimer timer;
};

struct RowView
{
    QString serial, type, serialText, ip, web;
    QColor colour;
    // Leaves the colour out on purpose: a row may go red for a moment under load while its texts
    // stay right, so callers that care about the colour check it separately.
    bool operator==(const RowView& o) const
    {
        return serial == o.serial && type == o.type && serialText == o.serialText && ip == o.ip && web == o.web;
    }
};

// Copies the texts rather than keeping row pointers, so an earlier snapshot isn't altered by later
// refreshes. The rows come in the order of columnRows(), so comparing two snapshots also notices a
// row that was added, removed or moved.
std::vector<RowView> snapshot()
{
    std::vector<RowView> result;
    for (auto* row : columnRows()) {
        result.push_back({row->serialno(), labelText(row, "devicetype"), labelText(row, "serialno"),
                          labelText(row, "ip"), labelText(row, "openweb"), typeColour(row)});
    }
    return result;
}

// nftables in a device namespace of the lab: every datagram to the port that
// reaches the device's link, whoever listens there.
class DatagramCounter
{
public:
    explicit DatagramCounter(int network) : ns(qEnvironmentVariable(network == 1 ? "LAB_DEV1" : "LAB_DEV2"))
    {
        nft("add table ip brenkcount");
        nft("add chain ip brenkcount in { type filter hook prerouting priority -300; }");
        nft("add rule ip brenkcount in udp dport 50502 counter");
    }
    ~DatagramCounter() { nft("delete table ip brenkcount"); }
    int packets()
    {
        const auto listed = nft("list table ip brenkcount");
        const auto found = QRegularExpression("counter packets (\\d+)").match(listed);
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    }

private:
    QString nft(const QString& command)
    {
        QProcess run;
        run.start("ip", QStringList{"netns", "exec", ns, "nft"} + command.split(' '));
        run.waitForFinished();
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    QString ns;
};

} // namespace

class DiscoveryInLabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(lab.open());
    }

    void cleanupTestCase()
    {
        lab.close();
    }

    void everyDeviceAppearsOnceOnBothNetworks_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("unicast") << "unicast";
        QTest::newRow("directed broadcast") << "directed";
        QTest::newRow("limited broadcast") << "limited";
    }

    void everyDeviceAppearsOnceOnBothNetworks()
    {
        QFETCH(QString, reply);
        // All tests share one window, so the reply mode is part of the serial numbers. A row left
        // from the unicast run, such as unicast-net1-00001, can't be counted for the directed run.
        const auto first = reply + "-net1-";
        const auto second = reply + "-net2-";
        SimulatorProcess net1(1, {"--count", "3", "--type", "Brenk PLC", "--serial-prefix", first, "--reply", reply});
        SimulatorProcess net2(2, {"--count", "2", "--type", "IO Gateway", "--serial-prefix", second, "--reply", reply,
                                  "--jitter", "300"});
        QVERIFY(net1.started() && net2.started());

        QTRY_COMPARE_WITH_TIMEOUT(rowsWithPrefix(first).size(), size_t(3), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(rowsWithPrefix(second).size(), size_t(2), 10000);
        // Repeated answers to later scans must refresh the rows, not add more.
        const auto scansBefore = net1.countLines("received scan");
        // The count covers everything the simulator has printed since it started, so only the
        // growth over scansBefore shows that new scans arrived after the rows were complete.
        QTRY_VERIFY_WITH_TIMEOUT(net1.countLines("received scan") >= scansBefore + 2, 10000);
        // Answers to the last scan may still be under way. Counting the rows at once could miss a
        // duplicate that such an answer is about to add.
        QTest::qWait(400);
        QCOMPARE(rowsWithPrefix(first).size(), size_t(3));
        QCOMPARE(rowsWithPrefix(second).size(), size_t(2));

        const struct {
            QString prefix;
            int count;
            QString type;
            QString address;
        } networks[] = {{first, 3, "Brenk PLC", "10.77.1.2"}, {second, 2, "IO Gateway", "10.77.2.2"}};
        for (const auto& n : networks) {
            for (int i = 1; i <= n.count; ++i) {
                // Pads the number to five digits with zeros, the form in which the simulator
                // numbers its devices: for i = 2 the first network of the unicast run gives
                // unicast-net1-00002.
                const auto serial = n.prefix + QString("%1").arg(i, 5, 10, QChar('0'));
                auto* row = rowFor(serial);
                QVERIFY2(row, qPrintable(serial));
                QCOMPARE(labelText(row, "devicetype"), n.type);
                QCOMPARE(labelText(row, "serialno"), "Serial No. " + serial);
                QCOMPARE(labelText(row, "ip"), "IP: " + n.address);
                QCOMPARE(labelText(row, "openweb"), "http://" + n.address);
                QCOMPARE(typeColour(row), green);
            }
        }
        QVERIFY(!searchLabel);
    }

    void silentDeviceTurnsRedAndGreenAgain()
    {
        // Both devices sit on the same network and only one is told to fall silent, so a red
        // STEADY-1 would mean that one device's silence spills over to another row.
        SimulatorProcess steady(1, {"--device", "type=Brenk PLC,serial=STEADY-1"});
        SimulatorProcess quiet(1, {"--device", "type=Door Controller,serial=QUIET-1", "--silent-after", "3",
                                   "--return-after", "6"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("STEADY-1") && rowFor("QUIET-1"), 10000);
        // Started once the row exists and read at the very end. The single colour checks on
        // STEADY-1 see one moment each; the watch covers the time between them.
        RedWatch steadyWatch("STEADY-1");
        QCOMPARE(typeColour(rowFor("QUIET-1")), green);

        // The macro evaluates the whole expression again on each try, so the row is looked up
        // afresh. typeColour() needs a row that exists, which the wait for both serials above has
        // established.
        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("QUIET-1")), red, 10000);
        QVERIFY(quiet.output().contains("falling silent"));
        QCOMPARE(typeColour(rowFor("STEADY-1")), green);

        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("QUIET-1")), green, 12000);
        QVERIFY(quiet.output().contains("answering again"));
        // The returning device has to be matched to its old row by serial number; a second QUIET-
        // row would mean it was taken for a new device.
        QCOMPARE(rowsWithPrefix("QUIET-").size(), size_t(1));
        QVERIFY(!steadyWatch.sawRed);
    }

    void setIpConfigFromTheDialogReachesTheDevice()
    {
        // CFG-2 shares the simulator process with the device to be changed and CFG-3 lives on the
        // other network, so a request that is applied too widely shows up in either place.
        SimulatorProcess net2(2, {"--device", "type=Brenk PLC,serial=CFG-1,dhcp=1,ipaddr=192.168.0.10",
                                  "--device", "type=Brenk PLC,serial=CFG-2,dhcp=1,ipaddr=192.168.0.11"});
        SimulatorProcess net1(1, {"--device", "type=Brenk PLC,serial=CFG-3,dhcp=1,ipaddr=192.168.0.12"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("CFG-1") && rowFor("CFG-2") && rowFor("CFG-3"), 10000);

        rowFor("CFG-1")->findChild<QPushButton*>("changeip")->click();
        QTRY_VERIFY(openDialog());
        auto* dialog = openDialog();
        QCOMPARE(dialog->findChild<QLineEdit*>("serialNo")->text(), QString("CFG-1"));
        QVERIFY(dialog->findChild<QCheckBox*>("dhcpEnable")->isChecked());
        dialog->findChild<QCheckBox*>("dhcpEnable")->setChecked(false);
        dialog->findChild<QLineEdit*>("ipAddr")->setText("10.77.2.50");
        dialog->findChild<QLineEdit*>("ipNetmask")->setText("255.255.255.128");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QTRY_VERIFY(!openDialog());

        // Waits for a later report of the device to carry the new address. What was typed into the
        // dialog isn't read back here.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(rowFor("CFG-1")->report().ipaddr), QString("10.77.2.50"),
                                  10000);
        const auto changed = rowFor("CFG-1")->report();
        QCOMPARE(changed.dhcpenable, uint8_t(0));
        QCOMPARE(changed.ipnetmask, std::string("255.255.255.128"));
        QCOMPARE(changed.ip, std::string("10.77.2.2"));
        QVERIFY(net2.output().contains("applied set-ip-config from 10.77.2.1 to CFG-1: dhcp 0 ipaddr 10.77.2.50"));
        // The request goes out on both networks, from the host's own address on each. It may reach
        // network 1 a little later, hence the retry; the device there sees a foreign serial number
        // and leaves it alone.
        QTRY_VERIFY(net1.output().contains("set-ip-config from 10.77.1.1 for another device"));
        for (const auto* serial : {"CFG-2", "CFG-3"}) {
            const auto other = rowFor(serial)->report();
            QCOMPARE(other.dhcpenable, uint8_t(1));
            QVERIFY(other.ipaddr != "10.77.2.50");
        }
    }

    void setIpFromTheDialogIsConfirmedInTheRow_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<QString>("state");

        // The simulator column also picks the branch at the end of the test: an empty list stands
        // for the device that obeys. The state texts are the English ones, so they rely on the
        // translation loaded in initTestCase.
        QTest::newRow("device takes it") << "TAKES-1" << QStringList{} << "New configuration confirmed";
        QTest::newRow("device ignores it") << "IGNORES-1" << QStringList{"--ignore-set-ip"}
                                           << "Not confirmed within 10 s";
    }

    // The row shows what the device itself reports back, on the second network.
    void setIpFromTheDialogIsConfirmedInTheRow()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, simulator);
        QFETCH(QString, state);

        SimulatorProcess device(2, QStringList{"--device", "type=Brenk PLC,serial=" + serial + ",dhcp=1"} + simulator);
        QTRY_VERIFY_WITH_TIMEOUT(rowFor(serial), 10000);
        auto* row = rowFor(serial);
        // A missing or hidden label counts as no state at all, so text left in a hidden label
        // can't satisfy a comparison. The row pointer is captured once and has to stay valid until
        // the test ends.
        const auto requestState = [row] {
            auto* line = row->findChild<QLabel*>("requestState");
            return line && line->isVisible() ? line->text() : QString();
        };

        row->findChild<QPushButton*>("changeip")->click();
        QTRY_VERIFY(openDialog());
        auto* dialog = openDialog();
        dialog->findChild<QCheckBox*>("dhcpEnable")->setChecked(false);
        dialog->findChild<QLineEdit*>("ipAddr")->setText("10.77.2.60");
        dialog->findChild<QLineEdit*>("ipNetmask")->setText("255.255.255.0");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QTRY_VERIFY(!openDialog());
        // Checked without a retry: the waiting text has to be there as soon as the dialog is gone.
        QCOMPARE(requestState(), QString("Waiting for confirmation ..."));

        // The limit lies above the 10 s after which the row gives up, so the unconfirmed case has
        // time to reach its final text.
        QTRY_COMPARE_WITH_TIMEOUT(requestState(), state, 15000);
        if (simulator.isEmpty()) {
            QCOMPARE(row->report().ipaddr, std::string("10.77.2.60"));
            QVERIFY(device.output().contains("applied set-ip-config from 10.77.2.1 to " + serial));
        } else {
            // Sent again every 2 s while it waited.
            const auto requests = device.countLines("received set-ip-config from 10.77.2.1 (ignored)");
            // Sending at 0, 2, 4, 6 and 8 s makes five requests, and a sixth may fall on the 10 s
            // mark. The lower bound of 3 tolerates a few that come late.
            QVERIFY2(requests >= 3 && requests <= 6, qPrintable(QString::number(requests)));
            QVERIFY(row->report().ipaddr != "10.77.2.60");
        }
    }

    void malformedAndForeignDatagramsChangeNothing()
    {
        SimulatorProcess good(2, {"--device", "type=Brenk PLC,serial=GOOD-1"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("GOOD-1"), 10000);
        // Taken before any bad sender starts. It holds the rows left by earlier tests too, so
        // damage to any of them is noticed.
        const auto before = snapshot();

        SimulatorProcess bad(1, {"--count", "4", "--serial-prefix", "BAD-", "--malformed"});
        SimulatorProcess junkUnicast(2, {"--flood-to", "10.77.2.1", "--flood-for", "1"});
        SimulatorProcess junkBroadcast(1, {"--flood-to", "10.77.1.255", "--flood-for", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(junkUnicast.finished() && junkBroadcast.finished(), 10000);
        QVERIFY(junkUnicast.output().contains("summary: junk"));
        // Every kind of damage has gone out at least once.
        QTRY_VERIFY_WITH_TIMEOUT(bad.countLines("sent report") >= 8, 10000);

        QVERIFY(rowsWithPrefix("BAD-").empty());
        // Wider than the prefix check above: junk could also create a row under some other serial
        // number or overwrite the texts of an existing one.
        QVERIFY(snapshot() == before);
        // The flood may have cost some of the good device's replies; once it
        // is over the device's next answers turn the row green, however busy
        // the machine is.
        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("GOOD-1")), green, 20000);
    }

    // Junk on the devices' own network, as fast as one sender can: the
    // program reads as soon as datagrams wait, so the devices' answers among
    // the junk still arrive and no row turns red.
    // Unchecked in the Networks dialog, a network gets no datagram at all,
    // as the lab counts on its device's link, and its device falls silent;
    // checked again, it is scanned and its device answers.
    void uncheckedNetworkGetsNoDatagram()
    {
        SimulatorProcess net1(1, {"--device", "type=Brenk PLC,serial=NET-1"});
        SimulatorProcess net2(2, {"--device", "type=IO Gateway,serial=NET-2"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("NET-1") && rowFor("NET-2"), 10000);

        NetworksDialog dialog(lab.task(), listLocalNetworks);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>("networkList");
        const auto items = list->findItems("bdh2", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0]->text(1), QString("10.77.2.1"));
        items[0]->setCheckState(0, Qt::Unchecked);
        QCOMPARE(lab.task().uncheckedNetworks(), std::vector<std::string>{"bdh2 10.77.2.0/24"});

        DatagramCounter counted(2);
        const auto scans = net1.countLines("received scan");
        QTRY_VERIFY_WITH_TIMEOUT(net1.countLines("received scan") >= scans + 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("NET-2")), red, 10000);
        QCOMPARE(typeColour(rowFor("NET-1")), green);
        QCOMPARE(counted.packets(), 0);

        items[0]->setCheckState(0, Qt::Checked);
        QTRY_VERIFY_WITH_TIMEOUT(counted.packets() > 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("NET-2")), green, 10000);
    }

    // Junk on the devices' own network, as fast as one sender can: the
    // program reads as soon as datagrams wait, so the devices' answers among
    // the junk still arrive and no row turns red.
    void junkFloodLeavesAnsweringDevicesGreen()
    {
        SimulatorProcess devices(1, {"--count", "5", "--serial-prefix", "FL-"});
        QTRY_COMPARE_WITH_TIMEOUT(rowsWithPrefix("FL-").size(), size_t(5), 10000);
        // Held by pointer because a RedWatch can't be moved, and a growing vector would have to
        // move its elements.
        std::vector<std::unique_ptr<RedWatch>> watches;
        for (int i = 1; i <= 5; ++i)
            watches.push_back(std::make_unique<RedWatch>(QString("FL-%1").arg(i, 5, 10, QChar('0'))));
        // Ensures that the watches begin with green rows, so a red seen later arose during the
        // flood.
        for (auto* row : rowsWithPrefix("FL-"))
            QCOMPARE(typeColour(row), green);

        SimulatorProcess flood(1, {"--flood-to", "10.77.1.1", "--flood-for", "8", "--flood-kind", "short"});
        // Waiting this way keeps the event loop turning, so the program's timers and the watches
        // go on working in this thread while the junk arrives.
        QTRY_VERIFY_WITH_TIMEOUT(flood.finished(), 20000);
        QVERIFY(flood.output().contains("summary: junk"));
        // Gives the watches some 25 more firings, to catch a row that turns red just as the flood
        // ends.
        QTest::qWait(500);
        for (const auto& watch : watches)
            QVERIFY2(!watch->sawRed, "an answering device showed as silent during the flood");
    }

    // A flood on one network, with the kernel's default receive buffer, drops
    // datagrams there for as long as it lasts. Devices that fall silent
    // meanwhile turn red all the same while the flood goes on: one on the
    // other network as without a flood, and one on the flooded network, whose
    // reports may have been among the drops, one liveness period later at
    // most, saying so.
    void silentDevicesTurnRedWhileANetworkIsFlooded()
    {
        useDefaultReceiveBuffers();
        SimulatorProcess elsewhere(2, {"--device", "type=Door Controller,serial=GONE-2", "--silent-after", "4"});
        SimulatorProcess flooded(1, {"--device", "type=Door Controller,serial=GONE-1", "--silent-after", "4"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("GONE-1") && rowFor("GONE-2"), 10000);
        const auto droppedBefore = udpCounters().dropped;
        SimulatorProcess flood(1, {"--flood-to", "10.77.1.1", "--flood-for", "25", "--flood-kind", "short"});
        QTRY_VERIFY_WITH_TIMEOUT(elsewhere.output().contains("falling silent") &&
                                     flooded.output().contains("falling silent"),
                                 10000);

        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("GONE-2")), red, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(typeColour(rowFor("GONE-1")), red, 15000);
        QVERIFY2(!flood.finished(), "a row turned red only once the flood was over");
        QVERIFY2(udpCounters().dropped > droppedBefore, "the flood dropped nothing; the test proves nothing");
        QVERIFY2(rowFor("GONE-1")->stateText().endsWith(", reports may have been lost"),
                 qPrintable(rowFor("GONE-1")->stateText()));
        // Its reports came in on the other network's socket, which lost nothing.
        QVERIFY2(!rowFor("GONE-2")->stateText().contains("may have been lost"),
                 qPrintable(rowFor("GONE-2")->stateText()));
    }

private:
    LabWindow lab;
};

QTEST_MAIN(DiscoveryInLabTest)
#include "DiscoveryInLabTest.moc"
