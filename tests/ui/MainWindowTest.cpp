#include "FormSettings.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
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

// The column's items top to bottom, rows by serial number.
QStringList column()
{
    QStringList items;
    for (auto* widget : columnWidgets()) {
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
    void licenseButtonOpensNotice();

private:
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    QByteArray startupLog;

    void feed(const QList<BrenkDiscoverReportV0>& reports)
    {
        for (const auto& report : reports)
            scripted->script->incoming.push_back(reportDatagram(report));
        // One tick may stop early on a slow machine; the rest waits for the next.
        while (!scripted->script->incoming.empty())
            scripted->task.tickRecv();
    }
};

void MainWindowTest::init()
{
    scripted = std::make_unique<ScriptedTask>();
    attachTask(scripted->task);
    StdoutCapture output;
    window = createMainWindow();
    startupLog = output.text();
    window->show();
}

void MainWindowTest::cleanup()
{
    window.reset();
    scripted.reset();
    rowLayout = nullptr;
    searchLabel = nullptr;
    discoveryTask = nullptr;
}

void MainWindowTest::hasFixedWidthAndOpensAt400()
{
    const auto width = 480 + QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QCOMPARE(window->minimumWidth(), width);
    QCOMPARE(window->maximumWidth(), width);
    QCOMPARE(window->minimumHeight(), 200);
    QCOMPARE(window->size(), QSize(width, 400));
    QCOMPARE(window->windowTitle(), QString("Brenk Discover 5403"));
    QCOMPARE(window->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QVERIFY(startupLog.startsWith("widget->width() "));
    QVERIFY(startupLog.contains("\r\narea.width() "));
    QVERIFY(startupLog.endsWith("\r\n"));
    QCOMPARE(startupLog.count("\r\n"), 2);

    // Rows fill the column exactly; nothing scrolls sideways.
    feed({makeReport("BDS 6", "1", "10.77.0.5")});
    QTRY_COMPARE(window->viewport()->width(), 480);
    QVERIFY(!window->horizontalScrollBar()->isVisible());

    // The measuring row is gone: the only row left is the device's.
    int rows = 0;
    for (auto* widget : QApplication::allWidgets())
        rows += qobject_cast<Row*>(widget) ? 1 : 0;
    QCOMPARE(rows, 1);
}

void MainWindowTest::formLook()
{
    // The placeholder and the license button have no object names of their own.
    const auto column = columnWidgets();
    const auto find = [&](const char* name) -> QObject* {
        if (qstrcmp(name, "placeholder") == 0)
            return searchLabel;
        if (qstrcmp(name, "license") == 0)
            return column.back();
        return window->findChild<QObject*>(name);
    };
    const std::vector<FormSetting> look{
        {"mainwidget", "styleSheet", "QWidget#mainwidget{background:white;border:red;}"},
        {"placeholder", "styleSheet", "QWidget{font: 11pt \"MS Shell Dlg 2\";text-align:\"center\"}"},
        {"placeholder", "margin", 16},
        {"license", "text", "License Notice"},
        {"license", "styleSheet", "text-align:left;color:grey;"},
        {"license", "flat", true},
    };
    QCOMPARE(settingsThatDiffer(find, look), QString());
}

void MainWindowTest::listsDevicesInOrderOfFirstAnswer_data()
{
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one device, many reports") << QStringList{"A", "A", "A"} << QStringList{"A"};
    QTest::newRow("first arrival, not sorted") << QStringList{"C", "A", "B", "A", "C"} << QStringList{"C", "A", "B"};
    QTest::newRow("case and blanks matter") << QStringList{"ab", "AB", " ab", "ab ", "ab"}
                                            << QStringList{"ab", "AB", " ab", "ab "};
    QTest::newRow("empty serial is a key too") << QStringList{"", "x", ""} << QStringList{"", "x"};
    const auto withZero = QString::fromUtf8("A\0B", 3);
    QTest::newRow("whole bytes, zero included") << QStringList{withZero, "A", withZero} << QStringList{withZero, "A"};
}

void MainWindowTest::listsDevicesInOrderOfFirstAnswer()
{
    QFETCH(QStringList, serials);
    QFETCH(QStringList, rows);

    QCOMPARE(column(), (QStringList{"label:No Brenk devices found, searching ...", "stretch", "button:License Notice"}));

    // The first report on its own, the others all within one receive tick.
    feed({makeReport("T", serials.first().toStdString(), "10.77.0.5")});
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
    for (auto* row : window->widget()->findChildren<Row*>()) {
        QTRY_VERIFY(row->isVisible());
        QCOMPARE(row->findChild<QLabel*>("devicetype")->styleSheet(), QString("QLabel {color : green;}"));
    }
}

void MainWindowTest::rowShowsLastReportOfItsSerial()
{
    auto moved = makeReport("BDS 7", "S-1", "10.77.0.9");
    moved.ipaddr = "10.77.0.90";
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

void MainWindowTest::licenseButtonOpensNotice()
{
    auto* button = qobject_cast<QPushButton*>(rowLayout->itemAt(rowLayout->count() - 1)->widget());
    QTest::mouseClick(button, Qt::LeftButton);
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
    QTRY_VERIFY(topLevelWindows<QTextEdit>().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
