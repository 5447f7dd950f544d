#include "DeviceList.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace {

BrenkDiscoverReportV0 device(std::string type, std::string serial, std::string ip, std::string mac)
{
    auto report = makeReport(std::move(type), std::move(serial), std::move(ip));
    // Replaces the MAC that makeReport() gives every device, so that a search can tell the devices
    // apart by it.
    report.mac = std::move(mac);
    // Not searched: what a device stores is not where it answers.
    report.ipaddr = "192.168.9.9";
    return report;
}

} // namespace

class DeviceFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlFOpensTheFieldAboveTheListAndEscapeClosesIt();
    void hidesRowsThatDoNotContainTheText_data();
    void hidesRowsThatDoNotContainTheText();
    void rowsFollowTheFilterAsDevicesReport();
    void tabGoesThroughTheRowsInListOrder();

private:
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;

    void feed(const QList<BrenkDiscoverReportV0>& reports)
    {
        readReports(*scripted, reports);
        QCoreApplication::processEvents();
    }
    QWidget* bar() const { return window->findChild<QWidget*>("filterBar"); }
    QLineEdit* field() const { return window->findChild<QLineEdit*>("filter"); }
    QString counts() const { return window->findChild<QLabel*>("filterCounts")->text(); }
    QStringList shownSerials() const { return shownCardSerials(); }
};

void DeviceFilterTest::init()
{
    scripted = std::make_unique<ScriptedTask>();
    attachTask(scripted->task);
    window = showActiveMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Two devices share the network 10.77.1. and two the start of the MAC, so a search can pick
    // one, two or all three.
    feed({device("BDS 6 Controller", "60-00184", "10.77.1.20", "00:11:22:33:44:55"),
          device("BDS 4 Remote I/O", "40-01027", "10.77.2.31", "00:aa:bb:cc:dd:01"),
          device("IO Gateway", "20-00093", "10.77.1.47", "00:aa:bb:cc:dd:02")});
}

void DeviceFilterTest::cleanup()
{
    // The window goes before the task that feeds it.
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
}

void DeviceFilterTest::ctrlFOpensTheFieldAboveTheListAndEscapeClosesIt()
{
    // Closed, it takes no space: the column starts at the window's top.
    const auto closedViewport = window->viewport()->geometry();
    QCOMPARE(closedViewport.top(), 0);
    QVERIFY(!bar()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar()->isVisible());
    QCOMPARE(QApplication::focusWidget(), field());
    const auto viewport = window->viewport()->geometry();
    // QRect::bottom() is the last row of pixels inside the rectangle, so the list starts one below
    // it, without gap or overlap.
    QCOMPARE(viewport.top(), bar()->geometry().bottom() + 1);
    QCOMPARE(viewport.width(), 480);
    QCOMPARE(bar()->geometry(), QRect(0, 0, 480, viewport.top()));
    QCOMPARE(counts(), QString("0 of 3 hidden"));

    // Matches "BDS 6 Controller" in spite of the case; the other two devices are hidden, hence 2
    // of 3.
    QTest::keyClicks(field(), "CONTROL");
    QCOMPARE(shownSerials(), QStringList{"60-00184"});
    QCOMPARE(counts(), QString("2 of 3 hidden"));

    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QCOMPARE(field()->text(), QString());
    QCOMPARE(shownSerials(), (QStringList{"60-00184", "40-01027", "20-00093"}));
    QCOMPARE(window->viewport()->geometry(), closedViewport);

    // Opened again, it starts from nothing.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(field()->text(), QString());
    QCOMPARE(shownSerials().size(), 3);
}

void DeviceFilterTest::hidesRowsThatDoNotContainTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("type, any case") << "controller" << QStringList{"60-00184"};
    // "BDS 4 Remote I/O" stays hidden: the slash stands between its two letters, and they are not
    // searched one by one.
    QTest::newRow("letters of two words") << "io" << QStringList{"20-00093"};
    QTest::newRow("serial number") << "-0" << QStringList{"60-00184", "40-01027", "20-00093"};
    QTest::newRow("part of a serial number") << "1027" << QStringList{"40-01027"};
    QTest::newRow("network of the IP") << "10.77.1." << QStringList{"60-00184", "20-00093"};
    QTest::newRow("MAC, any case") << "DD:01" << QStringList{"40-01027"};
    // Every device stores an address in 192.168., so a search that looked at it would show all
    // three.
    QTest::newRow("stored address is not searched") << "192.168" << QStringList{};
    QTest::newRow("nothing matches") << "xyz" << QStringList{};
    QTest::newRow("blank is a character") << " 6" << QStringList{"60-00184"};
}

void DeviceFilterTest::hidesRowsThatDoNotContainTheText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);

    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    field()->setText(text);
    QCOMPARE(shownSerials(), shown);
    // Follows from the expected rows: with one shown it reads "2 of 3 hidden", with none "3 of 3
    // hidden".
    QCOMPARE(counts(), QString("%1 of 3 hidden").arg(3 - shown.size()));
    // Hidden rows leave no gap: the shown ones stack from the top.
    int top = 0;
    for (auto* row : columnRows()) {
        if (!row->isVisible())
            continue;
        // Up to 19 pixels of spacing are allowed between the end of one shown row and the start of
        // the next. `top` moves on only at visible rows, so space kept for a hidden one would
        // count as a gap.
        QVERIFY(row->y() - top < 20);
        top = row->geometry().bottom() + 1;
    }
}

void DeviceFilterTest::rowsFollowTheFilterAsDevicesReport()
{
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field(), "10.77.1.");
    QCOMPARE(counts(), QString("1 of 3 hidden"));

    // New devices: in the filter's network or not, within one tick; one
    // moves into it before its row is shown.
    feed({device("BDS 2", "N-1", "10.77.2.5", "m"), device("BDS 2", "N-2", "10.77.1.5", "m"),
          device("BDS 2", "N-3", "10.77.2.6", "m"), device("BDS 2", "N-3", "10.77.1.6", "m")});
    QCOMPARE(shownSerials(), (QStringList{"60-00184", "20-00093", "N-2", "N-3"}));
    QCOMPARE(counts(), QString("2 of 6 hidden"));

    // A device moving into the filtered network shows, one leaving it hides.
    feed({device("BDS 4 Remote I/O", "40-01027", "10.77.1.31", "00:aa:bb:cc:dd:01"),
          device("IO Gateway", "20-00093", "10.77.2.47", "00:aa:bb:cc:dd:02")});
    QCOMPARE(shownSerials(), (QStringList{"60-00184", "40-01027", "N-2", "N-3"}));
    QCOMPARE(counts(), QString("2 of 6 hidden"));

    QTest::keyClick(field(), Qt::Key_Escape);
    QCOMPARE(shownSerials().size(), 6);
}

// Screen order: the filter field and its state while it is open, each row's
// web and gear button, then the license button.
void DeviceFilterTest::tabGoesThroughTheRowsInListOrder()
{
    feed({device("BDS 2", "N-1", "10.77.2.5", "m")});
    QStringList order;
    const auto name = [](QWidget* widget) {
        for (auto* parent = widget; parent; parent = parent->parentWidget()) {
            if (auto* row = qobject_cast<Row*>(parent))
                return row->serialno() + "/" + widget->objectName();
        }
        if (auto* button = qobject_cast<QPushButton*>(widget))
            return button->text();
        return widget->objectName();
    };
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    for (int i = 0; i < 11; ++i) {
        order << name(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"filter", "stateFilter", "60-00184/openweb", "60-00184/changeip", "40-01027/openweb",
                                 "40-01027/changeip", "20-00093/openweb", "20-00093/changeip", "N-1/openweb",
                                 "N-1/changeip", "License Notice"}));

    // Rows the filter hides are passed over.
    field()->setText("N-1");
    auto* state = window->findChild<QWidget*>("stateFilter");
    state->setFocus();
    QTest::keyClick(state, Qt::Key_Tab);
    QCOMPARE(name(QApplication::focusWidget()), QString("N-1/openweb"));
}

QTEST_MAIN(DeviceFilterTest)
#include "DeviceFilterTest.moc"
