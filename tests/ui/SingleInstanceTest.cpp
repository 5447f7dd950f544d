#include "SingleInstance.h"
#include "UiTestSupport.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Claims for a second instance, answering its message box; returns the
// claim's result, the box's text and the first line written to the log.
bool claimAnsweringTheMessage(SingleInstance& instance, QString* message, QByteArray* logLine = nullptr)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *message = box->text();
            box->accept();
        }
    });
    answer.start(10);
    StdoutCapture log;
    const auto claimed = instance.claim();
    if (logLine)
        *logLine = log.text().split('\n').first() + '\n';
    return claimed;
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceIsToldAndRefused_data();
    void secondInstanceIsToldAndRefused();
    void lockIsFreedWhenTheFirstInstanceDies();
    void lockLeftUnderThisProcessIdIsTakenOver();
};

void SingleInstanceTest::secondInstanceIsToldAndRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << "en_US" << "Brenk Discover is already running.";
    QTest::newRow("German") << "de_DE" << QString::fromUtf8("Brenk Discover l\xc3\xa4uft bereits.");
}

void SingleInstanceTest::secondInstanceIsToldAndRefused()
{
    QFETCH(QString, locale);
    QFETCH(QString, message);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    SingleInstance first(path);
    QVERIFY(first.claim());

    SingleInstance second(path);
    QString shown;
    QByteArray logged;
    QVERIFY(!claimAnsweringTheMessage(second, &shown, &logged));
    QCOMPARE(shown, message);
    QCOMPARE(logged, QByteArray("already running\r\n"));
    QCoreApplication::removeTranslator(&translator);
}

namespace {

// A process that holds the lock until it is killed; killed at the latest
// when the test leaves, whatever the test's outcome.
class LockHolder
{
public:
    explicit LockHolder(const QString& path)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            SingleInstance first(path);
            const char claimed = first.claim() ? '1' : '0';
            (void)!write(ready[1], &claimed, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char claimed = 0;
        holds = pid > 0 && read(ready[0], &claimed, 1) == 1 && claimed == '1';
        close(ready[0]);
    }
    ~LockHolder() { kill(); }

    void kill()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool holds = false;

private:
    pid_t pid = -1;
};

} // namespace

// However the first instance ends, even killed, the next start runs.
void SingleInstanceTest::lockIsFreedWhenTheFirstInstanceDies()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    LockHolder first(path);
    QVERIFY(first.holds);

    SingleInstance whileAlive(path);
    QString shown;
    QVERIFY(!claimAnsweringTheMessage(whileAlive, &shown));
    QCOMPARE(shown, QString("Brenk Discover is already running."));

    first.kill();
    SingleInstance next(path);
    QVERIFY(next.claim());
}

// An instance that died left its lock, and this start got its process id:
// the lock names a live Brenk Discover, this one, yet no one holds it.
void SingleInstanceTest::lockLeftUnderThisProcessIdIsTakenOver()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    QFile left(path);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    left.close();

    SingleInstance next(path);
    QString shown;
    QVERIFY(claimAnsweringTheMessage(next, &shown));
    QVERIFY(shown.isEmpty());

    // Held for real, the lock still refuses a second claim in this process.
    SingleInstance second(path);
    QVERIFY(!claimAnsweringTheMessage(second, &shown));
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
