// The task reads when a socket becomes readable, not at a timer's pace. Its
// transport here is a pair of local datagram sockets: a real socket for the
// event loop to watch, and no network.
#include "DiscoveryTask.h"
#include "EncodedMessages.h"
#include "UdpBroadcast.h"

#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Receives on one end of a socket pair; the test writes to the other end.
// After reopenAfter receives it closes its socket and opens a new one, as the
// real transport does when an address goes and comes back.
class SocketPairTransport : public UdpBroadcast
{
public:
    SocketPairTransport() { openPair(); }
    ~SocketPairTransport() override { closePair(ends); }

    bool isOk() override { return true; }
    const char* errorText() override { return ""; }
    void send(const unsigned char*, int) override {}
    TransportStatus status() override { return {}; }

    void receive(unsigned char* buf, int* len, unsigned int) override
    {
        ++receiveCalls;
        const auto received = recv(ends[0], buf, static_cast<size_t>(*len), MSG_DONTWAIT);
        *len = received > 0 ? static_cast<int>(received) : 0;
        // The new socket opens before the old one closes, so that it gets
        // another number and a notifier left on the old one would show.
        if (--reopenAfter == 0) {
            const int old[2] = {ends[0], ends[1]};
            openPair();
            closePair(old);
        }
    }

    void setSocketWatch(SocketWatch* newWatch) override
    {
        if (watch)
            watch->closing(ends[0]);
        watch = newWatch;
        if (watch)
            watch->opened(ends[0]);
    }

    void deliver(const QByteArray& datagram)
    {
        QCOMPARE(::send(ends[1], datagram.constData(), static_cast<size_t>(datagram.size()), 0),
                 ssize_t(datagram.size()));
    }

    int receiveCalls = 0;
    int reopenAfter = -1;
    int opened = 0;

private:
    void openPair()
    {
        QCOMPARE(socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, ends), 0);
        ++opened;
        if (watch)
            watch->opened(ends[0]);
    }

    void closePair(const int (&pair)[2])
    {
        if (watch)
            watch->closing(pair[0]);
        ::close(pair[0]);
        ::close(pair[1]);
    }

    int ends[2] = {-1, -1};
    SocketWatch* watch = nullptr;
};

// Qt's warnings while a test runs, such as a notifier left on a closed socket.
QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << text;
}

QByteArray report(const QByteArray& serialno)
{
    BrenkDiscoverReportV0 record;
    record.devicetype = "PX-8";
    record.serialno = serialno.toStdString();
    const auto bytes = reportDatagram(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

// A task whose timers are all stopped: whatever it reads from now on, its
// sockets' notifiers made it read.
struct Harness
{
    Harness()
    {
        auto owned = std::make_unique<SocketPairTransport>();
        transport = owned.get();
        task = std::make_unique<DiscoveryTask>(std::move(owned));
        for (auto* timer : task->findChildren<QTimer*>())
            timer->stop();
        QObject::connect(task.get(), &DiscoveryTask::onReportReceived,
                         [this](BrenkDiscoverReportV0 report) { serials << QString::fromStdString(report.serialno); });
    }

    SocketPairTransport* transport = nullptr;
    std::unique_ptr<DiscoveryTask> task;
    QStringList serials;
};

} // namespace

class ReadOnReadinessTest : public QObject
{
    Q_OBJECT

private slots:
    void datagramIsReadWithoutATimer();
    void waitingDatagramsAreReadInBoundedBatches();
    void socketThatReopensIsWatchedAgain();
};

void ReadOnReadinessTest::datagramIsReadWithoutATimer()
{
    Harness h;
    QCoreApplication::processEvents();
    QCOMPARE(h.transport->receiveCalls, 0);

    h.transport->deliver(report("A"));
    QTRY_COMPARE_WITH_TIMEOUT(h.serials, QStringList{"A"}, 1000);
    // The read went on until the socket was empty, and then stopped.
    const auto calls = h.transport->receiveCalls;
    QCOMPARE(calls, 2);
    QTest::qWait(100);
    QCOMPARE(h.transport->receiveCalls, calls);
}

// Each report costs its receiver 15 ms, so one batch reads two of them at
// most; the rest follows in the event loop's next passes, with other events
// handled in between.
void ReadOnReadinessTest::waitingDatagramsAreReadInBoundedBatches()
{
    constexpr int total = 8;
    Harness h;
    QStringList expected;
    for (int i = 0; i < total; ++i) {
        expected << QString::number(i);
        h.transport->deliver(report(QByteArray::number(i)));
    }
    // Counts the event loop's passes; each report notes the count it came in.
    int passes = 0;
    QTimer eachPass;
    connect(&eachPass, &QTimer::timeout, this, [&] { ++passes; });
    eachPass.start(0);
    QList<int> passOfReport;
    connect(h.task.get(), &DiscoveryTask::onReportReceived, this, [&] {
        passOfReport << passes;
        QThread::msleep(15);
    });

    QTRY_COMPARE_WITH_TIMEOUT(h.serials, expected, 5000);
    const auto batches = QSet<int>(passOfReport.begin(), passOfReport.end()).size();
    QVERIFY2(batches >= total / 2, qPrintable(QString("%1 batches").arg(batches)));
}

void ReadOnReadinessTest::socketThatReopensIsWatchedAgain()
{
    warnings.clear();
    const auto previous = qInstallMessageHandler(keepWarnings);
    Harness h;
    h.transport->reopenAfter = 1;
    h.transport->deliver(report("A"));
    QTRY_COMPARE_WITH_TIMEOUT(h.serials, QStringList{"A"}, 1000);
    QCOMPARE(h.transport->opened, 2);

    h.transport->deliver(report("B"));
    QTRY_COMPARE_WITH_TIMEOUT(h.serials, (QStringList{"A", "B"}), 1000);
    QTest::qWait(50);
    qInstallMessageHandler(previous);
    QCOMPARE(warnings, QStringList());
}

QTEST_GUILESS_MAIN(ReadOnReadinessTest)
#include "ReadOnReadinessTest.moc"
