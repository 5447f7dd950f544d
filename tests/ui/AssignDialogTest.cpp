// "Assign addresses..." on devices selected in the window: the plan it makes
// before anything is sent, what it refuses, and that the plan then goes the
// way of a plan from a file.
#include "AssignDialog.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "FallSilent.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "OpenPlan.h"
#include "PlanApplyWindow.h"
#include "Row.h"
#include "UiTestSupport.h"

#include <QContextMenuEvent>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>

namespace {

// The device as it stores and answers at `ip`.
BrenkDiscoverReportV0 device(const char* serial, const char* ip)
{
    auto report = makeReport("BDS", serial, ip);
    report.ipaddr = ip;
    return report;
}

// "A2 10.0.0.50 / 255.255.255.0" for each line of the dialog's plan.
QStringList previewOf(AssignDialog* dialog)
{
    auto* table = dialog->findChild<QTableWidget*>("assignPreview");
    QStringList lines;
    for (int line = 0; line < table->rowCount(); ++line)
        lines << table->item(line, 0)->text() + " " + table->item(line, 3)->text();
    return lines;
}

Row* rowFor(const QString& serial)
{
    for (auto* row : deviceList->rows()) {
        if (row->serialno() == serial)
            return row;
    }
    return nullptr;
}

template <typename Widget>
Widget* visible()
{
    for (auto* widget : topLevelWindows<Widget>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class AssignDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void planOfTheSelection_data();
    void planOfTheSelection();
    void assignedPlanIsAppliedAsAnOpenedPlan();
    void selectionKeepsItsDevicesWhenTheListForgetsOthers();
    void cardsAreSelectedByClicksAndKeys();

private:
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    QTranslator english;

    DeviceTable* table() const { return window->findChild<DeviceTable*>(); }
    // Ctrl-clicks each line of the details view whose serial number is named,
    // then opens the menu with the menu key and chooses "Assign addresses...".
    AssignDialog* assignTo(const QStringList& serials)
    {
        listChoiceOf(window.get())->setView(ListChoice::View::Details);
        QCoreApplication::processEvents();
        auto* lines = table()->model();
        for (int line = 0; line < lines->rowCount(); ++line) {
            if (!serials.contains(lines->index(line, DeviceModel::SerialColumn).data().toString()))
                continue;
            const auto place = table()->visualRect(lines->index(line, DeviceModel::SerialColumn)).center();
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ControlModifier, place);
        }
        QTest::keyClick(table(), Qt::Key_Menu);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        auto* item = menu ? menu->findChild<QAction*>("assignAddresses") : nullptr;
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        menu->close();
        QCoreApplication::processEvents();
        return visible<AssignDialog>();
    }
};

void AssignDialogTest::init()
{
    loadTranslationQuietly(english, QLocale(QLocale::English, QLocale::UnitedStates));
    scripted = std::make_unique<ScriptedTask>();
    scripted->script->status.addresses.push_back(sendingFrom("10.0.0.1", 24));
    attachTask(scripted->task);
    scripted->task.sendScan();
    window = showActiveMainWindow();
    // Listed in the order of first answer; C3 is not selected in any case.
    readReports(*scripted, {device("A10", "10.0.0.20"), device("A2", "10.0.0.21"), device("B1", "10.0.0.22"),
                            device("C3", "10.0.0.12")});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void AssignDialogTest::cleanup()
{
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
    QCoreApplication::removeTranslator(&english);
}

void AssignDialogTest::planOfTheSelection_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("netmask");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("plan");
    // A part of what the dialog says keeps it from going on; empty: it may.
    QTest::addColumn<QString>("refusal");

    const auto bySerial = int(AssignDialog::Order::BySerial);
    const auto asListed = int(AssignDialog::Order::AsListed);
    QTest::newRow("by serial number, A2 before A10")
        << "10.0.0.50" << "255.255.255.0" << bySerial
        << QStringList{"A2 10.0.0.50 / 255.255.255.0", "A10 10.0.0.51 / 255.255.255.0", "B1 10.0.0.52 / 255.255.255.0"}
        << "";
    QTest::newRow("as listed")
        << "10.0.0.50" << "255.255.255.0" << asListed
        << QStringList{"A10 10.0.0.50 / 255.255.255.0", "A2 10.0.0.51 / 255.255.255.0", "B1 10.0.0.52 / 255.255.255.0"}
        << "";
    QTest::newRow("past the network's end")
        << "10.0.0.253" << "255.255.255.0" << bySerial
        << QStringList{"A2 10.0.0.253 / 255.255.255.0", "A10 10.0.0.254 / 255.255.255.0", "B1 no address left"}
        << "3 addresses from 10.0.0.253 run past the end of the network 10.0.0.0/24, which has room for 2 from there";
    QTest::newRow("the network's own address")
        << "10.0.1.0" << "255.255.255.0" << bySerial
        << QStringList{"A2 10.0.1.0 / 255.255.255.0", "A10 no address left", "B1 no address left"}
        << "10.0.1.0 is the address of the network 10.0.1.0/24 itself";
    QTest::newRow("another listed device answers at one")
        << "10.0.0.11" << "255.255.255.0" << bySerial
        << QStringList{"A2 10.0.0.11 / 255.255.255.0", "A10 10.0.0.12 / 255.255.255.0", "B1 10.0.0.13 / 255.255.255.0"}
        << "10.0.0.12 is taken: the device C3 (BDS) answers at it";
    // A2 takes the address of A10, which moves on to that of A2.
    QTest::newRow("swapped within the selection")
        << "10.0.0.20" << "255.255.255.0" << bySerial
        << QStringList{"A2 10.0.0.20 / 255.255.255.0", "A10 10.0.0.21 / 255.255.255.0", "B1 10.0.0.22 / 255.255.255.0"}
        << "";
}

void AssignDialogTest::planOfTheSelection()
{
    QFETCH(QString, first);
    QFETCH(QString, netmask);
    QFETCH(int, order);
    QFETCH(QStringList, plan);
    QFETCH(QString, refusal);

    auto* dialog = assignTo({"A10", "A2", "B1"});
    QVERIFY(dialog);
    auto* orderBox = dialog->findChild<QComboBox*>("assignOrder");
    orderBox->setCurrentIndex(orderBox->findData(order));
    // Typed over what the dialog offers, as a user does.
    for (const auto& [name, text] : {std::pair("assignFirst", first), std::pair("assignNetmask", netmask)}) {
        auto* field = dialog->findChild<QLineEdit*>(name);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    QCOMPARE(previewOf(dialog), plan);
    const auto said = dialog->findChild<QLabel*>("assignProblems")->text();
    auto* apply = dialog->findChild<QPushButton*>("assignApply");
    if (refusal.isEmpty()) {
        QVERIFY2(dialog->refusals().isEmpty(), qPrintable(said));
        QVERIFY(apply->isEnabled());
    } else {
        QVERIFY2(said.contains(refusal), qPrintable(said));
        QVERIFY(!apply->isEnabled());
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
    }
    QVERIFY(!window->findChild<OpenPlan*>("openPlan")->isOpen());
    QVERIFY(scripted->setIpConfigRequests().empty());
}

void AssignDialogTest::selectionKeepsItsDevicesWhenTheListForgetsOthers()
{
    auto* dialog = assignTo({"A2", "B1"});
    QVERIFY(dialog);
    // A10, listed first, falls silent and is forgotten while the dialog is
    // open: every device after it moves up a row.
    auto* model = deviceList->model();
    deviceFallsSilent(model, "A10");
    model->forgetSilent();
    QCOMPARE(model->rowOf("A2"), 0);
    auto* field = dialog->findChild<QLineEdit*>("assignFirst");
    field->selectAll();
    QTest::keyClicks(field, "10.0.0.50");
    QCOMPARE(previewOf(dialog), (QStringList{"A2 10.0.0.50 / 255.255.255.0", "B1 10.0.0.51 / 255.255.255.0"}));

    // B1 goes as well: the plan holds only what is still listed.
    deviceFallsSilent(model, "B1");
    model->forgetSilent();
    QTRY_COMPARE(previewOf(dialog), QStringList{"A2 10.0.0.50 / 255.255.255.0"});
}

void AssignDialogTest::assignedPlanIsAppliedAsAnOpenedPlan()
{
    auto* dialog = assignTo({"A10", "A2", "B1"});
    QVERIFY(dialog);
    // As offered: from the address of the first device by serial number on.
    QCOMPARE(dialog->findChild<QLineEdit*>("assignFirst")->text(), QString("10.0.0.21"));
    QCOMPARE(dialog->findChild<QLineEdit*>("assignNetmask")->text(), QString("255.255.255.0"));
    auto* first = dialog->findChild<QLineEdit*>("assignFirst");
    first->selectAll();
    QTest::keyClicks(first, "10.0.0.60");
    QTest::mouseClick(dialog->findChild<QPushButton*>("assignApply"), Qt::LeftButton);
    QCoreApplication::processEvents();

    // The plan is open as one from a file is, and the summary comes first.
    auto* plan = window->findChild<OpenPlan*>("openPlan");
    QVERIFY(plan->usable());
    QCOMPARE(table()->model()->index(0, DeviceModel::PlanColumn).data().toString(),
             QString("planned 10.0.0.61 / 255.255.255.0"));
    QCOMPARE(deviceList->planNoticeText(), QString("Address plan assigned in the window"));
    auto* applyWindow = visible<PlanApplyWindow>();
    QVERIFY(applyWindow);
    QCOMPARE(applyWindow->findChild<QLabel*>("planApplyText")->text(),
             QString("3 to change, 0 already as planned, 0 planned and not found; 1 not in the plan, left alone."));
    QVERIFY(scripted->setIpConfigRequests().empty());

    QTest::mouseClick(applyWindow->findChild<QPushButton*>("planApplyStart"), Qt::LeftButton);
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(3));
    readReports(*scripted, {device("A2", "10.0.0.60"), device("A10", "10.0.0.61"), device("B1", "10.0.0.62")});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(applyWindow->findChild<QLabel*>("planApplyText")->text(),
             QString("3 confirmed, 0 already as planned, 0 not confirmed, 0 planned and not found"));
    applyWindow->close();
}

// The menu on a card is about every card selected; a card outside the
// selection becomes the selection.
void AssignDialogTest::cardsAreSelectedByClicksAndKeys()
{
    const auto card = [](const char* serial) { return rowFor(serial)->findChild<QLabel*>("serialno"); };
    const auto assignedTo = [this](QWidget* on) {
        auto* column = window->widget();
        const auto place = on->mapTo(column, on->rect().center());
        QContextMenuEvent request(QContextMenuEvent::Mouse, place, column->mapToGlobal(place));
        QApplication::sendEvent(column, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return QStringList{"(no menu)"};
        menu->findChild<QAction*>("assignAddresses")->trigger();
        menu->close();
        auto* dialog = visible<AssignDialog>();
        QStringList serials;
        for (const auto& line : previewOf(dialog))
            serials << line.section(' ', 0, 0);
        dialog->close();
        return serials;
    };
    const auto selectedCards = [] {
        QStringList serials;
        for (auto* row : deviceList->rows()) {
            if (row->isSelected() && row->accessibleDescription().endsWith(", selected"))
                serials << row->serialno();
        }
        return serials;
    };

    QTest::mouseClick(card("A10"), Qt::LeftButton);
    QTest::mouseClick(card("B1"), Qt::LeftButton, Qt::ShiftModifier);
    QCOMPARE(selectedCards(), QStringList({"A10", "A2", "B1"}));
    QTest::mouseClick(card("A2"), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(selectedCards(), QStringList({"A10", "B1"}));
    QCOMPARE(assignedTo(card("B1")), QStringList({"A10", "B1"}));
    // Outside the selection: the menu is about that card alone.
    QCOMPARE(assignedTo(card("C3")), QStringList({"C3"}));
    QCOMPARE(selectedCards(), QStringList({"C3"}));

    // From the keyboard, in a card's buttons.
    QApplication::setActiveWindow(window.get());
    auto* web = rowFor("A10")->findChild<QPushButton*>("openweb");
    web->setFocus();
    QTest::keyClick(web, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), rowFor("B1")->findChild<QPushButton*>("openweb"));
    QCOMPARE(selectedCards(), QStringList({"A10", "A2", "B1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->findChild<QAction*>("copySerial")->text(), QString("Copy serial numbers"));
    menu->close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selectedCards(), QStringList({"A10", "A2", "B1", "C3"}));
}

QTEST_MAIN(AssignDialogTest)
#include "AssignDialogTest.moc"
