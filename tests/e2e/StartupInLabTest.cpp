// The program's whole start-up, runBrenkDiscover itself, in a lab under a
// German locale with a simulated device on the first network.
#include "LabSupport.h"
#include "Startup.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QtTest>

namespace {

// What the running program showed, noted from inside its event loop.
struct Seen
{
    QString placeholderWhenShown;
    QString deviceType;
    QString serialText;
    bool gaveUp = false;
};
Seen seen;

// Notes the placeholder at the moment the main window is shown.
class ShowWatcher : public QObject
{
protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QScrollArea*>(object) && searchLabel)
            seen.placeholderWhenShown = searchLabel->text();
        return false;
    }
};

// Runs as the program's application object is made: watches the window and
// ends the program once the device's row is there, or after 20 s.
void watchTheProgram()
{
    auto* watcher = new ShowWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);

    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [] {
        if (auto* row = rowFor("START-1")) {
            seen.deviceType = labelText(row, "devicetype");
            seen.serialText = labelText(row, "serialno");
            QCoreApplication::quit();
        }
    });
    poll->start(50);
    QTimer::singleShot(20000, qApp, [] {
        seen.gaveUp = true;
        QCoreApplication::quit();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchTheProgram)

class StartupInLabTest : public QObject
{
    Q_OBJECT

private slots:
    void germanStartUpListsTheDevice();
};

void StartupInLabTest::germanStartUpListsTheDevice()
{
    const auto refusal = labRefusal();
    if (!refusal.isEmpty())
        QFAIL(qPrintable("refusing to open sockets: " + refusal));
    SimulatorProcess device(1, {"--device", "type=Brenk PLC,serial=START-1"});
    QVERIFY(device.started());

    char name[] = "brenk_discover";
    char* argv[] = {name, nullptr};
    int argc = 1;
    StdoutCapture output;
    QCOMPARE(runBrenkDiscover(argc, argv), 0);
    const auto log = QString::fromUtf8(output.text());

    QVERIFY2(!seen.gaveUp, "no row for the device within 20 s");
    QCOMPARE(seen.placeholderWhenShown, QString::fromUtf8("Keine Brenk Ger\xc3\xa4te gefunden, suche..."));
    QCOMPARE(seen.deviceType, QString("Brenk PLC"));
    QCOMPARE(seen.serialText, QString("Serien-Nr. START-1"));

    // The start-up's own lines, in order, among those of the transport and
    // of Qt's warnings (which end in a bare line feed).
    const QRegularExpression startupLine("^(locale|translator\\.load\\(\\)|widget->width\\(\\)|area\\.width\\(\\)).*\r$");
    QStringList startup;
    for (const auto& line : log.split('\n')) {
        if (startupLine.match(line).hasMatch())
            startup << line.chopped(1);
    }
    QCOMPARE(startup.size(), 4);
    QCOMPARE(startup[0], QString("locale: de_AT"));
    QCOMPARE(startup[1], QString("translator.load(): true"));
    QVERIFY2(QRegularExpression("^widget->width\\(\\) \\d+$").match(startup[2]).hasMatch(), qPrintable(startup[2]));
    QVERIFY2(QRegularExpression("^area\\.width\\(\\) \\d+$").match(startup[3]).hasMatch(), qPrintable(startup[3]));
}

// The locale comes from the environment, as for a user in Austria; it is set
// before anything asks Qt for the system locale.
int main(int argc, char** argv)
{
    qputenv("LC_ALL", "de_AT.UTF-8");
    qunsetenv("LANGUAGE");
    StartupInLabTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupInLabTest.moc"
