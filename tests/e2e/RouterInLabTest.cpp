// The window program with a scan target, in a lab with a device network
// behind a router (in-lab --router): what is found there, what is not and
// why, and a new configuration for a device there.
#include "LabSupport.h"

#include "DeviceList.h"
#include "DeviceModel.h"
#include "DiagnosisLabel.h"
#include "DiscoveryTask.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "Row.h"
#include "ScanFeedback.h"
#include "Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

const std::string target = "10.50.0.0/24";

// Gives an empty string while the label is absent or hidden, so a polling check can call it at any
// time. Visibility is asked relative to the parent, so it doesn't depend on whether the window
// itself is on screen.
QString diagnosis()
{
    return diagnosisLabel && diagnosisLabel->isVisibleTo(diagnosisLabel->parentWidget()) ? diagnosisLabel->text()
                                                                                          : QString();
}

} // namespace

class RouterInLabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check returns at once, so outside the lab no task is ever created.
        QVERIFY(enterLabInEnglish(translator));
        QVERIFY2(!qEnvironmentVariable("LAB_REMOTE").isEmpty(), "needs in-lab --router");
        task = std::make_unique<DiscoveryTask>();
        attachTask(*task);
        std::vector<ScanTarget> targets;
        QCOMPARE(addScanTarget(target, &targets), TargetProblem::None);
        task->setTargets(targets);
        window = createMainWindow();
        window->show();
    }

    void cleanupTestCase()
    {
        // The window goes first, while the task it was created on still exists.
        window.reset();
        task.reset();
    }

    // Found through the target, and the row says that it answered through a
    // router; its address is reachable, so it is not flagged as outside.
    void unicastDeviceIsFoundThroughTheRouter()
    {
        SimulatorProcess device(3, {"--device", "type=Remote PLC,serial=R1"});
        QTRY_VERIFY_WITH_TIMEOUT(rowFor("R1"), 10000);
        auto* row = rowFor("R1");
        QVERIFY2(labelText(row, "ip").contains("10.50.0.17"), qPrintable(labelText(row, "ip")));
        QVERIFY2(row->accessibleDescription().contains("answered from 10.50.0.17 through a router"),
                 qPrintable(row->accessibleDescription()));
        QCOMPARE(deviceList->model()->record(deviceList->rows().indexOf(row)).through, "target " + target);
        QVERIFY(row->findChild<QLabel*>("ip")->toolTip().isEmpty());
        QVERIFY(device.output().contains("received scan from 10.77.3.1 on 10.50.0.17"));
    }

    // The scans reach the device, its broadcast answers stay behind the
    // router, and the diagnosis line says so.
    void broadcastAnsweringDeviceIsNotFoundAndTheDiagnosisSaysWhy_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("directed broadcast") << "directed";
        QTest::newRow("limited broadcast") << "limited";
    }

    void broadcastAnsweringDeviceIsNotFoundAndTheDiagnosisSaysWhy()
    {
        QFETCH(QString, reply);
        SimulatorProcess device(3, {"--device", "type=Remote PLC,serial=B1", "--reply", reply});
        // The text appears only after 10 s of silence, hence the 20 s limit.
        QTRY_VERIFY_WITH_TIMEOUT(diagnosis().contains("Nothing has answered from 10.50.0.0/24 for 10 s. Devices that "
                                                      "answer by broadcast cannot be reached through a router"),
                                 20000);
        // Repeated scans and a sent report rule out a device that was never reached. Only after
        // both does the missing row mean that the answer was lost on the way.
        QTRY_VERIFY_WITH_TIMEOUT(device.countLines("received scan from 10.77.3.1") >= 3, 10000);
        QVERIFY(device.output().contains("sent report B1"));
        QVERIFY(!rowFor("B1"));
    }

    void setIpToARemoteDeviceIsConfirmedThroughTheRouter_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QStringList>("simulator");
        QTest::addColumn<QString>("state");
        // Each its own address: the device of the first keeps its new one,
        // and the dialog would name the second's as taken.
        QTest::addColumn<QString>("address");
        QTest::newRow("device takes it") << "TAKES-R" << QStringList{} << "New configuration confirmed"
                                         << "10.50.0.60";
        QTest::newRow("device ignores it")
            << "IGNORES-R" << QStringList{"--ignore-set-ip"}
            << "Not confirmed within 10 s. Through a router, a device that takes requests only by broadcast cannot "
               "be configured."
            << "10.50.0.61";
    }

    void setIpToARemoteDeviceIsConfirmedThroughTheRouter()
    {
        QFETCH(QString, serial);
        QFETCH(QStringList, simulator);
        QFETCH(QString, state);
        QFETCH(QString, address);
        SimulatorProcess device(3, QStringList{"--device", "type=Remote PLC,serial=" + serial} + simulator);
        QTRY_VERIFY_WITH_TIMEOUT(rowFor(serial), 10000);
        auto* row = rowFor(serial);
        row->findChild<QPushButton*>("changeip")->click();
        QTRY_VERIFY(openDialog());
        auto* dialog = openDialog();
        dialog->findChild<QCheckBox*>("dhcpEnable")->setChecked(false);
        dialog->findChild<QLineEdit*>("ipAddr")->setText(address);
        dialog->findChild<QLineEdit*>("ipNetmask")->setText("255.255.255.0");
        QVERIFY2(!dialog->findChild<QLabel*>("outsideHint")->isVisible(), "an address in a target is reachable");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        QTRY_VERIFY(!openDialog());
        const auto requestState = [row] {
            auto* line = row->findChild<QLabel*>("requestState");
            return line && line->isVisible() ? line->text() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(requestState(), state, 15000);
        if (simulator.isEmpty()) {
            QCOMPARE(row->report().ipaddr, address.toStdString());
            QVERIFY(device.output().contains("applied set-ip-config from 10.77.3.1 to " + serial));
        }
    }

private:
    // Members are destroyed in reverse order, so the translator outlives the task and the window.
    QTranslator translator;
    std::unique_ptr<DiscoveryTask> task;
    std::unique_ptr<QScrollArea> window;
};

QTEST_MAIN(RouterInLabTest)
#include "RouterInLabTest.moc"
