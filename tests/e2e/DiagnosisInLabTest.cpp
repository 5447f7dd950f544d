// What the window says when nothing is found, each cause made for real in a
// private lab: the program's own start-up code, real transport, real sockets.
#include "LabSupport.h"

#include "DiagnosisLabel.h"
#include "DiscoveryTask.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "Row.h"
#include "ScanFeedback.h"
#include "Startup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Empty both when there is no label and when it is hidden, so tests can wait for either in the
// same way. isVisibleTo leaves aside whether the window itself is on screen.
QString diagnosis()
{
    return diagnosisLabel && diagnosisLabel->isVisibleTo(diagnosisLabel->parentWidget()) ? diagnosisLabel->text()
                                                                                          : QString();
}

// Blocks until the command ends. The tests chain their steps with &&, so the first step that fails
// makes the call false, as does a shell that cannot be started.
bool shell(const QString& command)
{
    return QProcess::execute("sh", {"-c", command}) == 0;
}

// Another program that holds the discovery port on one address without
// address reuse, as a careless program would, until it is ended.
class PortHoldingProgram
{
public:
    explicit PortHoldingProgram(const QString& address)
    {
        process.start(BRENK_PORT_HOLDER, {address});
        // The child reports when it has the port, so the port is taken before the test starts the
        // program. If no such line comes within 5 s, holding() is false and the test stops at its
        // QVERIFY.
        held = process.waitForReadyRead(5000) && process.readLine() == "holding\n";
    }
    ~PortHoldingProgram() { end(); }

    bool holding() const { return held; }
    // Ask for this while the process runs: QProcess gives 0 as the process number once it has
    // ended.
    QString named() const { return QString("e2e_port_holder (process %1)").arg(process.processId()); }
    // Closing its standard input is the sign for the child to end, and the wait of up to 5 s lets
    // the port come free before the test goes on. The destructor may call this a second time;
    // waiting for an ended process returns at once.
    void end()
    {
        process.closeWriteChannel();
        process.waitForFinished(5000);
    }

private:
    QProcess process;
    bool held = false;
};

} // namespace

// Qt Test calls initTestCase once, then each test followed by cleanup. A test that needs its fault
// from the beginning makes it before start(); one that needs a running program first makes it
// afterwards. The expected texts are whole English sentences, so any change of wording in the
// program has to be repeated here.
class DiagnosisInLabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(enterLabInEnglish(translator));
    }

    void cleanup()
    {
        // The reverse of the order in start(), so the task outlives the window. Both are still
        // empty if a test stopped before start().
        window.reset();
        task.reset();
    }

    void portHeldByAnotherProgram()
    {
        PortHoldingProgram holder("10.77.1.1");
        QVERIFY(holder.holding());
        start();
        const QString held = "UDP port 50502 on 10.77.1.1 is in use by %1. Close that program: until then no device "
                             "on that network is found, and replies that devices broadcast are lost on every network.";
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), held.arg(holder.named()), 5000);
        // Measured with it: a device that answers by broadcast on the other
        // network stays unseen while the port is held.
        SimulatorProcess net2(2, {"--device", "type=Brenk PLC,serial=BCAST-2", "--reply", "limited"});
        // Two scans must have reached the device and its replies had half a second to arrive;
        // otherwise a missing row could just mean that nobody had asked yet.
        QTRY_VERIFY_WITH_TIMEOUT(net2.countLines("received scan") >= 2, 10000);
        QTest::qWait(500);
        QVERIFY(!rowFor("BCAST-2"));

        // Nothing is restarted: once the port is free the same window has to find the device, and
        // the label is then gone, not just hidden.
        holder.end();
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("BCAST-2"), 10000);
        QVERIFY(!diagnosisLabel);
    }

    // A dual-stack socket on [::] takes the IPv4 port on every address; the
    // system lists it among the IPv6 sockets, where it is found all the same.
    void portHeldByADualStackProgram()
    {
        PortHoldingProgram holder("::");
        QVERIFY(holder.holding());
        start();
        // Both addresses of this computer are named, although the holder was given only the one
        // address.
        const QString held = "UDP port 50502 on 10.77.1.1, 10.77.2.1 is in use by %1. Close that program: until then "
                             "no device on that network is found, and replies that devices broadcast are lost on "
                             "every network.";
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), held.arg(holder.named()), 5000);
    }

    // A program on 127.0.0.1 keeps the receiver of broadcast replies from
    // opening: every network scans, yet replies sent by broadcast are lost.
    // The window says so and names the program; the receiver opens with the
    // next scan once the program has gone.
    void broadcastRepliesLostToAProgramOnLoopback()
    {
        PortHoldingProgram holder("127.0.0.1");
        QVERIFY(holder.holding());
        start();
        const QString lost = "UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every "
                             "network. Close that program.";
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), lost.arg(holder.named()), 5000);
        SimulatorProcess net1(1, {"--device", "type=Brenk PLC,serial=BCAST-1", "--reply", "limited"});
        // Scans do arrive at the device, so sending works and only the way back by broadcast is
        // cut.
        QTRY_VERIFY_WITH_TIMEOUT(net1.countLines("received scan") >= 2, 10000);
        QTest::qWait(500);
        QVERIFY(!rowFor("BCAST-1"));

        holder.end();
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("BCAST-1"), 10000);
    }

    void onlyLoopback()
    {
        QVERIFY(shell("ip link del bdh1 && ip link del bdh2"));
        start();
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(),
                                  QString("This computer has no IPv4 address except loopback. Connect it to the "
                                          "network of the devices."),
                                  5000);
    }

    void scansDroppedByAFirewall()
    {
        // The rule drops packets in the output hook, so the sending socket itself gets EPERM; a
        // packet lost further along would give the sender no error.
        QVERIFY(shell("nft add table ip brenklab && "
                      "nft add chain ip brenklab out '{ type filter hook output priority 0; }' && "
                      "nft add rule ip brenklab out udp dport 50502 drop"));
        start();
        const QString reason = QString::fromLocal8Bit(std::strerror(EPERM));
        // arg replaces both %1, as the two addresses fail for the same reason.
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(),
                                  QString("Scans cannot be sent from 10.77.1.1 (%1), 10.77.2.1 (%1).").arg(reason),
                                  5000);
        QVERIFY(shell("nft delete table ip brenklab"));
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), QString(), 5000);
    }

    // Also: the address table changes while the diagnosis is shown, and the
    // next scan names the new networks and never the one that went.
    void nothingAnswers()
    {
        start();
        // After 5 s the silence is still too short to mention; the text speaks of 10 s.
        QTest::qWait(5000);
        QCOMPARE(diagnosis(), QString());
        const QString silence = "Scans go out on 2 networks (%1), but nothing has answered for 10 s. A firewall may "
                                "block UDP port 50502, or the devices are on another network.";
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), silence.arg("10.77.1.1/24, 10.77.2.1/24"), 10000);

        // Records each change of the text, so a wrong message shown only briefly is caught as
        // well. The timer fires only while events are processed, which the waits below do and
        // shell() does not.
        QStringList seen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (seen.isEmpty() || seen.last() != diagnosis())
                seen << diagnosis();
        });
        watch.start(5);
        // Between the two commands bdh2 has no address, and a scan falling there finds a single
        // network; the one-network text is therefore allowed below.
        QVERIFY(shell("ip addr del 10.77.2.1/24 dev bdh2 && ip addr add 10.77.3.1/20 dev bdh2"));
        QTRY_COMPARE_WITH_TIMEOUT(diagnosis(), silence.arg("10.77.1.1/24, 10.77.3.1/20"), 5000);
        QTest::qWait(4500);
        watch.stop();
        const QStringList allowed{silence.arg("10.77.1.1/24, 10.77.2.1/24"),
                                  QString("Scans go out on 1 network (10.77.1.1/24), but nothing has answered for "
                                          "10 s. A firewall may block UDP port 50502, or the devices are on "
                                          "another network."),
                                  silence.arg("10.77.1.1/24, 10.77.3.1/20")};
        // An empty text is not on the list either, so the message must not vanish in between.
        for (const auto& text : seen)
            QVERIFY2(allowed.contains(text), qPrintable(text));
        QCOMPARE(seen.last(), allowed.last());
    }

    void deviceOutsideEveryNetworkIsFlagged()
    {
        start();
        // AWAY-1 is reached on network 1 but reports an address outside both networks; HOME-1 is
        // given none and shows 10.77.1.2.
        SimulatorProcess net1(1, {"--device", "type=Brenk PLC,serial=AWAY-1,ip=192.168.50.5", "--device",
                                  "type=Brenk PLC,serial=HOME-1"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("AWAY-1") && rowFor("HOME-1"), 10000);
        QVERIFY(!diagnosisLabel && !searchLabel);
        const QString hint = "This address lies outside the networks of this computer (10.77.1.1/24, "
                             "10.77.2.1/24), so its web interface cannot be opened from here. Use the gear button to "
                             "give the device an address in one of them.";
        QTRY_COMPARE(rowFor("AWAY-1")->findChild<QLabel*>("ip")->toolTip(), hint);
        QCOMPARE(rowFor("AWAY-1")->findChild<QPushButton*>("openweb")->toolTip(), hint);
        QCOMPARE(labelText(rowFor("AWAY-1"), "ip"), QString("IP: 192.168.50.5"));
        QCOMPARE(rowFor("HOME-1")->findChild<QLabel*>("ip")->toolTip(), QString());
        QCOMPARE(labelText(rowFor("HOME-1"), "ip"), QString("IP: 10.77.1.2"));
    }

    // Each row holds a command that breaks the network, the text the dialog must then show, and a
    // command that undoes the break.
    void dialogStaysOpenWhenNothingWasSent_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("mendIt");
        const QString reason = QString::fromLocal8Bit(std::strerror(EPERM));
        QTest::newRow("firewall drops every request")
            << "nft add table ip brenklab && "
               "nft add chain ip brenklab out '{ type filter hook output priority 0; }' && "
               "nft add rule ip brenklab out udp dport 50502 drop"
            << QString("Nothing was sent. 10.77.1.1: %1; 10.77.2.1: %1").arg(reason)
            << "nft delete table ip brenklab";
        // ip addr add sets no broadcast address unless told to, so the mending command names it.
        QTest::newRow("every address gone")
            << "ip addr flush dev bdh1 && ip addr flush dev bdh2"
            << "Nothing was sent: this computer is on no network."
            << "ip addr add 10.77.1.1/24 broadcast 10.77.1.255 dev bdh1 && "
               "ip addr add 10.77.2.1/24 broadcast 10.77.2.255 dev bdh2";
    }

    // When no socket could send, the dialog stays open and says why instead
    // of closing as if the request had gone out.
    void dialogStaysOpenWhenNothingWasSent()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, problem);
        QFETCH(QString, mendIt);

        start();
        SimulatorProcess net1(1, {"--device", "type=Brenk PLC,serial=CFG-1"});
        // The network has to work up to here, since the dialog is opened from a row and a row
        // needs the device's answer.
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("CFG-1"), 10000);
        rowFor("CFG-1")->findChild<QPushButton*>("changeip")->click();
        QTRY_VERIFY(openDialog());
        // QPointer turns null when the dialog is deleted, which is how the test tells whether it
        // has closed.
        QPointer<IpAddrDialog> dialog = openDialog();
        dialog->findChild<QLineEdit*>("ipAddr")->setText("10.77.1.60");

        QVERIFY(shell(breakIt));
        // The transport sees the change at its next operation.
        QTest::qWait(300);
        dialog->findChild<QPushButton*>("okButton")->click();
        // Gives a dialog that closes by mistake time to be deleted; an immediate check could miss
        // it.
        QTest::qWait(100);
        QVERIFY(!dialog.isNull());
        const auto* shown = dialog->findChild<QLabel*>("sendProblem");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), problem);
        QVERIFY(!net1.output().contains("applied set-ip-config"));

        QVERIFY(shell(mendIt));
        QTest::qWait(300);
        // The same dialog, with the address still typed in, must now send and close, and the
        // device must apply the request.
        dialog->findChild<QPushButton*>("okButton")->click();
        QTRY_VERIFY(dialog.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(net1.output().contains("applied set-ip-config"), 10000);
    }

private:
    // Attaches the task before the window is built. Tests call this themselves, because some have
    // to change the lab first.
    void start()
    {
        task = std::make_unique<DiscoveryTask>();
        attachTask(*task);
        window = createMainWindow();
        window->show();
    }

    QTranslator translator;
    std::unique_ptr<DiscoveryTask> task;
    std::unique_ptr<QScrollArea> window;
};

QTEST_MAIN(DiagnosisInLabTest)
#include "DiagnosisInLabTest.moc"
