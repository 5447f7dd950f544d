#include "DeviceList.h"
#include "DeviceModel.h"
#include "DrawnColours.h"
#include "FormSettings.h"
#include "Instream_Ptr.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "MessageEncoding.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The column's items top to bottom as shown, rows by serial number.
QStringList column()
{
    // The prefix tells the kinds apart, so a label can't pass for a row or button with the same
    // text.
    QStringList items;
    for (auto* widget : columnWidgets()) {
        // A row not shown yet is still in the column; a hidden line of text is not.
        if (qobject_cast<QLabel*>(widget) && widget->isHidden())
            continue;
        // Whatever is no row, label or button falls through to "stretch", a null widget included,
        // since qobject_cast gives null for null.
        if (auto* row = qobject_cast<Row*>(widget))
            items << "row:" + row->serialno();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            items << "label:" + label->text();
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            items << "button:" + button->text();
        else
            items << "stretch";
    }
    return items;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hasFixedWidthAndOpensAt400();
    void formLook();
    void listsDevicesInOrderOfFirstAnswer_data();
    void listsDevicesInOrderOfFirstAnswer();
    void rowShowsLastReportOfItsSerial();
    void serialsThatReadAlikeKeepRowsOfTheirOwn_data();
    void serialsThatReadAlikeKeepRowsOfTheirOwn();
    void burstIsShownInOrderAfterItsTick();
    void rowsInViewAreNotPaintedAgainAsTheListGrows();
    void listStopsGrowingAtItsCapAndSaysSo();
    void licenseButtonOpensNotice();
    void diagnosisLineFollowsEveryScanUntilTheFirstReport();

private:
    // Declared before the window, so that without cleanup() the window would still be destroyed
    // first, as members go in reverse order.
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    // Standard output of createMainWindow(), kept because it is printed before the test's own body
    // runs.
    QByteArray startupLog;

    void feed(const QList<BrenkDiscoverReportV0>& reports) { readReports(*scripted, reports); }
};

// Qt Test runs this before each test function and again for each row of a data table. The task is
// attached before the window is made, and the log is read before show(), so it holds the output of
// the construction alone.
void MainWindowTest::init()
{
    scripted = std::make_unique<ScriptedTask>();
    attachTask(scripted->task);
    StdoutCapture output;
    window = createMainWindow();
    startupLog = output.text();
    window->show();
}

// Runs after a failed test too. The window goes while the task still exists, and the shared
// pointers are cleared last, so the next init() doesn't meet pointers to deleted widgets.
void MainWindowTest::cleanup()
{
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
}

void MainWindowTest::hasFixedWidthAndOpensAt400()
{
    // The scroll bar is always shown, so its width comes on top of the column's 480 pixels: a
    // style with a 16 pixel bar gives a window 496 wide.
    const auto width = 480 + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QCOMPARE(window->minimumWidth(), width);
    QCOMPARE(window->maximumWidth(), width);
    QCOMPARE(window->minimumHeight(), 200);
    QCOMPARE(window->size(), QSize(width, 400));
    QCOMPARE(window->windowTitle(), QString("Brenk Discover 5403"));
    QCOMPARE(window->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Two lines are expected: one from the very start, one right after a line break. The count of
    // two breaks, with one at the end, rules out a third line.
    QVERIFY(startupLog.startsWith("widget->width() "));
    QVERIFY(startupLog.contains("\r\narea.width() "));
    QVERIFY(startupLog.endsWith("\r\n"));
    QCOMPARE(startupLog.count("\r\n"), 2);

    // Rows fill the column exactly; nothing scrolls sideways.
    feed({makeReport("BDS 6", "1", "10.77.0.5")});
    // The viewport gets its size through the layout, which may need a pass of the event loop.
    QTRY_COMPARE(window->viewport()->width(), 480);
    QVERIFY(!window->horizontalScrollBar()->isVisible());

    // The measuring row is gone: the only row left is the device's.
    int rows = 0;
    // allWidgets() also lists widgets without a parent, so a row left over outside the window
    // would be counted.
    for (auto* widget : QApplication::allWidgets())
        rows += qobject_cast<Row*>(widget) ? 1 : 0;
    QCOMPARE(rows, 1);
}

void MainWindowTest::formLook()
{
    // The placeholder and the license button have no object names of their own.
    const auto column = columnWidgets();
    // Maps the names in the table below to objects. The license button is found by its place as
    // the last item of the column; other names are looked up as object names.
    const auto find = [&](const char* name) -> QObject* {
        if (qstrcmp(name, "placeholder") == 0)
            return searchLabel;
        if (qstrcmp(name, "license") == 0)
            return column.back();
        return window->findChild<QObject*>(name);
    };
    const std::vector<FormSetting> look{
        {"placeholder", "styleSheet", "QWidget{font: 11pt \"MS Shell Dlg 2\";text-align:\"center\"}"},
        {"placeholder", "margin", 16},
        {"license", "text", "License Notice"},
        {"license", "styleSheet", "text-align:left;color:grey;"},
        {"license", "flat", true},
    };
    // An empty text means that all settings match; otherwise QCOMPARE prints the text returned.
    QCOMPARE(settingsThatDiffer(find, look), QString());

    // The column is white, also where no row covers it.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* columnWidget = window->widget();
    // grab() renders the column widget itself, so the result doesn't depend on what is scrolled
    // into view or covers the window on screen.
    const auto image = columnWidget->grab().toImage();
    QCOMPARE(image.pixelColor(columnWidget->width() - 1, columnWidget->height() / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

// "serials" are the reports in order of arrival, "rows" the serials expected in the column from
// top to bottom.
void MainWindowTest::listsDevicesInOrderOfFirstAnswer_data()
{
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one device, many reports") << QStringList{"A", "A", "A"} << QStringList{"A"};
    QTest::newRow("first arrival, not sorted") << QStringList{"C", "A", "B", "A", "C"} << QStringList{"C", "A", "B"};
    // Five reports make four rows: case, a leading blank and a trailing blank each make another
    // key, while the last "ab" repeats the first.
    QTest::newRow("case and blanks matter") << QStringList{"ab", "AB", " ab", "ab ", "ab"}
                                            << QStringList{"ab", "AB", " ab", "ab "};
    QTest::newRow("empty serial is a key too") << QStringList{"", "x", ""} << QStringList{"", "x"};
    // The length is passed because fromUtf8() would otherwise stop at the zero byte and give "A",
    // the same as the serial it must differ from.
    const auto withZero = QString::fromUtf8("A\0B", 3);
    QTest::newRow("whole bytes, zero included") << QStringList{withZero, "A", withZero} << QStringList{withZero, "A"};
}

void MainWindowTest::listsDevicesInOrderOfFirstAnswer()
{
    QFETCH(QStringList, serials);
    QFETCH(QStringList, rows);

    // Before any report the column holds the placeholder, the stretch and the button.
    QCOMPARE(column(), (QStringList{"label:No Brenk devices found, searching ...", "stretch", "button:License Notice"}));

    // The first report on its own, the others all within one receive tick.
    feed({makeReport("T", serials.first().toStdString(), "10.77.0.5")});
    // The first report already takes the placeholder away, before the others arrive.
    QVERIFY(!searchLabel);
    QList<BrenkDiscoverReportV0> rest;
    for (const auto& serial : serials.mid(1))
        rest.append(makeReport("T", serial.toStdString(), "10.77.0.5"));
    feed(rest);

    QStringList expected;
    for (const auto& serial : rows)
        expected << "row:" + serial;
    expected << "stretch" << "button:License Notice";
    QCOMPARE(column(), expected);
    // New rows become visible with the event loop, hence the retry. The device type is drawn in
    // green.
    for (auto* row : window->widget()->findChildren<Row*>()) {
        QTRY_VERIFY(row->isVisible());
        QCOMPARE(textColour(row->findChild<QLabel*>("devicetype")), QColor(0, 128, 0));
    }
}

void MainWindowTest::rowShowsLastReportOfItsSerial()
{
    auto moved = makeReport("BDS 7", "S-1", "10.77.0.9");
    moved.ipaddr = "10.77.0.90";
    // S-2 shares its address with S-1 and still gets its own row, so the serial is the key and not
    // the address. The third report changes the first row in place, without moving it.
    feed({makeReport("BDS 6", "S-1", "10.77.0.5"), makeReport("BDS 6", "S-2", "10.77.0.5"), moved});

    const auto rows = window->widget()->findChildren<Row*>();
    QCOMPARE(rows.size(), 2);
    auto* row = qobject_cast<Row*>(rowLayout->itemAt(0)->widget());
    QCOMPARE(row->serialno(), QString("S-1"));
    QCOMPARE(row->devicetype(), QString("BDS 7"));
    QCOMPARE(row->ip(), QString("10.77.0.9"));
    QCOMPARE(row->report().ipaddr, std::string("10.77.0.90"));
    QCOMPARE(row->findChild<QPushButton*>("openweb")->text(), QString("http://10.77.0.9"));
}

void MainWindowTest::serialsThatReadAlikeKeepRowsOfTheirOwn_data()
{
    // Serials are kept as QByteArray here, because as QString the two of a pair would be equal.
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    // Each pair reads the same as UTF-8 text, replacement characters and all.
    const auto bytes = [](const char* data, int size) { return QByteArray(data, size); };
    QTest::newRow("invalid bytes swapped") << bytes("\x55\xff\xfe", 3) << bytes("\x55\xfe\xff", 3);
    QTest::newRow("lone continuation bytes") << bytes("S\x80", 2) << bytes("S\xbf", 2);
    QTest::newRow("sequence cut short") << bytes("S\xe2\x82", 3) << bytes("S\xe2\x83", 3);
    QTest::newRow("encoded surrogates") << bytes("\xed\xa0\x80", 3) << bytes("\xed\xa0\x81", 3);
    // The explicit size keeps the zero byte as part of the serial.
    QTest::newRow("zero byte after") << bytes("\xff\0", 2) << bytes("\xfe\0", 2);
    QTest::newRow("zero byte before") << bytes("\0\xff", 2) << bytes("\0\xfe", 2);
    QTest::newRow("zero byte between") << bytes("A\xff\0B", 4) << bytes("A\xfe\0B", 4);
}

void MainWindowTest::serialsThatReadAlikeKeepRowsOfTheirOwn()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const auto text = [](const QByteArray& bytes) { return QString::fromUtf8(bytes.constData(), bytes.size()); };
    // Guards the table: a pair that read differently would prove nothing. "S\x80" and "S\xbf" both
    // become an S and a replacement character.
    QCOMPARE(text(first), text(second));

    feed({makeReport("T", first.toStdString(), "10.77.1.2"), makeReport("T", second.toStdString(), "10.77.2.2"),
          makeReport("T", first.toStdString(), "10.77.1.3")});

    const auto rows = columnRows();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(QByteArray::fromStdString(rows[0]->report().serialno), first);
    QCOMPARE(rows[0]->ip(), QString("10.77.1.3"));
    QCOMPARE(QByteArray::fromStdString(rows[1]->report().serialno), second);
    QCOMPARE(rows[1]->ip(), QString("10.77.2.2"));
    // Shown as before: the bytes read as UTF-8.
    QCOMPARE(rows[1]->serialno(), text(second));

    // Each row's dialog configures its own device.
    for (size_t i = 0; i < rows.size(); ++i) {
        QTest::mouseClick(rows[i]->findChild<QPushButton*>("changeip"), Qt::LeftButton);
        const auto dialogs = topLevelWindows<IpAddrDialog>();
        QCOMPARE(dialogs.size(), 1);
        QTest::mouseClick(dialogs.first()->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        // The dialog must be gone before the next row's turn, or the count of one dialog would
        // fail there.
        QTRY_VERIFY(topLevelWindows<IpAddrDialog>().isEmpty());
        const auto requests = scripted->setIpConfigRequests();
        // Requests add up over the loop: one after the first row, two after the second, with the
        // newest at the back.
        QCOMPARE(requests.size(), i + 1);
        BrenkDiscoverSetIpConfigV0 config;
        Instream_Ptr in(requests.back().data(), static_cast<uint32_t>(requests.back().size()));
        QVERIFY(readSetIpConfig(in, config));
        // Compared as bytes, since the text is the same for both devices.
        QCOMPARE(QByteArray::fromStdString(config.serialno), i == 0 ? first : second);
    }
}

void MainWindowTest::burstIsShownInOrderAfterItsTick()
{
    QList<BrenkDiscoverReportV0> burst;
    for (int i = 0; i < 40; ++i)
        burst.append(makeReport("BDS 6", "S-" + std::to_string(i), "10.77.0.5"));
    feed(burst);
    // The rows already exist when the tick is over; being shown is checked after the event pass.
    QCOMPARE(columnRows().size(), size_t(40));

    // One pass of the event loop shows them all, each below the one before.
    QCoreApplication::processEvents();
    // First y below the previous row. QRect::bottom() is y + height - 1, so a row at 0 with height
    // 100 gives 99, and the next may start at 100.
    int bottom = 0;
    for (auto* row : columnRows()) {
        QVERIFY(row->isVisible());
        QVERIFY2(row->y() >= bottom, qPrintable(row->serialno()));
        QCOMPARE(row->width(), 480);
        QVERIFY(row->height() >= 100 && row->height() <= 102);
        bottom = row->geometry().bottom() + 1;
    }
    QVERIFY(window->widget()->height() >= bottom);
}

// A list of many devices grows batch by batch below the view; painting the
// rows in view again for each batch would cost more than making the rows.
void MainWindowTest::rowsInViewAreNotPaintedAgainAsTheListGrows()
{
    // A window not yet exposed gets no paint events, and a count of zero would then mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Feeds ten new serials, so batch(10) adds S-10 to S-19, and waits until the last row is
    // visible.
    const auto batch = [&](int first) {
        QList<BrenkDiscoverReportV0> reports;
        for (int i = first; i < first + 10; ++i)
            reports.append(makeReport("BDS 6", "S-" + std::to_string(i), "10.77.0.5"));
        feed(reports);
        QTRY_VERIFY(columnRows().back()->isVisible());
    };
    batch(0);
    // Lets the paint events of the first batch run out before counting starts.
    QTest::qWait(50);
    auto* top = columnRows().front();
    PaintCounter painted;
    // An event filter sees the events of its own object alone, so the row's child widgets need it
    // as well.
    top->installEventFilter(&painted);
    for (auto* child : top->findChildren<QWidget*>())
        child->installEventFilter(&painted);
    const auto range = window->verticalScrollBar()->maximum();

    for (int first = 10; first < 40; first += 10) {
        batch(first);
        QTest::qWait(50);
    }
    // Shows that the list did grow past the view, without which zero paints would be no result.
    QVERIFY(window->verticalScrollBar()->maximum() > range);
    QCOMPARE(painted.paints, 0);
    // Whatever comes into view is painted.
    window->verticalScrollBar()->setValue(window->verticalScrollBar()->maximum());
    // Scrolling to the end and back brings the top row into view again. The count must now rise,
    // which proves that the filter sees paints at all.
    window->verticalScrollBar()->setValue(0);
    QTRY_VERIFY(painted.paints > 0);
}

void MainWindowTest::listStopsGrowingAtItsCapAndSaysSo()
{
    auto flood = [this](int from, int to) {
        QList<BrenkDiscoverReportV0> reports;
        for (int i = from; i < to; ++i)
            reports.append(makeReport("T", "S-" + std::to_string(i), "10.77.0.5"));
        feed(reports);
        QCoreApplication::processEvents();
    };
    flood(0, DeviceModel::maxDevices + 10);
    QCOMPARE(columnRows().size(), size_t(DeviceModel::maxDevices));
    const auto items = column();
    QCOMPARE(items.mid(items.size() - 4),
             (QStringList{"row:S-" + QString::number(DeviceModel::maxDevices - 1), "label:The list is full with 2048 devices; further devices are not listed.", "stretch",
                          "button:License Notice"}));

    // Ever more serial numbers make nothing new.
    const auto widgets = QApplication::allWidgets().size();
    const auto objects = window->findChildren<QObject*>().size();
    flood(DeviceModel::maxDevices + 10, DeviceModel::maxDevices + 1000);
    QCOMPARE(QApplication::allWidgets().size(), widgets);
    QCOMPARE(window->findChildren<QObject*>().size(), objects);
    QCOMPARE(columnRows().size(), size_t(DeviceModel::maxDevices));

    // The rows listed still follow their devices.
    feed({makeReport("T", "S-0", "10.77.0.99"), makeReport("T", "S-2000", "10.77.0.98")});
    QCOMPARE(columnRows().front()->ip(), QString("10.77.0.99"));
    QCOMPARE(columnRows()[2000]->ip(), QString("10.77.0.98"));
}

void MainWindowTest::licenseButtonOpensNotice()
{
    auto* button = qobject_cast<QPushButton*>(rowLayout->itemAt(rowLayout->count() - 1)->widget());
    QTest::mouseClick(button, Qt::LeftButton);
    // A second click opens a second notice instead of raising the first.
    QTest::mouseClick(button, Qt::LeftButton);

    const auto windows = topLevelWindows<QTextEdit>();
    QCOMPARE(windows.size(), 2);
    for (auto* notice : windows) {
        QVERIFY(notice->isVisible());
        QVERIFY(notice->testAttribute(Qt::WA_DeleteOnClose));
        const auto text = notice->toPlainText();
        QVERIFY(text.startsWith("Brenk Discover uses the Qt Toolkit\n\nThe Qt Toolkit is Licenses under the following Terms\n"));
        QVERIFY(text.contains(QString::fromUtf8("\xc2\xa9")));
        QVERIFY(text.contains("GNU LESSER GENERAL PUBLIC LICENSE"));
        notice->close();
    }
    // With WA_DeleteOnClose, Qt deletes a closed window later from the event loop, hence the
    // retry.
    QTRY_VERIFY(topLevelWindows<QTextEdit>().isEmpty());
}

void MainWindowTest::diagnosisLineFollowsEveryScanUntilTheFirstReport()
{
    const auto placeholder = "label:No Brenk devices found, searching ...";
    // The line is in the column from the start, below the placeholder, but hidden while it has
    // nothing to say; column() therefore leaves it out.
    const auto* line = qobject_cast<QLabel*>(columnWidgets().at(1));
    QVERIFY(line);
    QCOMPARE(column(), (QStringList{placeholder, "stretch", "button:License Notice"}));

    // A default status carries no address at all, which brings up the text about the missing IPv4
    // address.
    scripted->script->status = TransportStatus{};
    scripted->task.sendScan();
    const auto noAddress = "label:This computer has no IPv4 address except loopback. Connect it to the network of "
                           "the devices.";
    QCOMPARE(column(), (QStringList{placeholder, noAddress, "stretch", "button:License Notice"}));
    QCOMPARE(line->font(), searchLabel->font());
    const auto muted = line->palette().color(QPalette::WindowText);
    QVERIFY(muted != searchLabel->palette().color(QPalette::WindowText));
    // Accepts any middle grey instead of one fixed colour: (128, 128, 128) has saturation 0 and
    // lightness 128 and passes, black and white don't.
    QVERIFY(muted.saturation() < 16 && muted.lightness() > 64 && muted.lightness() < 192);
    QCOMPARE(searchLabel->styleSheet(), QString("QWidget{font: 11pt \"MS Shell Dlg 2\";text-align:\"center\"}"));
    QCOMPARE(searchLabel->margin(), 16);

    // The next scan's status replaces the text, also with nothing to say.
    scripted->script->status = TransportStatus{{heldOn("10.77.1.1", 24)}};
    scripted->task.sendScan();
    QVERIFY(column().at(1).startsWith("label:UDP port 50502 on 10.77.1.1 is in use by another program."));
    scripted->script->status = ScriptedTransport::workingNetwork();
    scripted->task.sendScan();
    QCOMPARE(column(), (QStringList{placeholder, "stretch", "button:License Notice"}));

    // Puts a message up again, so that the report has a visible line to remove along with the
    // placeholder.
    scripted->script->status = TransportStatus{};
    scripted->task.sendScan();
    feed({makeReport("BDS 6", "S-1", "10.77.0.5")});
    QVERIFY(!searchLabel);
    QCOMPARE(column(), (QStringList{"row:S-1", "stretch", "button:License Notice"}));
    // The status is still the one without an address, yet a scan after the first report must not
    // bring the line back.
    scripted->task.sendScan();
    QCOMPARE(column(), (QStringList{"row:S-1", "stretch", "button:License Notice"}));
}

// Supplies main() with a QApplication. The moc output is included below because a class with
// Q_OBJECT that is defined in a source file needs it in the same file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
