#include "DeviceList.h"
#include "FallSilent.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "NetworksDialog.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

AddressStatus on(const char* adapter, const char* address)
{
    auto entry = sendingFrom(address, 24);
    entry.network.adapter = adapter;
    return entry;
}

// Two networks and loopback, as the computer and its transport have them.
struct TwoNetworks
{
    ScriptedTask scripted;
    TwoNetworks()
    {
        scripted.script->status = TransportStatus{{on("lo", "127.0.0.1"), on("eth0", "10.77.1.1"),
                                                   on("Ethernet 2", "10.77.2.1")}};
        scripted.script->status.addresses[0].network.netmask = sendingFrom("127.0.0.1", 8).network.netmask;
    }
    std::vector<LocalNetwork> networks() const
    {
        std::vector<LocalNetwork> result;
        for (const auto& entry : scripted.script->status.addresses)
            result.push_back(entry.network);
        return result;
    }
    NetworksDialog::ListNetworks lister() const
    {
        return [this] { return networks(); };
    }
};

QStringList rowsOf(QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto* item = list->topLevelItem(i);
        rows << QString("%1 %2 %3 %4")
                    .arg(item->checkState(0) == Qt::Checked ? "[x]" : "[ ]", item->text(0), item->text(1),
                         item->text(2));
    }
    return rows;
}

// A click into the check box of a row, where the user clicks it.
void clickCheckBox(QTreeWidget* list, int row)
{
    const auto rect = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.height() / 2 + 2, rect.center().y()));
}

} // namespace

class NetworksDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void uncheckingLeavesTheNetworkOutAtOnce();
    void silentRowSaysItsNetworkIsUnchecked();
    void diagnosisSaysWhenEveryNetworkIsUnchecked();
};

// Every network but loopback, with adapter, address and prefix, checked;
// a click on one leaves it out of the scans and the hearing at once and by
// adapter and network, and a second click takes it back.
void NetworksDialogTest::uncheckingLeavesTheNetworkOutAtOnce()
{
    TwoNetworks computer;
    auto& task = computer.scripted.task;
    NetworksDialog dialog(task, computer.lister());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy changed(&dialog, &NetworksDialog::networksChanged);
    auto* list = dialog.findChild<QTreeWidget*>("networkList");
    QCOMPARE(rowsOf(list), (QStringList{"[x] eth0 10.77.1.1 /24", "[x] Ethernet 2 10.77.2.1 /24"}));

    const auto scansBefore = computer.scripted.script->sent.size();
    clickCheckBox(list, 1);
    QCOMPARE(rowsOf(list), (QStringList{"[x] eth0 10.77.1.1 /24", "[ ] Ethernet 2 10.77.2.1 /24"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(task.uncheckedNetworks(), std::vector<std::string>{"Ethernet 2 10.77.2.0/24"});
    QCOMPARE(computer.scripted.script->selection.leftOutTexts(), task.uncheckedNetworks());
    QCOMPARE(computer.scripted.script->sent.size(), scansBefore + 1);
    QCOMPARE(task.status().unchecked.size(), size_t{1});
    QCOMPARE(task.status().addresses.size(), size_t{2});

    // Opened again, it shows the choice the task keeps.
    NetworksDialog again(task, computer.lister());
    QCOMPARE(rowsOf(again.findChild<QTreeWidget*>("networkList")), rowsOf(list));

    clickCheckBox(list, 1);
    QCOMPARE(changed.count(), 2);
    QVERIFY(task.uncheckedNetworks().empty());
    QVERIFY(task.status().unchecked.empty());
}

// The devices of an unchecked network fall silent, and their tooltip says
// why; a device elsewhere says nothing of it.
void NetworksDialogTest::silentRowSaysItsNetworkIsUnchecked()
{
    TwoNetworks computer;
    attachTask(computer.scripted.task);
    auto window = createMainWindow();
    handleReport(makeReport("Brenk PLC", "A1", "10.77.2.7"));
    handleReport(makeReport("Brenk Relay", "B2", "10.77.1.7"));
    const auto rows = columnRows();
    QCOMPARE(rows.size(), 2);

    computer.scripted.task.setUncheckedNetworks({"Ethernet 2 10.77.2.0/24"});
    everyDeviceFallsSilent(window.get());
    QTRY_VERIFY(!rows.at(0)->answering() && !rows.at(1)->answering());
    const auto tip = [&](int row) { return shownToolTip(rows.at(row)->findChild<QLabel*>("serialno")); };
    QVERIFY2(tip(0).endsWith("\nNot heard: its network Ethernet 2 10.77.2.1/24 is unchecked (Networks... in the "
                             "context menu), so it is neither scanned nor listened on."),
             qPrintable(tip(0)));
    QVERIFY2(!tip(1).contains("unchecked"), qPrintable(tip(1)));
    // Still one of the computer's networks: the address is not flagged as
    // lying outside them.
    QCOMPARE(rows.at(0)->findChild<QLabel*>("ip")->toolTip(), QString());

    window.reset();
    forgetMainWindowPointers();
}

void NetworksDialogTest::diagnosisSaysWhenEveryNetworkIsUnchecked()
{
    TwoNetworks computer;
    attachTask(computer.scripted.task);
    auto window = createMainWindow();
    window->show();
    NetworksDialog dialog(computer.scripted.task, computer.lister());
    auto* list = dialog.findChild<QTreeWidget*>("networkList");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* diagnosis = window->findChild<QLabel*>("diagnosis");
    QVERIFY(diagnosis);
    clickCheckBox(list, 0);
    QVERIFY(!diagnosis->text().contains("unchecked"));
    clickCheckBox(list, 1);
    QCOMPARE(diagnosis->text(), QString("Every network of this computer is unchecked (Networks... in the context "
                                        "menu), so no device is searched for. Check at least one network."));
    QVERIFY(diagnosis->isVisibleTo(window.get()));
    clickCheckBox(list, 1);
    QVERIFY(!diagnosis->text().contains("unchecked"));

    window.reset();
    forgetMainWindowPointers();
}

QTEST_MAIN(NetworksDialogTest)
#include "NetworksDialogTest.moc"
