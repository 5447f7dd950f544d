#include "DiscoveryTask.h"
#include "EncodedMessages.h"
#include "ScriptedTransport.h"
#include "StdoutCapture.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {

using Datagram = ScriptedTransport::Datagram;

Datagram toDatagram(const QByteArray& bytes)
{
    return Datagram(bytes.begin(), bytes.end());
}

// Qt Test's data tables hold datagrams as QByteArray.
QByteArray asBytes(const Bytes& datagram)
{
    return QByteArray(reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()));
}

// A device's report with room for a long last field, beyond what one
// datagram buffer holds.
QByteArray deviceReport(const QByteArray& serialno, size_t extraLength = 0)
{
    BrenkDiscoverReportV0 report;
    report.devicetype = "PX-8";
    report.serialno = serialno.toStdString();
    report.ip = "10.77.0.5";
    report.extra2.assign(extraLength, 'x');
    return asBytes(reportDatagram(report, 512));
}

// A task over a scripted transport, with the serial numbers it announced.
struct Harness
{
    Harness() : script(std::make_shared<ScriptedTransport::Script>())
    {
        task = std::make_unique<DiscoveryTask>(std::make_unique<ScriptedTransport>(script));
        QObject::connect(task.get(), &DiscoveryTask::onReportReceived, [this](BrenkDiscoverReportV0 report) {
            serials << QString::fromStdString(report.serialno);
        });
    }

    std::shared_ptr<ScriptedTransport::Script> script;
    std::unique_ptr<DiscoveryTask> task;
    QStringList serials;
};

// A transport that claims a datagram length it was not given.
class MisreportingTransport : public UdpBroadcast
{
public:
    explicit MisreportingTransport(int claimedLength) : claimedLength(claimedLength) {}
    bool isOk() override { return true; }
    const char* errorText() override { return ""; }
    TransportStatus status() override { return {}; }
    void send(const unsigned char*, int) override {}
    void receive(unsigned char* buf, int* len, unsigned int) override
    {
        ++receiveCalls;
        std::memset(buf, 0, static_cast<size_t>(*len));
        if (receiveCalls > 1) {
            *len = 0;
            return;
        }
        // A report that fills the buffer, whose last string claims 1000
        // bytes: trusting the claimed length would read far past the buffer.
        BrenkDiscoverReportV0 report;
        report.devicetype.assign(100, 'd');
        report.extra2.assign(93, 'x');
        auto datagram = reportDatagram(report);
        const auto extra2Length = datagram.size() - 1 - report.extra2.size() - 4;
        datagram[extra2Length] = 0xE8;
        datagram[extra2Length + 1] = 0x03;
        std::memcpy(buf, datagram.data(), datagram.size());
        *len = claimedLength;
    }

    int claimedLength;
    int receiveCalls = 0;
};

} // namespace

class DiscoveryTaskTest : public QObject
{
    Q_OBJECT

private slots:
    void registersMetaTypesOnConstruction();
    void metaObjectSurface();
    void scansOnceAtConstruction();
    void timersScanAndPoll();
    void tick_data();
    void tick();
    void floodIsSpreadOverTicksInOrder();
    void slowReceiverEndsTheTickEarly();
    void transportStoppedInJunkIsReadOnAtOnce();
    void lossSinceTheLatestTickIsSeenWhenAsked();
    void lengthBeyondTheBufferIsNotTrusted_data();
    void lengthBeyondTheBufferIsNotTrusted();
    void sendsSetIpConfigThroughTheMetaObject();
    void setIpConfigTooLongIsNotSent_data();
    void setIpConfigTooLongIsNotSent();
    void destructionStopsEverything();
    void targetsAreScannedAtOnceAndDevicesBehindThemGetSetIpByUnicast();
};

void DiscoveryTaskTest::registersMetaTypesOnConstruction()
{
    QCOMPARE(QMetaType::type("BrenkDiscoverReportV0"), int(QMetaType::UnknownType));
    QCOMPARE(QMetaType::type("BrenkDiscoverSetIpConfigV0"), int(QMetaType::UnknownType));

    Harness first;
    const int reportId = QMetaType::type("BrenkDiscoverReportV0");
    const int configId = QMetaType::type("BrenkDiscoverSetIpConfigV0");
    QVERIFY(reportId >= int(QMetaType::User));
    QVERIFY(configId > reportId);
    QCOMPARE(qMetaTypeId<BrenkDiscoverReportV0>(), reportId);
    QCOMPARE(qMetaTypeId<BrenkDiscoverSetIpConfigV0>(), configId);

    Harness second;
    QCOMPARE(QMetaType::type("BrenkDiscoverReportV0"), reportId);
    QCOMPARE(QMetaType::type("BrenkDiscoverSetIpConfigV0"), configId);

    for (const int id : {reportId, configId}) {
        const auto flags = QMetaType::typeFlags(id);
        QVERIFY(flags & QMetaType::NeedsConstruction);
        QVERIFY(flags & QMetaType::NeedsDestruction);
        QVERIFY(flags & QMetaType::WasDeclaredAsMetaType);
        QVERIFY(!(flags & QMetaType::MovableType));
    }
    QCOMPARE(QMetaType::typeName(reportId), "BrenkDiscoverReportV0");
    QCOMPARE(QMetaType::typeName(configId), "BrenkDiscoverSetIpConfigV0");
}

void DiscoveryTaskTest::metaObjectSurface()
{
    const auto& meta = DiscoveryTask::staticMetaObject;
    QCOMPARE(meta.className(), "DiscoveryTask");
    const int offset = meta.methodOffset();
    QCOMPARE(meta.methodCount() - offset, 4);

    const struct
    {
        const char* signature;
        QMetaMethod::MethodType type;
    } expected[] = {
        {"onReportReceived(BrenkDiscoverReportV0)", QMetaMethod::Signal},
        {"tickRecv()", QMetaMethod::Slot},
        {"sendScan()", QMetaMethod::Slot},
        {"sendSetIpConfig(BrenkDiscoverSetIpConfigV0)", QMetaMethod::Slot},
    };
    for (int i = 0; i < 4; ++i) {
        const auto method = meta.method(offset + i);
        QCOMPARE(method.methodSignature(), QByteArray(expected[i].signature));
        QCOMPARE(method.methodType(), expected[i].type);
        QCOMPARE(method.access(), QMetaMethod::Public);
    }
    QCOMPARE(meta.method(offset).parameterType(0), qMetaTypeId<BrenkDiscoverReportV0>());
    QCOMPARE(meta.method(offset + 3).parameterType(0), qMetaTypeId<BrenkDiscoverSetIpConfigV0>());
}

void DiscoveryTaskTest::scansOnceAtConstruction()
{
    Harness h;
    QCOMPARE(h.script->sent.size(), size_t{1});
    QCOMPARE(h.script->sent.front(), scanDatagram());
    QCOMPARE(h.script->receiveCalls, 0);
}

void DiscoveryTaskTest::timersScanAndPoll()
{
    QElapsedTimer clock;
    clock.start();
    Harness h;

    QList<int> intervals;
    QTimer* scanTimer = nullptr;
    for (auto* timer : h.task->findChildren<QTimer*>()) {
        // Idle until there are scan targets.
        if (timer->objectName() == "targetScans") {
            QVERIFY(!timer->isActive());
            continue;
        }
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        intervals << timer->interval();
        if (timer->interval() == 2000)
            scanTimer = timer;
    }
    std::sort(intervals.begin(), intervals.end());
    QCOMPARE(intervals, (QList<int>{250, 2000}));
    QVERIFY(scanTimer);

    // Scans at construction and then every 2000 ms: five of them by 8 s, so
    // five in the first 9 s. Each timeout must add exactly one scan, and no two
    // come closer together than the period allows (coarse timers may fire up
    // to 5 % early, and each time stamp is taken when the event is handled).
    QList<qint64> scanTimes{clock.elapsed()};
    QList<size_t> sentAtTimeout;
    connect(scanTimer, &QTimer::timeout, this, [&] {
        scanTimes << clock.elapsed();
        sentAtTimeout << h.script->sent.size();
    });
    QTRY_VERIFY_WITH_TIMEOUT(scanTimes.size() >= 5, 30000);
    QCOMPARE(sentAtTimeout.mid(0, 4), (QList<size_t>{2, 3, 4, 5}));
    for (const auto& datagram : h.script->sent)
        QCOMPARE(datagram, scanDatagram());
    for (int i = 1; i < scanTimes.size(); ++i)
        QVERIFY2(scanTimes[i] - scanTimes[i - 1] >= 1800, qPrintable(QString::number(scanTimes[i] - scanTimes[i - 1])));
    qInfo("scan times in ms after construction: %lld %lld %lld %lld %lld", scanTimes[0], scanTimes[1], scanTimes[2],
          scanTimes[3], scanTimes[4]);
    // The safety net behind the sockets' notifiers ran meanwhile, roughly
    // every 250 ms, for a transport that has no sockets to watch.
    QVERIFY(h.script->receiveCalls > 20);
}

void DiscoveryTaskTest::tick_data()
{
    QTest::addColumn<QByteArrayList>("waiting");
    QTest::addColumn<QStringList>("firstTick");
    QTest::addColumn<int>("receiveCalls");
    QTest::addColumn<QStringList>("secondTick");

    const auto a = deviceReport("A");
    const auto b = deviceReport("B");
    const auto c = deviceReport("C");
    BrenkDiscoverSetIpConfigV0 config;
    config.serialno = "A";
    const auto ownSetIp = asBytes(setIpConfigDatagram(config));
    const auto truncated = a.left(a.size() - 1);
    // Longer than the receive buffer: cut to 256 bytes, which no longer decodes.
    const auto oversized = deviceReport("BIG", 300);

    QTest::newRow("three reports in order") << QByteArrayList{a, b, c} << QStringList{"A", "B", "C"} << 4
                                            << QStringList{};
    QTest::newRow("nothing waiting") << QByteArrayList{} << QStringList{} << 1 << QStringList{};
    QTest::newRow("own scan then report") << QByteArrayList{asBytes(scanDatagram()), a} << QStringList{"A"} << 3
                                          << QStringList{};
    QTest::newRow("own set-ip then report") << QByteArrayList{ownSetIp, a} << QStringList{"A"} << 3 << QStringList{};
    QTest::newRow("empty datagram ends the tick")
        << QByteArrayList{a, QByteArray(), b, c} << QStringList{"A"} << 2 << QStringList{"B", "C"};
    QTest::newRow("same device twice") << QByteArrayList{a, a} << QStringList{"A", "A"} << 3 << QStringList{};
    QTest::newRow("truncated report dropped") << QByteArrayList{truncated, b} << QStringList{"B"} << 3
                                              << QStringList{};
    QTest::newRow("oversized report dropped") << QByteArrayList{oversized, b} << QStringList{"B"} << 3
                                              << QStringList{};
}

void DiscoveryTaskTest::tick()
{
    QFETCH(QByteArrayList, waiting);
    QFETCH(QStringList, firstTick);
    QFETCH(int, receiveCalls);
    QFETCH(QStringList, secondTick);

    Harness h;
    for (const auto& datagram : waiting)
        h.script->incoming.push_back(toDatagram(datagram));

    h.task->tickRecv();
    QCOMPARE(h.serials, firstTick);
    QCOMPARE(h.script->receiveCalls, receiveCalls);

    h.serials.clear();
    h.task->tickRecv();
    QCOMPARE(h.serials, secondTick);
    QVERIFY(h.script->incoming.empty());
}

void DiscoveryTaskTest::floodIsSpreadOverTicksInOrder()
{
    constexpr int total = 20000;
    Harness h;
    QStringList expected;
    for (int i = 0; i < total; ++i) {
        const auto serial = QByteArray::number(i);
        expected << QString::fromLatin1(serial);
        h.script->incoming.push_back(toDatagram(deviceReport(serial)));
    }

    h.task->tickRecv();
    const int firstTick = h.serials.size();
    QVERIFY(firstTick > 0);
    QVERIFY2(firstTick < total, "one tick drained the whole flood");
    QCOMPARE(h.script->receiveCalls, firstTick);
    QCOMPARE(h.script->incoming.size(), size_t(total - firstTick));

    int ticks = 1;
    while (!h.script->incoming.empty() && ticks < total) {
        h.task->tickRecv();
        ++ticks;
    }
    QVERIFY(h.script->incoming.empty());
    QCOMPARE(h.serials, expected);
    qInfo("%d datagrams drained in %d ticks, %d in the first", total, ticks, firstTick);
}

void DiscoveryTaskTest::slowReceiverEndsTheTickEarly()
{
    // Each report costs its receiver 15 ms, so the time bound of one tick
    // runs out long before the ten waiting reports are handled.
    constexpr int total = 10;
    Harness h;
    connect(h.task.get(), &DiscoveryTask::onReportReceived, this, [] { QThread::msleep(15); });
    QStringList expected;
    for (int i = 0; i < total; ++i) {
        expected << QString::number(i);
        h.script->incoming.push_back(toDatagram(deviceReport(QByteArray::number(i))));
    }

    h.task->tickRecv();
    const int firstTick = h.serials.size();
    QVERIFY2(firstTick < total, "the tick ran past its time bound");
    QCOMPARE(h.script->receiveCalls, firstTick);

    // The rest is read in the event loop's next passes, each of them a tick,
    // not only when the poll period comes round again.
    for (int passes = 0; !h.script->incoming.empty() && passes < total; ++passes)
        QCoreApplication::processEvents();
    QCOMPARE(h.serials, expected);
}

// The transport gives up in a flood of junk with more waiting: the task reads
// on in the event loop's next passes, not a poll period later, while the
// socket's buffer overflows; once the queue is empty it is back to its safety net.
void DiscoveryTaskTest::transportStoppedInJunkIsReadOnAtOnce()
{
    Harness h;
    QTimer* pollTimer = nullptr;
    for (auto* timer : h.task->findChildren<QTimer*>())
        pollTimer = timer->interval() == 250 ? timer : pollTimer;
    QVERIFY(pollTimer);
    h.script->incoming = {toDatagram(deviceReport("A")), std::nullopt, toDatagram(deviceReport("B")), std::nullopt,
                          std::nullopt, toDatagram(deviceReport("C"))};

    h.task->tickRecv();
    QCOMPARE(h.serials, QStringList{"A"});
    QCOMPARE(h.script->receiveCalls, 2);
    QCOMPARE(pollTimer->interval(), 0);

    for (int passes = 0; !h.script->incoming.empty() && passes < 10; ++passes)
        QCoreApplication::processEvents();
    QCOMPARE(h.serials, (QStringList{"A", "B", "C"}));
    QTRY_COMPARE(pollTimer->interval(), 250);
}

// A tick reads the drop counters only now and then; a row that asks whether
// its device's report may have been dropped must hear of a drop since, or an
// answering device would show as silent. Each socket keeps the time of its
// own latest drop, and the task tells which socket read a device's report.
void DiscoveryTaskTest::lossSinceTheLatestTickIsSeenWhenAsked()
{
    Harness h;
    uint32_t first = 0, second = 0;
    parseDottedQuad("10.77.1.1", &first);
    parseDottedQuad("10.77.2.1", &second);
    h.script->lost = {{first, 0}, {second, 0}};
    h.task->tickRecv();
    QVERIFY(h.task->losses().empty());

    h.script->lost[first] = 3;
    const auto dropped = Liveness::Clock::now();
    const auto losses = h.task->losses();
    QCOMPARE(losses.size(), size_t(1));
    QVERIFY(losses.at(first) >= dropped);
    // Seen once: the next tick finds nothing new on it.
    QTest::qWait(60);
    h.script->lost[second] = 1;
    h.task->tickRecv();
    QCOMPARE(h.task->losses().at(first), losses.at(first));
    QVERIFY(h.task->losses().at(second) > losses.at(first));

    QCOMPARE(h.task->socketOf("A"), std::nullopt);
    h.script->arrival.localAddress = second;
    h.script->incoming.push_back(reportDatagram(BrenkDiscoverReportV0{"PX-8", "A", "", "", 0, "", "", "", ""}));
    h.task->tickRecv();
    QCOMPARE(h.task->socketOf("A"), std::optional<uint32_t>(second));
}

void DiscoveryTaskTest::lengthBeyondTheBufferIsNotTrusted_data()
{
    QTest::addColumn<int>("claimedLength");
    QTest::addColumn<int>("receiveCalls");
    QTest::newRow("negative ends the tick") << -5 << 1;
    // Only the sanitizer build sees the decoder read past the buffer.
    QTest::newRow("larger than the buffer is cut to it") << 100000 << 2;
}

void DiscoveryTaskTest::lengthBeyondTheBufferIsNotTrusted()
{
    QFETCH(int, claimedLength);
    QFETCH(int, receiveCalls);

    auto transport = std::make_unique<MisreportingTransport>(claimedLength);
    auto* probe = transport.get();
    DiscoveryTask task(std::move(transport));
    QSignalSpy reports(&task, &DiscoveryTask::onReportReceived);

    task.tickRecv();
    QCOMPARE(reports.count(), 0);
    QCOMPARE(probe->receiveCalls, receiveCalls);
}

void DiscoveryTaskTest::sendsSetIpConfigThroughTheMetaObject()
{
    Harness h;
    BrenkDiscoverSetIpConfigV0 config;
    config.serialno = "SN0042";
    config.dhcpenable = 1;
    config.ipaddr = "10.77.0.9";
    config.ipnetmask = "255.255.0.0";

    // Queued, as a receiver on another connection type would get it: the
    // record travels as a registered meta-type by value.
    QVERIFY(QMetaObject::invokeMethod(h.task.get(), "sendSetIpConfig", Qt::QueuedConnection,
                                      Q_ARG(BrenkDiscoverSetIpConfigV0, config)));
    config.serialno = "changed after the call";
    QTRY_COMPARE(h.script->sent.size(), size_t{2});
    BrenkDiscoverSetIpConfigV0 original = config;
    original.serialno = "SN0042";
    QCOMPARE(h.script->sent.back(), setIpConfigDatagram(original));
}

void DiscoveryTaskTest::setIpConfigTooLongIsNotSent_data()
{
    QTest::addColumn<int>("serialLength");
    QTest::addColumn<bool>("sent");
    QTest::newRow("fills the buffer exactly") << 213 << true;
    QTest::newRow("one byte too long") << 214 << false;
    QTest::newRow("far too long") << 5000 << false;
}

void DiscoveryTaskTest::setIpConfigTooLongIsNotSent()
{
    QFETCH(int, serialLength);
    QFETCH(bool, sent);

    Harness h;
    BrenkDiscoverSetIpConfigV0 config;
    config.serialno.assign(static_cast<size_t>(serialLength), 'S');

    StdoutCapture capture;
    h.task->sendSetIpConfig(config);
    const auto output = capture.text();

    QCOMPARE(h.script->sent.size(), size_t(sent ? 2 : 1));
    if (sent) {
        QCOMPARE(h.script->sent.back().size(), size_t{messageBufferSize});
        QCOMPARE(output, QByteArray());
    } else {
        QCOMPARE(output, QByteArray("set ip config request too long, not sent\r\n"));
    }
}

void DiscoveryTaskTest::destructionStopsEverything()
{
    Harness h;
    QList<QPointer<QTimer>> timers;
    for (auto* timer : h.task->findChildren<QTimer*>())
        timers << timer;
    // Scans, polls, and the paced scans of the targets.
    QCOMPARE(timers.size(), 3);

    h.task.reset();
    QVERIFY(h.script->destroyed);
    for (const auto& timer : timers)
        QVERIFY(timer.isNull());

    const auto sent = h.script->sent.size();
    const auto receives = h.script->receiveCalls;
    // Long enough for both timers to have fired had they survived.
    QTest::qWait(2500);
    QCOMPARE(h.script->sent.size(), sent);
    QCOMPARE(h.script->receiveCalls, receives);
}

// A target is scanned at once by unicast, paced; a device that answered
// through it is remembered so, and a set-IP request reaches it by unicast as
// well as by broadcast. A device on a local network gets broadcasts only.
void DiscoveryTaskTest::targetsAreScannedAtOnceAndDevicesBehindThemGetSetIpByUnicast()
{
    Harness h;
    std::vector<ScanTarget> targets;
    QCOMPARE(addScanTarget("10.50.0.0/24", &targets), TargetProblem::None);
    h.task->setTargets(targets);
    QVERIFY(!h.script->sentTo.empty());
    QVERIFY(h.script->sentTo.size() <= TargetPacer::maxPerSlice);
    QCOMPARE(h.script->sentTo.front().second, scanDatagram());
    QCOMPARE(dottedQuad(h.script->sentTo.front().first), std::string("10.50.0.0"));
    QTRY_VERIFY_WITH_TIMEOUT(h.script->sentTo.size() >= 12, 1000);

    parseDottedQuad("10.50.0.17", &h.script->arrival.sender);
    parseDottedQuad("10.77.0.1", &h.script->arrival.localAddress);
    h.script->incoming.push_back(reportDatagram(BrenkDiscoverReportV0{"PX-8", "REMOTE", "", "", 0, "", "", "", ""}));
    h.task->tickRecv();
    QCOMPARE(h.serials, QStringList{"REMOTE"});
    QCOMPARE(h.task->pathOf("REMOTE").text(), std::string("target 10.50.0.0/24"));

    parseDottedQuad("10.77.0.5", &h.script->arrival.sender);
    h.script->incoming.push_back(reportDatagram(BrenkDiscoverReportV0{"PX-8", "LOCAL", "", "", 0, "", "", "", ""}));
    h.task->tickRecv();
    QCOMPARE(h.task->pathOf("LOCAL").text(), std::string("network 10.77.0.1/255.255.0.0"));

    h.task->setTargets({});
    const auto sentBefore = h.script->sentTo.size();
    const auto broadcastsBefore = h.script->sent.size();
    for (const char* serial : {"LOCAL", "REMOTE"})
        h.task->sendSetIpConfig(BrenkDiscoverSetIpConfigV0{serial, 1, "", ""});
    QCOMPARE(h.script->sent.size(), broadcastsBefore + 2);
    QCOMPARE(h.script->sentTo.size(), sentBefore + 1);
    QCOMPARE(dottedQuad(h.script->sentTo.back().first), std::string("10.50.0.17"));
    QCOMPARE(h.script->sentTo.back().second, setIpConfigDatagram(BrenkDiscoverSetIpConfigV0{"REMOTE", 1, "", ""}));
    QTest::qWait(100);
    QCOMPARE(h.script->sentTo.size(), sentBefore + 1);
}

QTEST_GUILESS_MAIN(DiscoveryTaskTest)
#include "DiscoveryTaskTest.moc"
