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

// However the first instance ends, even killed, the next start runs.
void SingleInstanceTest::lockIsFreedWhenTheFirstInstanceDies()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const auto holder = fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        SingleInstance first(path);
        const char claimed = first.claim() ? '1' : '0';
        (void)!write(ready[1], &claimed, 1);
        pause();
        _exit(0);
    }
    char claimed = 0;
    QCOMPARE(read(ready[0], &claimed, 1), ssize_t(1));
    QCOMPARE(claimed, '1');

    SingleInstance whileAlive(path);
    QString shown;
    QVERIFY(!claimAnsweringTheMessage(whileAlive, &shown));
    QCOMPARE(shown, QString("Brenk Discover is already running."));

    kill(holder, SIGKILL);
    QCOMPARE(waitpid(holder, nullptr, 0), holder);
    SingleInstance next(path);
    QVERIFY(next.claim());
    close(ready[0]);
    close(ready[1]);
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
