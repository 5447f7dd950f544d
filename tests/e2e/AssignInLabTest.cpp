// Addresses assigned to devices selected in the real window, with real
// sockets, against simulated devices in a private lab: lines selected with
// the mouse, the menu from the keyboard, and the devices' own reports as
// the proof.
#include "LabSupport.h"

#include "AssignDialog.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "DiscoveryTask.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "PlanApplyWindow.h"
#include "Startup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {

constexpr int selected = 10;

QString rackSerial(int n)
{
    return QString("RACK-%1").arg(n, 5, 10, QChar('0'));
}

// The static address the device reports now. Simulated devices answer from
// their namespace's one address, whatever they were given.
QString reportedAddress(const QString& serial)
{
    auto* model = deviceList->model();
    const auto row = model->rowOf(serial.toUtf8());
    return row < 0 ? QString("(not listed)") : QString::fromStdString(model->device(row).report.ipaddr);
}

} // namespace

class AssignInLabTest : public QObject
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

    void tenSelectedDevicesTakeConsecutiveAddresses()
    {
        // Two more of the rack that stay unselected.
        SimulatorProcess rack(1, {"--count", QString::number(selected + 2), "--serial-prefix", "RACK-"});
        QTRY_COMPARE_WITH_TIMEOUT(int(rowsWithPrefix("RACK-").size()), selected + 2, 20000);

        // The details view sorted by serial number; the first line clicked,
        // the tenth Shift-clicked.
        auto* choice = listChoiceOf(lab.window());
        choice->setView(ListChoice::View::Details);
        choice->setSort(DeviceModel::SerialColumn, Qt::AscendingOrder);
        auto* table = lab.window()->findChild<DeviceTable*>();
        QCoreApplication::processEvents();
        const auto place = [table](int line) {
            return table->visualRect(table->model()->index(line, DeviceModel::SerialColumn)).center();
        };
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, place(0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, place(selected - 1));
        QCOMPARE(table->selectedDevices().size(), selected);

        QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto* item = menu->findChild<QAction*>("assignAddresses");
        QVERIFY(item && item->isEnabled());
        QPointer<QMenu> open(menu);
        item->trigger();
        if (open)
            open->close();
        QTRY_VERIFY(lab.window()->findChild<AssignDialog*>());
        auto* dialog = lab.window()->findChild<AssignDialog*>();
        auto* first = dialog->findChild<QLineEdit*>("assignFirst");
        first->selectAll();
        QTest::keyClicks(first, "10.77.1.120");
        auto* netmask = dialog->findChild<QLineEdit*>("assignNetmask");
        netmask->selectAll();
        QTest::keyClicks(netmask, "255.255.255.0");
        QTest::mouseClick(dialog->findChild<QPushButton*>("assignApply"), Qt::LeftButton);

        QTRY_VERIFY(lab.window()->findChild<PlanApplyWindow*>());
        auto* applying = lab.window()->findChild<PlanApplyWindow*>();
        auto* text = applying->findChild<QLabel*>("planApplyText");
        QCOMPARE(text->text(),
                 QString("10 to change, 0 already as planned, 0 planned and not found; 2 not in the plan, left alone."));
        QCOMPARE(rack.countLines("set-ip-config from"), 0);
        QTest::mouseClick(applying->findChild<QPushButton*>("planApplyStart"), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(text->text(),
                                  QString("10 confirmed, 0 already as planned, 0 not confirmed, 0 planned and not found"),
                                  40000);
        // Each device reports its address, in the order of the serial numbers.
        for (int n = 1; n <= selected; ++n)
            QCOMPARE(reportedAddress(rackSerial(n)), QString("10.77.1.%1").arg(119 + n));
        QCOMPARE(rack.countLines("applied set-ip-config"), selected);
        for (int n = selected + 1; n <= selected + 2; ++n)
            QCOMPARE(reportedAddress(rackSerial(n)), QString("192.168.0.10"));
        applying->close();
    }

private:
    LabWindow lab;
};

QTEST_MAIN(AssignInLabTest)
#include "AssignInLabTest.moc"
