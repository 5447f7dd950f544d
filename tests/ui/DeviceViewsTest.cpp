#include "DeviceCountsLine.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

QMenu* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closeMenus()
{
    while (auto* menu = openMenu())
        menu->close();
}

QMenu* rightClick(QWidget* widget, QPoint pos)
{
    closeMenus();
    QContextMenuEvent click(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &click);
    return openMenu();
}

QAction* item(QMenu* menu, const char* name, int data = -2)
{
    for (auto* action : menu->findChildren<QAction*>(name)) {
        if (data == -2 || action->data().toInt() == data)
            return action;
    }
    return nullptr;
}

} // namespace

class DeviceViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countsLineSaysHowManyAreSilentOrOutside();
    void countsInGermanWithPluralForms();
    void ctrl2ShowsTheDetailsAndCtrl1TheCards();
    void detailsViewShowsTheSearchingLine();
    void headerSortsBothViewsAndSortByDoesTheSame();
    void detailsMenuActsOnTheSelectedDevices();
    void forgetSilentDevicesRemovesTheRedCards();
    void stateFilterHidesCardsAndLines();

private:
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    // As the program loads it for an English-speaking user: it has the plural forms.
    QTranslator english;

    void feed(const QList<BrenkDiscoverReportV0>& reports)
    {
        readReports(*scripted, reports);
        QCoreApplication::processEvents();
    }
    // The three devices of most cases: the last one outside the computer's
    // network, the second silent.
    void feedThree()
    {
        feed({makeReport("BDS 6 Controller", "A10", "10.77.1.20"), makeReport("BDS 4 Remote I/O", "A2", "10.77.1.3"),
              makeReport("IO Gateway", "B1", "192.168.5.5")});
        fallSilent(1);
    }
    void fallSilent(int device)
    {
        deviceList->model()->findChildren<QTimer*>().at(device)->start(0);
        QTRY_VERIFY(!deviceList->model()->device(device).answering());
        QCoreApplication::processEvents();
    }
    QString countsLine() const
    {
        auto* line = window->findChild<QLabel*>("deviceCounts");
        return line->isVisible() ? line->text() : QString("(hidden)");
    }
    DeviceTable* table() const { return window->findChild<DeviceTable*>(); }
    QStringList cardOrder() const { return shownCardSerials(); }
    QStringList lineOrder() const
    {
        QStringList serials;
        for (int line = 0; line < table()->model()->rowCount(); ++line)
            serials << table()->model()->index(line, DeviceModel::SerialColumn).data().toString();
        return serials;
    }
    QStringList line(int number) const
    {
        QStringList texts;
        for (int column = 0; column < DeviceModel::ColumnCount; ++column)
            texts << table()->model()->index(number, column).data().toString();
        return texts;
    }
};

void DeviceViewsTest::init()
{
    loadTranslationQuietly(english, QLocale(QLocale::English, QLocale::UnitedStates));
    scripted = std::make_unique<ScriptedTask>();
    scripted->script->status.addresses.push_back(sendingFrom("10.77.1.1", 24));
    attachTask(scripted->task);
    scripted->task.sendScan();
    window = showActiveMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void DeviceViewsTest::cleanup()
{
    closeMenus();
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
    QCoreApplication::removeTranslator(&english);
}

void DeviceViewsTest::countsLineSaysHowManyAreSilentOrOutside()
{
    // The searching look stays as it was.
    QCOMPARE(countsLine(), QString("(hidden)"));
    QCOMPARE(window->viewport()->height(), window->height());

    feed({makeReport("IO Gateway", "B1", "192.168.5.5")});
    QCOMPARE(countsLine(), QString("1 device, 1 outside this computer's networks"));
    auto* line = window->findChild<QLabel*>("deviceCounts");
    QCOMPARE(window->viewport()->geometry().bottom() + 1, line->geometry().top());

    feed({makeReport("BDS 6 Controller", "A10", "10.77.1.20"), makeReport("BDS 4 Remote I/O", "A2", "10.77.1.3")});
    QCOMPARE(countsLine(), QString("3 devices, 1 outside this computer's networks"));
    fallSilent(2);
    QCOMPARE(countsLine(), QString("3 devices, 1 silent, 1 outside this computer's networks"));

    // The computer joins the outside device's network.
    scripted->script->status.addresses.push_back(sendingFrom("192.168.5.1", 24));
    scripted->task.sendScan();
    QCoreApplication::processEvents();
    QCOMPARE(countsLine(), QString("3 devices, 1 silent"));
}

void DeviceViewsTest::countsInGermanWithPluralForms()
{
    QTranslator translator;
    loadTranslationQuietly(translator, QLocale("de_DE"));
    QCOMPARE(DeviceCountsLine::countsText(1, 1, 1),
             QString::fromUtf8("1 Ger\xc3\xa4t, 1 ohne Antwort, 1 au\xc3\x9f" "erhalb der Netzwerke dieses Computers"));
    QCOMPARE(DeviceCountsLine::countsText(50, 3, 0), QString::fromUtf8("50 Ger\xc3\xa4te, 3 ohne Antwort"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&english);
    QCOMPARE(DeviceCountsLine::countsText(2, 0, 2), QString("2 devices, 2 outside this computer's networks"));
}

void DeviceViewsTest::ctrl2ShowsTheDetailsAndCtrl1TheCards()
{
    feedThree();
    const auto cardsWidth = window->width();
    QVERIFY(!table()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(table()->isVisible());
    QCOMPARE(listChoiceOf(window.get())->view(), ListChoice::View::Details);
    QVERIFY2(window->width() > cardsWidth, QByteArray::number(window->width()));
    // Over the column, above the counts line.
    QCOMPARE(table()->geometry().bottom() + 1, window->findChild<QLabel*>("deviceCounts")->geometry().top());
    QCOMPARE(lineOrder(), (QStringList{"A10", "A2", "B1"}));
    QCOMPARE(line(0).mid(0, 6), (QStringList{"BDS 6 Controller", "A10", "10.77.1.20", "255.255.255.0", "off",
                                             "00:11:22:33:44:55"}));
    QCOMPARE(line(0).at(DeviceModel::StateColumn), QString("Answering"));
    QCOMPARE(line(1).at(DeviceModel::StateColumn), QString("Silent for 0 s"));
    // Not only by colour.
    QCOMPARE(table()->model()->index(1, DeviceModel::StateColumn).data(Qt::ForegroundRole).value<QColor>(),
             QColor(255, 0, 0));
    QCOMPARE(table()->model()->index(2, DeviceModel::IpColumn).data(Qt::ForegroundRole).value<QColor>(),
             QColor(176, 96, 0));

    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!table()->isVisible());
    QCOMPARE(window->width(), cardsWidth);

    // Near the screen's right edge, the wider window moves in to stay whole.
    const auto screen = window->screen()->availableGeometry();
    window->move(screen.right() - window->frameGeometry().width() - 10, window->y());
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY2(window->width() > cardsWidth, QByteArray::number(window->width()));
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);

    // The View entry of the menu does the same.
    auto* menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    QVERIFY(menu);
    item(menu, "viewDetails")->trigger();
    QVERIFY(table()->isVisible());
    menu = rightClick(table()->viewport(), QPoint(5, table()->viewport()->height() - 5));
    QVERIFY(menu);
    QVERIFY(item(menu, "viewDetails")->isChecked());
    item(menu, "viewCards")->trigger();
    QVERIFY(!table()->isVisible());
}

void DeviceViewsTest::detailsViewShowsTheSearchingLine()
{
    // Before any device answers, the empty table does not hide why it is empty.
    const QString searching = "No Brenk devices found, searching ...";
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    QVERIFY(table()->isVisible());
    QTRY_VERIFY2(readableLines(window.get()).contains(searching), qPrintable(readableLines(window.get()).join('|')));
    const auto emptyTableHeight = table()->height();
    feedThree();
    QTRY_VERIFY(!readableLines(window.get()).contains(searching));
    QTRY_VERIFY2(table()->height() > emptyTableHeight, QByteArray::number(table()->height()));
}

void DeviceViewsTest::headerSortsBothViewsAndSortByDoesTheSame()
{
    feedThree();
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    auto* header = table()->horizontalHeader();
    const auto click = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };

    click(DeviceModel::SerialColumn);
    QCOMPARE(lineOrder(), (QStringList{"A2", "A10", "B1"}));
    click(DeviceModel::SerialColumn);
    QCOMPARE(lineOrder(), (QStringList{"B1", "A10", "A2"}));
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(cardOrder(), (QStringList{"B1", "A10", "A2"}));
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    click(DeviceModel::StateColumn);
    QCOMPARE(lineOrder(), (QStringList{"A2", "A10", "B1"}));
    QCOMPARE(listChoiceOf(window.get())->sortColumn(), int(DeviceModel::StateColumn));

    // The cards follow once in view; Tab goes through them as sorted.
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(cardOrder(), (QStringList{"A2", "A10", "B1"}));
    columnRows().at(1)->findChild<QWidget*>("changeip")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->parentWidget(), static_cast<QWidget*>(columnRows().at(2)));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("openweb"));
    // And back: to the gear of the card above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->parentWidget(), static_cast<QWidget*>(columnRows().at(1)));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("changeip"));

    // The cards' Sort by: the IP, by value, then the other way round.
    auto* menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    item(menu, "sortColumn", DeviceModel::IpColumn)->trigger();
    closeMenus();
    QCoreApplication::processEvents();
    QCOMPARE(cardOrder(), (QStringList{"A2", "A10", "B1"}));
    menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    QVERIFY(item(menu, "sortColumn", DeviceModel::IpColumn)->isChecked());
    item(menu, "sortDescending")->trigger();
    closeMenus();
    QCoreApplication::processEvents();
    QCOMPARE(cardOrder(), (QStringList{"B1", "A10", "A2"}));
    QCOMPARE(header->sortIndicatorSection(), int(DeviceModel::IpColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Back to the order of first answer.
    menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    item(menu, "sortNone")->trigger();
    closeMenus();
    QCoreApplication::processEvents();
    QCOMPARE(cardOrder(), (QStringList{"A10", "A2", "B1"}));
    QCOMPARE(lineOrder(), cardOrder());
}

void DeviceViewsTest::detailsMenuActsOnTheSelectedDevices()
{
    feedThree();
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    auto* view = table();
    const auto lineCentre = [&](int line) { return view->visualRect(view->model()->index(line, 1)).center(); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, lineCentre(0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, lineCentre(2));
    QCOMPARE(view->selectedDevices(), (QVector<int>{0, 2}));

    auto* menu = rightClick(view->viewport(), lineCentre(2));
    QVERIFY(menu);
    QVERIFY(!item(menu, "openWeb")->isEnabled());
    QVERIFY(!item(menu, "configure")->isEnabled());
    QApplication::clipboard()->clear();
    item(menu, "copySerial")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("A10\r\nB1"));
    menu = rightClick(view->viewport(), lineCentre(2));
    item(menu, "copyRow")->trigger();
    const auto rows = QApplication::clipboard()->text().split("\r\n");
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[1].startsWith("IO Gateway\tB1\t"));

    // A line outside the selection becomes the selection.
    UrlRecorder browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");
    menu = rightClick(view->viewport(), lineCentre(1));
    QCOMPARE(view->selectedDevices(), QVector<int>{1});
    item(menu, "openWeb")->trigger();
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(browser.urls, QList<QUrl>{QUrl("http://10.77.1.3")});

    // The menu key on the table.
    closeMenus();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Menu);
    QVERIFY(openMenu());
    QVERIFY(item(openMenu(), "copySerial"));
}

void DeviceViewsTest::forgetSilentDevicesRemovesTheRedCards()
{
    feedThree();
    auto* menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    QVERIFY(item(menu, "forgetSilent")->isEnabled());
    item(menu, "forgetSilent")->trigger();
    closeMenus();
    QCoreApplication::processEvents();
    QCOMPARE(cardOrder(), (QStringList{"A10", "B1"}));
    QCOMPARE(columnRows().size(), size_t{2});
    QCOMPARE(countsLine(), QString("2 devices, 1 outside this computer's networks"));
    menu = rightClick(window->widget(), QPoint(10, window->widget()->height() - 60));
    QVERIFY(!item(menu, "forgetSilent")->isEnabled());

    // A forgotten device that answers again is listed anew, at the end.
    feed({makeReport("BDS 4 Remote I/O", "A2", "10.77.1.3")});
    QCOMPARE(cardOrder(), (QStringList{"A10", "B1", "A2"}));
}

void DeviceViewsTest::stateFilterHidesCardsAndLines()
{
    feedThree();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    auto* state = window->findChild<QComboBox*>("stateFilter");
    QCOMPARE(state->count(), 4);
    const QList<QStringList> shown{{"A10", "A2", "B1"}, {"A10", "B1"}, {"A2"}, {"B1"}};
    for (int choice = 0; choice < state->count(); ++choice) {
        state->setCurrentIndex(choice);
        QCOMPARE(cardOrder(), shown[choice]);
        QCOMPARE(lineOrder(), shown[choice]);
    }
    QCOMPARE(window->findChild<QLabel*>("filterCounts")->text(), QString("2 of 3 hidden"));
    // The silent device answers again: it leaves "silent".
    state->setCurrentIndex(2);
    feed({makeReport("BDS 4 Remote I/O", "A2", "10.77.1.3")});
    QCOMPARE(cardOrder(), QStringList());
    QTest::keyClick(window->findChild<QLineEdit*>("filter"), Qt::Key_Escape);
    QCOMPARE(cardOrder().size(), 3);
}

QTEST_MAIN(DeviceViewsTest)
#include "DeviceViewsTest.moc"
