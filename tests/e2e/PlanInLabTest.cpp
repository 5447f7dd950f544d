// An address plan opened and applied from the real window, with real
// sockets, against simulated devices in a private lab, driven by keys and
// clicks as a technician would.
#include "LabSupport.h"

#include "DeviceList.h"
#include "DiscoveryTask.h"
#include "MainWindow.h"
#include "PlanApplyWindow.h"
#include "Row.h"
#include "Startup.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int changed = 20;

QString changedSerial(int n)
{
    return QString("PLAN-%1").arg(n, 5, 10, QChar('0'));
}

QString plannedAddress(int n)
{
    return QString("10.77.1.%1").arg(99 + n);
}

// What the card says of the plan, as a screen reader reads it.
QString planText(const QString& serial)
{
    auto* row = rowFor(serial);
    auto* line = row ? row->findChild<QLabel*>("planState") : nullptr;
    if (!line || line->isHidden())
        return "(none)";
    return QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name);
}

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The list's menu from the keyboard, and one of its items chosen.
bool chooseFromMenu(QWidget* window, const char* item)
{
    QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = openMenu();
    if (!menu)
        return false;
    auto* action = menu->findChild<QAction*>(item);
    if (!action || !action->isEnabled()) {
        menu->close();
        return false;
    }
    // A dialog that the item opens closes the menu, which then goes.
    QPointer<QMenu> open(menu);
    action->trigger();
    if (open)
        open->close();
    return true;
}

// Types the file name into the file dialog that opens next, and confirms it.
void answerFileDialog(const QString& name)
{
    QTimer::singleShot(0, [name] {
        QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

} // namespace

class PlanInLabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Non-native file dialogs, which the test types into.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(lab.open());
    }

    void cleanupTestCase()
    {
        lab.close();
    }

    void planIsShownAppliedAndReported()
    {
        SimulatorProcess rack(1, {"--count", QString::number(changed), "--serial-prefix", "PLAN-"});
        SimulatorProcess asPlanned(1, {"--device", "type=Brenk PLC,serial=ASPLANNED-1,ipaddr=10.77.1.150,netmask=255.255.255.0",
                                       "--device", "type=Brenk PLC,serial=ASPLANNED-2,ipaddr=10.77.1.151,netmask=255.255.255.0"});
        SimulatorProcess ignores(1, {"--device", "type=Brenk PLC,serial=IGNORES-1", "--ignore-set-ip"});
        SimulatorProcess late(1, {"--device", "type=Brenk PLC,serial=LATE-1", "--apply-after", "5000"});
        SimulatorProcess outside(2, {"--device", "type=Brenk PLC,serial=OTHER-1"});
        QTRY_COMPARE_WITH_TIMEOUT(int(rowsWithPrefix("").size()), changed + 5, 20000);

        QByteArray plan = "serialno,dhcp,address,netmask\r\n";
        for (int n = 1; n <= changed; ++n)
            plan += (changedSerial(n) + ",no," + plannedAddress(n) + ",255.255.255.0\r\n").toUtf8();
        plan += "ASPLANNED-1,no,10.77.1.150,255.255.255.0\r\nASPLANNED-2,no,10.77.1.151,255.255.255.0\r\n"
                "IGNORES-1,no,10.77.1.160,255.255.255.0\r\nLATE-1,no,10.77.1.161,255.255.255.0\r\n"
                "ABSENT-1,no,10.77.1.162,255.255.255.0\r\n";
        const auto planFile = files.filePath("rack.csv");
        writeFile(planFile, plan);

        answerFileDialog(planFile);
        QVERIFY(chooseFromMenu(lab.window(), "openPlan"));
        QTRY_COMPARE(planText(changedSerial(1)), QString("planned 10.77.1.100 / 255.255.255.0"));
        QCOMPARE(planText("ASPLANNED-2"), QString("has the planned configuration"));
        QCOMPARE(planText("OTHER-1"), QString("not in the plan"));
        QVERIFY(deviceList->planNoticeText().contains("ABSENT-1: planned, not found (10.77.1.162 / 255.255.255.0)"));

        QVERIFY(chooseFromMenu(lab.window(), "applyPlan"));
        QTRY_VERIFY(lab.window()->findChild<PlanApplyWindow*>());
        auto* dialog = lab.window()->findChild<PlanApplyWindow*>();
        auto* text = dialog->findChild<QLabel*>("planApplyText");
        QCOMPARE(text->text(),
                 QString("22 to change, 2 already as planned, 1 planned and not found; 1 not in the plan, left alone."));
        QCOMPARE(allSimulatorLines({&rack, &asPlanned, &ignores, &late}, "set-ip-config from"), 0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("planApplyStart"), Qt::LeftButton);

        // All 22 went out at once; the list answers meanwhile.
        QTRY_COMPARE(planText("ASPLANNED-1"), QString("already as planned"));
        QTRY_VERIFY_WITH_TIMEOUT(planText("LATE-1").startsWith("confirmed after"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(planText("IGNORES-1").startsWith("not confirmed"), 45000);
        QCOMPARE(planText("IGNORES-1"), QString("not confirmed: no report with 10.77.1.160 / 255.255.255.0 within 30 s"));
        for (int n = 1; n <= changed; ++n) {
            const auto said = planText(changedSerial(n));
            QVERIFY2(said == "confirmed after 0 s" || said == "confirmed after 1 s" || said == "confirmed after 2 s",
                     qPrintable(changedSerial(n) + ": " + said));
        }
        const auto lateSeconds = planText("LATE-1").section(' ', 2, 2).toInt();
        QVERIFY2(lateSeconds >= 5, qPrintable(planText("LATE-1")));
        // It heard the request sent again while it waited.
        QVERIFY(late.countLines("applying it in") >= 2);
        QTRY_COMPARE(text->text(), QString("21 confirmed, 2 already as planned, 1 not confirmed, 1 planned and not found"));
        // The device that ignores the request got it again and again.
        QVERIFY(ignores.countLines("received set-ip-config") >= 10);
        // Requests go out on every network; the device not in the plan takes none.
        QCOMPARE(outside.countLines("applied set-ip-config"), 0);
        QCOMPARE(planText("OTHER-1"), QString("not in the plan"));

        const auto reportFile = files.filePath("report.csv");
        answerFileDialog(reportFile);
        QTest::mouseClick(dialog->findChild<QPushButton*>("planApplySave"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(reportFile));
        const auto report = readFile(reportFile);
        QVERIFY(report.startsWith("\xef\xbb\xbfserialno,dhcp,address,netmask,outcome,seconds\r\n"));
        QVERIFY(report.contains("\r\nPLAN-00001,no,10.77.1.100,255.255.255.0,confirmed,"));
        QVERIFY(report.contains("\r\nASPLANNED-1,no,10.77.1.150,255.255.255.0,already as planned,\r\n"));
        QVERIFY(report.contains("\r\nIGNORES-1,no,10.77.1.160,255.255.255.0,not confirmed,\r\n"));
        QVERIFY(report.contains("\r\nABSENT-1,no,10.77.1.162,255.255.255.0,\"planned, not found\",\r\n"));
        QCOMPARE(report.count("\r\n"), 1 + changed + 5);
        dialog->close();

        // A plan with problems: nothing can be applied, and nothing goes out.
        const auto before = allSimulatorLines({&rack, &asPlanned, &ignores, &late, &outside}, "set-ip-config from");
        writeFile(files.filePath("broken.csv"), "serialno,dhcp,address,netmask\r\nPLAN-00001,no,10.77.1.200,255.255.255.0\r\n"
                                                "PLAN-00002,no,10.77.1.200,255.255.255.0\r\n");
        answerFileDialog(files.filePath("broken.csv"));
        QVERIFY(chooseFromMenu(lab.window(), "openPlan"));
        QTRY_VERIFY(deviceList->planNoticeText().contains("nothing can be sent from it"));
        QVERIFY(deviceList->planNoticeText().contains("line 3: "));
        QVERIFY(!chooseFromMenu(lab.window(), "applyPlan"));
        // Two scan intervals for anything that might still go out.
        QTest::qWait(4000);
        QCOMPARE(allSimulatorLines({&rack, &asPlanned, &ignores, &late, &outside}, "set-ip-config from"), before);
    }

private:
    LabWindow lab;
    QTemporaryDir files;

    static void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray readFile(const QString& name)
    {
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    static int allSimulatorLines(std::initializer_list<SimulatorProcess*> simulators, const QString& text)
    {
        int lines = 0;
        for (auto* simulator : simulators)
            lines += simulator->countLines(text);
        return lines;
    }
};

QTEST_MAIN(PlanInLabTest)
#include "PlanInLabTest.moc"
