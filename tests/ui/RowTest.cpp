#include "DeviceList.h"
#include "DrawnColours.h"
#include "FormSettings.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The colour of the device type tells the state: green while the device answers, red once it is
// silent.
const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
// A device is live for 2500 ms after its report; a coarse timer would fire up
// to 125 ms early. The lower margin only absorbs the rounding of the clocks;
// the upper one leaves a loaded machine room to deliver the timer late.
constexpr qint64 earliestStaleMs = 2490;
constexpr qint64 latestStaleMs = 3000;
// How long a test waits for red at all. It lies far above latestStaleMs, so a row that turns late
// fails with its measured time rather than with a plain timeout.
constexpr int staleTimeoutMs = 15000;

// The object name comes from the form; findChild() gives null for a name that no label has.
QLabel* label(Row& row, const char* name)
{
    return row.findChild<QLabel*>(name);
}

QPushButton* button(Row& row, const char* name)
{
    return row.findChild<QPushButton*>(name);
}

// Counts how often a widget is given a new palette, each of which makes it
// paint again.
class PaletteChangeCounter : public QObject
{
public:
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // As an event filter this sees the event before the widget does. Returning false lets the
        // widget handle it as usual, so counting changes nothing.
        if (event->type() == QEvent::PaletteChange)
            ++changes;
        return false;
    }
};

// Records every lookup of a text and translates none.
class LookupRecorder : public QTranslator
{
public:
    // Mutable because Qt calls translate() as a const method, which still has to add to the list.
    mutable QStringList lookups;

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Context and source are joined with a slash, so "Row/Serial No." is the text "Serial No."
        // in the context Row.
        lookups << QString::fromUtf8(context) + "/" + QString::fromUtf8(source);
        return {};
    }
    // A QTranslator with no file loaded calls itself empty, and installTranslator() would then not
    // treat it as a working translation.
    bool isEmpty() const override { return false; }
};

} // namespace

class RowTest : public QObject
{
    Q_OBJECT

private slots:
    void showsDeviceTextsLiterally_data();
    void showsDeviceTextsLiterally();
    void formTextsAreLookedUpInContextRow();
    void formLook();
    void paintsItsColoursOnAWhitePanel();
    void turnsRedWhenSilentAndGreenOnReport();
    void staysGreenWhileItsReportMayHaveBeenDropped();
    void turnsRedWithinOneMorePeriodWhateverTheLosses_data();
    void turnsRedWithinOneMorePeriodWhateverTheLosses();
    void recoloursOnlyOnChangeOfState();
    void rowsShareOneGearImage();
    void newRowsNeverOverlapTheRowsAbove();
    void webButtonOpensDeviceAddress();
    void configButtonOpensDialogFromCurrentReport();
    void notesDevicesOutsideEveryNetwork_data();
    void notesDevicesOutsideEveryNetwork();
    void followsTheNetworksAtEveryScan();
    void metaObjectSurface();
};

// The device's texts are bytes here, since a report carries plain std::string values that the row
// must decode as UTF-8.
void RowTest::showsDeviceTextsLiterally_data()
{
    QTest::addColumn<QByteArray>("devicetype");
    QTest::addColumn<QByteArray>("serialno");
    QTest::addColumn<QByteArray>("ip");
    QTest::addColumn<QString>("webText");

    QTest::newRow("plain") << QByteArray("BDS 6") << QByteArray("12345") << QByteArray("10.77.0.5")
                           << "http://10.77.0.5";
    // Each field holds markup that a label on automatic text format could render, loading an image
    // or showing a link instead of the characters sent.
    QTest::newRow("markup") << QByteArray("<b>x</b><img src=\"file:///etc/passwd\">")
                            << QByteArray("<a href=\"http://x\">y</a>") << QByteArray("<i>1.2.3.4</i>")
                            << "http://<i>1.2.3.4</i>";
    QTest::newRow("utf-8") << QByteArray("Ger\xc3\xa4t") << QByteArray("S\xc3\xa9rie") << QByteArray("10.0.0.1")
                           << "http://10.0.0.1";
    // A button takes a single & as the mark of a shortcut, so "a&b" would give Alt+B and lose its
    // &. Doubled, it shows as one. Labels without a buddy need no doubling, so their texts keep
    // the single &.
    QTest::newRow("ampersand") << QByteArray("A&B") << QByteArray("1&2") << QByteArray("a&b") << "http://a&&b";
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << "http://";
}

void RowTest::showsDeviceTextsLiterally()
{
    QFETCH(QByteArray, devicetype);
    QFETCH(QByteArray, serialno);
    QFETCH(QByteArray, ip);
    QFETCH(QString, webText);

    Row row(nullptr);
    updateRow(&row, makeReport(devicetype.toStdString(), serialno.toStdString(), ip.toStdString()));

    const auto typeText = QString::fromUtf8(devicetype);
    for (auto* name : {"devicetype", "serialno", "ip"})
        QCOMPARE(label(row, name)->textFormat(), Qt::PlainText);
    QCOMPARE(label(row, "devicetype")->text(), typeText);
    QCOMPARE(label(row, "serialno")->text(), "Serial No. " + QString::fromUtf8(serialno));
    QCOMPARE(label(row, "ip")->text(), "IP: " + QString::fromUtf8(ip));
    QCOMPARE(button(row, "openweb")->text(), webText);
    // No text from the device may turn into a keyboard shortcut.
    QVERIFY(QKeySequence::mnemonic(button(row, "openweb")->text()).isEmpty());
    QVERIFY(button(row, "changeip")->text().isEmpty());
    QVERIFY(!button(row, "changeip")->icon().isNull());
    // The getters return the device's values without the captions that the labels add.
    QCOMPARE(row.devicetype(), typeText);
    QCOMPARE(row.serialno(), QString::fromUtf8(serialno));
    QCOMPARE(row.mac(), QString("00:11:22:33:44:55"));
    // No text, however long, may widen the row.
    QCOMPARE(row.width(), 480);
}

void RowTest::formTextsAreLookedUpInContextRow()
{
    LookupRecorder recorder;
    // Installed before the row exists, because the form looks its texts up while it is being
    // built.
    QCoreApplication::installTranslator(&recorder);
    // Installing asks for the layout direction; only the form's lookups count.
    recorder.lookups.clear();
    Row row(nullptr);
    QCoreApplication::removeTranslator(&recorder);
    // The order counts as well as the texts. The last entry is a lookup of an empty text.
    QCOMPARE(recorder.lookups, (QStringList{"Row/Device type", "Row/Serial No.", "Row/IP: 255.255.255.255",
                                            "Row/Open webinterface", "Row/"}));
}

void RowTest::formLook()
{
    Row row(nullptr);
    // Equal minimum and maximum widths fix the row at 480 pixels, while the height may grow from
    // 100 to 102.
    const std::vector<FormSetting> look{
        {"Row", "size", QSize(480, 100)},
        {"Row", "minimumSize", QSize(480, 100)},
        {"Row", "maximumSize", QSize(480, 102)},
        {"openweb", "flat", true},
        {"changeip", "flat", false},
        {"changeip", "iconSize", QSize(64, 40)},
    };
    QCOMPARE(settingsThatDiffer(itemsOf(&row), look), QString());
    // Every text of the row in one font.
    const auto font = QFont("MS Shell Dlg 2", 11).key();
    QCOMPARE(row.font().key(), font);
    for (auto* item : row.findChildren<QWidget*>())
        QCOMPARE(item->font().key(), font);
}

// What the user sees: the texts in their colours on a white panel inside a
// margin of the window's own colour, and the link grey under the mouse.
void RowTest::paintsItsColoursOnAWhitePanel()
{
    Row row(nullptr);
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.5"));
    row.show();
    // Colours are read from a rendered image, so the window must be up with its layout done before
    // places are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The labels may sit inside other widgets, so their corners are mapped to the row, whose image
    // is searched.
    const auto place = [&](QWidget* item) { return QRect(item->mapTo(&row, QPoint()), item->size()); };
    auto* web = button(row, "openweb");
    // Grabs the row anew at each call, as the link changes colour between the checks.
    const auto linkColour = [&] { return darkestIn(row.grab().toImage(), place(web)); };

    const auto image = row.grab().toImage();
    // Two pixels in is still margin, twelve pixels in is already panel; the panel's edge has to
    // lie between them.
    QCOMPARE(image.pixelColor(2, 2), row.palette().color(QPalette::Window));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::white));
    QCOMPARE(image.pixelColor(row.width() - 12, row.height() - 12), QColor(Qt::white));
    // Smoothed letters blend into the white around them, so the darkest pixel comes closest to the
    // text's colour and is compared with a tolerance.
    QVERIFY(near(darkestIn(image, place(label(row, "devicetype"))), green));
    QVERIFY(near(darkestIn(image, place(label(row, "serialno"))), Qt::black));
    QVERIFY(near(linkColour(), QColor(0, 48, 86)));

    // Enter and leave are sent as events, so the test does not depend on where the real mouse
    // pointer is.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(web, &enter);
    QVERIFY(near(linkColour(), QColor(128, 128, 128)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(web, &leave);
    QVERIFY(near(linkColour(), QColor(0, 48, 86)));
}

void RowTest::turnsRedWhenSilentAndGreenOnReport()
{
    Row row(nullptr);
    auto* type = label(row, "devicetype");
    const auto report = makeReport("BDS 6", "1", "10.77.0.5");

    // The second round starts with a red row, which shows that a report turns it green again and
    // sets the timer going once more.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer sinceReport;
        // Started before the report goes in, so the measured time cannot come out shorter than the
        // row's own wait.
        sinceReport.start();
        updateRow(&row, report);
        // Green must be there at once, without a pass of the event loop.
        QCOMPARE(textColour(type), green);
        QTRY_COMPARE_WITH_TIMEOUT(textColour(type), red, staleTimeoutMs);
        const auto staleAfter = sinceReport.elapsed();
        QVERIFY2(staleAfter >= earliestStaleMs && staleAfter <= latestStaleMs, QByteArray::number(staleAfter));
    }

    // A report before the time is up starts the count again.
    updateRow(&row, report);
    // Without a restart the row would turn red about 1000 ms after the second report, far below
    // the lower limit of 2490.
    QTest::qWait(1500);
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    updateRow(&row, report);
    QTRY_COMPARE_WITH_TIMEOUT(textColour(type), red, staleTimeoutMs);
    const auto staleAfter = sinceSecond.elapsed();
    QVERIFY2(staleAfter >= earliestStaleMs && staleAfter <= latestStaleMs, QByteArray::number(staleAfter));
}

// Datagrams dropped for a full receive buffer after the device's last report
// may hold its next one: the row waits until 2500 ms have passed without
// losses before it calls the device silent.
void RowTest::staysGreenWhileItsReportMayHaveBeenDropped()
{
    ScriptedTask scripted;
    Row row(nullptr);
    row.setTask(&scripted.task);
    auto* type = label(row, "devicetype");
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.5"));

    QTest::qWait(2000);
    scripted.script->lost[0] = 7;
    QByteArray log;
    {
        // A tick reads the drop counters at most every 50 ms, and the event
        // loop may have just ticked: the row's own question reads them afresh.
        StdoutCapture capture;
        scripted.task.tickRecv();
        scripted.task.losses();
        log = capture.text();
    }
    QCOMPARE(log, QByteArray("7 datagrams dropped for a full receive buffer; devices whose reports may be among "
                             "them keep their colour, for 2.5 s more at most\r\n"));
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    QTest::qWait(1000);
    QCOMPARE(textColour(type), green);

    QTRY_COMPARE_WITH_TIMEOUT(textColour(type), red, staleTimeoutMs);
    const auto staleAfter = sinceLoss.elapsed();
    QVERIFY2(staleAfter >= earliestStaleMs && staleAfter <= latestStaleMs, QByteArray::number(staleAfter));
}

// Drops grant a silent device one more period at most, counted on a steady
// clock: neither a lasting flood nor a wall clock set back keeps it green,
// and its state says that reports may have been lost.
void RowTest::turnsRedWithinOneMorePeriodWhateverTheLosses_data()
{
    QTest::addColumn<bool>("lasting");
    QTest::addColumn<bool>("clockSetBack");
    QTest::addColumn<qint64>("staleAfterMs");

    QTest::newRow("drops that go on") << true << false << qint64(5000);
    QTest::newRow("one drop, then the wall clock set back an hour") << false << true << qint64(3500);
}

void RowTest::turnsRedWithinOneMorePeriodWhateverTheLosses()
{
    QFETCH(bool, lasting);
    QFETCH(bool, clockSetBack);
    QFETCH(qint64, staleAfterMs);

    ScriptedTask scripted;
    Row row(nullptr);
    row.setTask(&scripted.task);
    qint64 clockOffsetS = 0;
    row.setClock([&] { return QDateTime::currentDateTimeUtc().addSecs(clockOffsetS); });
    auto* type = label(row, "devicetype");
    QElapsedTimer sinceReport;
    sinceReport.start();
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.5"));

    // A drop now and then, each seen as it happens, as a tick would see it.
    const auto drop = [&] {
        StdoutCapture quiet;
        ++scripted.script->lost[0];
        scripted.task.losses();
    };
    QTest::qWait(1000);
    drop();
    if (clockSetBack)
        clockOffsetS = -3600;
    QTimer drops;
    QObject::connect(&drops, &QTimer::timeout, drop);
    if (lasting)
        drops.start(100);

    QTRY_COMPARE_WITH_TIMEOUT(textColour(type), red, staleTimeoutMs);
    const auto staleAfter = sinceReport.elapsed();
    QVERIFY2(staleAfter >= staleAfterMs - 10 && staleAfter <= staleAfterMs + latestStaleMs - earliestStaleMs,
             QByteArray::number(staleAfter));
    QVERIFY2(row.stateText().endsWith(", reports may have been lost"), qPrintable(row.stateText()));
    QCOMPARE(row.accessibleDescription(), row.stateText());
}

void RowTest::recoloursOnlyOnChangeOfState()
{
    Row row(nullptr);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    auto* type = label(row, "devicetype");
    PaletteChangeCounter counter;
    // Installed after the window is up, so palette changes that come with showing it are not
    // counted.
    type->installEventFilter(&counter);
    const auto report = makeReport("BDS 6", "1", "10.77.0.5");

    updateRow(&row, report);
    // The first report colours a row that had no state yet, which makes one change.
    QCOMPARE(counter.changes, 1);
    for (int i = 0; i < 5; ++i)
        updateRow(&row, report);
    QCOMPARE(textColour(type), green);
    // Five more reports in the same state add none: each would otherwise cost a repaint.
    QCOMPARE(counter.changes, 1);

    QTRY_COMPARE_WITH_TIMEOUT(textColour(type), red, staleTimeoutMs);
    QCOMPARE(counter.changes, 2);
    updateRow(&row, report);
    updateRow(&row, report);
    QCOMPARE(textColour(type), green);
    // Of the two reports after the silence only the first changes the colour, so the count goes
    // from 2 to 3.
    QCOMPARE(counter.changes, 3);
}

void RowTest::rowsShareOneGearImage()
{
    Row first(nullptr);
    Row second(nullptr);
    const auto image = [](Row& row) { return button(row, "changeip")->icon().pixmap(QSize(256, 256)); };
    QVERIFY(!image(first).isNull());
    // Equal cache keys mean that both icons hand out the same pixmap data. An image loaded
    // separately for each row would have a key of its own.
    QCOMPARE(image(first).cacheKey(), image(second).cacheKey());
}

void RowTest::newRowsNeverOverlapTheRowsAbove()
{
    auto window = createMainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    for (int i = 0; i < 12; ++i) {
        handleReport(makeReport("BDS 6", "S-" + std::to_string(i), "10.77.0.5"));
        // One pass of the event loop, as between two reports in a burst.
        QCoreApplication::processEvents();
        // The first free pixel line below the rows seen so far; the next visible row may start
        // there or lower.
        int bottom = 0;
        int item = 0;
        for (auto* row : columnRows()) {
            ++item;
            // A row not shown yet covers nothing, so its place does not matter, but it keeps its
            // number in the message.
            if (!row->isVisible())
                continue;
            QVERIFY2(row->y() >= bottom, qPrintable(QString("row %1 of %2 at %3, the one above ends at %4")
                                                        .arg(item).arg(i + 1).arg(row->y()).arg(bottom)));
            // QRect::bottom() is the last line inside the rectangle. A row at 0 with a height of
            // 100 ends at 99, so the next may start at 100.
            bottom = row->geometry().bottom() + 1;
        }
    }
}

void RowTest::webButtonOpensDeviceAddress()
{
    UrlRecorder browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");

    Row row(nullptr);
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.5"));
    QTest::mouseClick(button(row, "openweb"), Qt::LeftButton);
    // The second report moves the device to another address, and the next click must open that one
    // rather than the address of the first report.
    updateRow(&row, makeReport("BDS 6", "1", "10.77.0.9"));
    QTest::mouseClick(button(row, "openweb"), Qt::LeftButton);

    // Unset before the comparison, whose failure would return with the handler still in place.
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(browser.urls, (QList<QUrl>{QUrl("http://10.77.0.5"), QUrl("http://10.77.0.9")}));
}

void RowTest::configButtonOpensDialogFromCurrentReport()
{
    ScriptedTask scripted;
    Row row(nullptr);
    row.setTask(&scripted.task);
    updateRow(&row, makeReport("BDS 6", "S-1", "10.77.0.5"));
    auto second = makeReport("BDS 7", "S-1", "10.77.0.6");
    second.ipaddr = "10.77.0.66";
    updateRow(&row, second);

    QTest::mouseClick(button(row, "changeip"), Qt::LeftButton);
    // The second click comes while the first dialog is open, so opening must not block; each click
    // gives a dialog of its own.
    QTest::mouseClick(button(row, "changeip"), Qt::LeftButton);

    const auto dialogs = topLevelWindows<IpAddrDialog>();
    QCOMPARE(dialogs.size(), 2);
    for (auto* dialog : dialogs) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // Without a parent no other window deletes the dialog, so the test has to close it itself.
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->findChild<QLineEdit*>("deviceType")->text(), QString("BDS 7"));
        QCOMPARE(dialog->findChild<QLineEdit*>("ipAddr")->text(), QString("10.77.0.66"));
        dialog->reject();
    }
    QTRY_VERIFY(topLevelWindows<IpAddrDialog>().isEmpty());
}

// Pins the names, order and access that Qt's meta-object system offers for Row. A slot or property
// added, renamed or moved fails here.
void RowTest::metaObjectSurface()
{
    const auto* meta = &Row::staticMetaObject;
    QCOMPARE(meta->className(), "Row");
    // methodCount() includes what Row inherits; taking off the offset leaves its own methods.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    QCOMPARE(meta->method(meta->methodOffset()).methodSignature(), QByteArray("openWebinterface()"));
    QCOMPARE(meta->method(meta->methodOffset() + 1).methodSignature(), QByteArray("showConfigDialog()"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(meta->method(meta->methodOffset() + i).access(), QMetaMethod::Private);

    const QList<QByteArray> names{"report", "devicetype", "serialno", "mac", "ip"};
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const auto property = meta->property(meta->propertyOffset() + i);
        QCOMPARE(QByteArray(property.name()), names[i]);
        // The properties can be set but signal no change, so nothing can bind to them.
        QVERIFY(property.isReadable() && property.isWritable());
        QVERIFY(!property.hasNotifySignal());
    }
    QCOMPARE(meta->property(meta->propertyOffset()).userType(), qMetaTypeId<BrenkDiscoverReportV0>());

    // The properties reach the row's state.
    Row row(nullptr);
    // setProperty() returns true only for a declared property. For an unknown name it would store
    // a dynamic one and return false, so the result matters.
    QVERIFY(row.setProperty("report", QVariant::fromValue(makeReport("T", "S", "1.2.3.4"))));
    QCOMPARE(row.property("report").value<BrenkDiscoverReportV0>().serialno, std::string("S"));
    QVERIFY(row.setProperty("serialno", QString("S 2")));
    QCOMPARE(row.serialno(), QString("S 2"));
}

void RowTest::notesDevicesOutsideEveryNetwork_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("hint");

    const QString none;
    const QString english = "This address lies outside the networks of this computer (10.77.0.1/16, 172.20.9.1/24), "
                            "so its web interface cannot be opened from here. Use the gear button to give the device "
                            "an address in one of them.";
    QTest::newRow("inside the first") << "en_US" << "10.77.200.3" << none;
    QTest::newRow("inside the second") << "en_US" << "172.20.9.77" << none;
    QTest::newRow("another private network") << "en_US" << "192.168.50.5" << english;
    QTest::newRow("next to the second") << "en_US" << "172.20.10.1" << english;
    // A text that is no address gets no hint, since nothing can be said about its network.
    QTest::newRow("no address at all") << "en_US" << "device-7" << none;
    // The literals are split after \x9f and \xb6 because the next letters, e and f, are hex digits
    // and would be read as part of the escape.
    QTest::newRow("German") << "de_DE" << "192.168.50.5"
                            << QString::fromUtf8("Diese Adresse liegt au\xc3\x9f" "erhalb der Netzwerke dieses Computers "
                                                 "(10.77.0.1/16, 172.20.9.1/24), daher l\xc3\xa4sst sich das "
                                                 "Webinterface von hier aus nicht \xc3\xb6" "ffnen. Geben Sie dem "
                                                 "Ger\xc3\xa4t mit dem Zahnrad-Knopf eine Adresse in einem davon.");
}

// The row keeps its layout: only the tooltips and the colour of the IP tell.
void RowTest::notesDevicesOutsideEveryNetwork()
{
    QFETCH(QString, locale);
    QFETCH(QString, ip);
    QFETCH(QString, hint);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    ScriptedTask scripted;
    scripted.script->status.addresses.push_back(sendingFrom("172.20.9.1", 24));
    // The loopback address is added as well but must not appear in the hint.
    scripted.script->status.addresses.push_back(sendingFrom("127.0.0.1", 8));
    // The scan has the task take up the changed addresses, so it comes before the row asks about
    // its own.
    scripted.task.sendScan();
    Row row(nullptr);
    row.setTask(&scripted.task);
    row.setIp(ip);
    row.show();

    QCOMPARE(label(row, "ip")->toolTip(), hint);
    QCOMPARE(button(row, "openweb")->toolTip(), hint);
    QCOMPARE(label(row, "ip")->text(), "IP: " + ip);
    const auto colour = textColour(label(row, "ip"));
    // Both ways at once: the IP is in the warning colour exactly when there is a hint.
    QCOMPARE(colour == QColor(176, 96, 0), !hint.isEmpty());
    QCOMPARE(row.size(), QSize(480, 100));
    QCoreApplication::removeTranslator(&translator);
}

// A device flagged while the computer was on one network is fine once the
// computer joins the device's network, and flagged again when it leaves.
void RowTest::followsTheNetworksAtEveryScan()
{
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = createMainWindow();
    // The report takes the whole path here: datagram, tick of the task, main window, new row.
    scripted.script->incoming.push_back(reportDatagram(makeReport("BDS 6", "S-1", "192.168.50.5")));
    scripted.task.tickRecv();
    auto* row = columnRows().at(0);
    QVERIFY(!label(*row, "ip")->toolTip().isEmpty());

    scripted.script->status.addresses.push_back(sendingFrom("192.168.50.1", 24));
    // No new report comes in: the scan alone must make existing rows check their address again.
    scripted.task.sendScan();
    QCOMPARE(label(*row, "ip")->toolTip(), QString());
    QCOMPARE(button(*row, "openweb")->toolTip(), QString());
    // Not only the tooltips but also the colour goes back, to that of a label never marked.
    QCOMPARE(textColour(label(*row, "ip")), textColour(label(*row, "serialno")));

    scripted.script->status.addresses.pop_back();
    scripted.task.sendScan();
    QVERIFY(label(*row, "ip")->toolTip().contains("(10.77.0.1/16)"));

    // These pointers outlive the test. The layout goes with the window and the task with this
    // function, so both are cleared before another test could use them.
    window.reset();
    rowLayout = nullptr;
    discoveryTask = nullptr;
}

QTEST_MAIN(RowTest)
#include "RowTest.moc"
