#include "DiscoveryTask.h"

#include "DebugLog.h"
#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"
#include "PlatformTransport.h"
#include "SocketNotifiers.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

// Reading follows the sockets' notifiers; this timer only catches what they
// might miss, and wakes an idle program seldom.
constexpr int pollIntervalMs = 250;

// One tick stops draining after this much work so that a flood of datagrams
// cannot starve the event loop; what is left is read right after the event
// loop's next pass, when the notifier fires again. The time includes making
// the rows of new devices, which are shown after the tick, so it is kept well
// below a visible stall.
constexpr int maxDatagramsPerTick = 4096;
constexpr qint64 maxTickMs = 15;

// Reading the drop counters costs a call into the system for every socket;
// under a flood a tick comes every few hundred microseconds.
constexpr qint64 lossCheckMs = 50;

} // namespace

DiscoveryTask::DiscoveryTask(const NetworkSelection& selection)
    : DiscoveryTask(createPlatformTransport(discoveryPort), selection)
{
}

DiscoveryTask::DiscoveryTask(std::unique_ptr<UdpBroadcast> transport, const NetworkSelection& selection)
    : QObject(nullptr),
      notifiers(std::make_unique<SocketNotifiers>([this](SocketHandle handle) {
          this->transport->noteReadable(handle);
          tickRecv();
      })),
      transport(std::move(transport)),
      targetScans(*this->transport)
{
    this->transport->setSocketWatch(notifiers.get());
    this->selection = selection;
    this->transport->setNetworkSelection(selection);
    qMetaTypeId<BrenkDiscoverReportV0>();
    qMetaTypeId<BrenkDiscoverSetIpConfigV0>();

    auto* scanTimer = new QTimer(this);
    connect(scanTimer, &QTimer::timeout, this, &DiscoveryTask::sendScan);
    scanTimer->start(scanIntervalMs);

    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &DiscoveryTask::tickRecv);
    pollTimer->start(pollIntervalMs);

    targetTimer = new QTimer(this);
    targetTimer->setObjectName("targetScans");
    targetTimer->setTimerType(Qt::PreciseTimer);
    connect(targetTimer, &QTimer::timeout, this, &DiscoveryTask::sendTargetScans);

    sendScan();
}

DiscoveryTask::~DiscoveryTask()
{
    transport->setSocketWatch(nullptr);
}

const TransportStatus& DiscoveryTask::status() const
{
    return lastStatus;
}

void DiscoveryTask::setScanListener(std::function<void(const TransportStatus&)> listener)
{
    scanListener = std::move(listener);
}

void DiscoveryTask::setNetworkSelection(const NetworkSelection& newSelection)
{
    selection = newSelection;
    transport->setNetworkSelection(selection);
    sendScan();
}

void DiscoveryTask::setUncheckedNetworks(const std::vector<std::string>& texts)
{
    auto changed = selection;
    changed.setLeftOutTexts(texts);
    setNetworkSelection(changed);
}

void DiscoveryTask::setTargets(const std::vector<ScanTarget>& targets)
{
    targetScans.setTargets(targets, TargetScans::Clock::now());
    if (targets.empty()) {
        targetTimer->stop();
        return;
    }
    targetTimer->start(static_cast<int>(TargetPacer::slice.count()));
    sendTargetScans();
}

const std::vector<ScanTarget>& DiscoveryTask::targets() const
{
    return targetScans.targets();
}

ReportPath DiscoveryTask::pathOf(const std::string& serialno) const
{
    return targetScans.pathOf(serialno);
}

std::vector<std::string> DiscoveryTask::silentTargets() const
{
    return targetScans.silentTargets(TargetScans::Clock::now());
}

std::size_t DiscoveryTask::targetScansSent() const
{
    return targetScans.sentCount();
}

void DiscoveryTask::sendTargetScans()
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeScanRequest(out);
    targetScans.sendDue(buffer, static_cast<int>(out.size()), TargetScans::Clock::now());
}

std::optional<uint32_t> DiscoveryTask::socketOf(const std::string& serialno) const
{
    return targetScans.socketOf(serialno);
}

const Liveness::Losses& DiscoveryTask::losses()
{
    noteLosses();
    return losses_;
}

// At most one line a second, however long the losses go on.
void DiscoveryTask::noteLosses()
{
    sinceLossCheck.start();
    const auto now = Liveness::Clock::now();
    bool lostNow = false;
    for (const auto& [socket, lost] : transport->lostDatagrams()) {
        auto& seen = lostSoFar[socket];
        if (lost == seen)
            continue;
        lostNotLogged += lost - seen;
        seen = lost;
        losses_[socket] = now;
        lostNow = true;
    }
    if (!lostNow || (sinceLossLine.isValid() && sinceLossLine.elapsed() < 1000))
        return;
    debugLine("%llu datagrams dropped for a full receive buffer; devices whose reports may be among them keep "
              "their colour, for %.1f s more at most\r\n",
              static_cast<unsigned long long>(lostNotLogged), std::chrono::duration<double>(Liveness::period).count());
    lostNotLogged = 0;
    sinceLossLine.start();
}

void DiscoveryTask::sendScan()
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeScanRequest(out);
    transport->send(buffer, static_cast<int>(out.size()));
    lastStatus = transport->status();
    if (scanListener)
        scanListener(lastStatus);
}

void DiscoveryTask::sendSetIpConfig(BrenkDiscoverSetIpConfigV0 config)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeSetIpConfig(out, config);
    if (!out.good()) {
        debugLine("set ip config request too long, not sent\r\n");
        return;
    }
    transport->send(buffer, static_cast<int>(out.size()));
    // No broadcast gets through a router.
    targetScans.sendToRemoteDevice(config.serialno, buffer, static_cast<int>(out.size()));
    lastStatus = transport->status();
}

void DiscoveryTask::tickRecv()
{
    uint8_t buffer[messageBufferSize];
    QElapsedTimer elapsed;
    elapsed.start();
    int length = 0;
    int datagrams = 0;
    do {
        length = static_cast<int>(messageBufferSize);
        transport->receive(buffer, &length, 0);
        // Never trust a length beyond the buffer: the decoder must not read past it.
        length = std::clamp(length, 0, static_cast<int>(messageBufferSize));
        BrenkDiscoverReportV0 report;
        Instream_Ptr in(buffer, static_cast<uint32_t>(length));
        if (readReport(in, report)) {
            targetScans.noteReport(report.serialno, lastStatus.networks(), TargetScans::Clock::now());
            emit onReportReceived(report);
        }
        ++datagrams;
    } while (length != 0 && datagrams < maxDatagramsPerTick && elapsed.elapsed() < maxTickMs);

    // Cut short, by the tick's bound or by the transport's bound on junk: the
    // next tick comes as soon as the window's other timers have had their
    // turn, not a whole poll period later, while the socket's buffer fills.
    if (!sinceLossCheck.isValid() || sinceLossCheck.elapsed() >= lossCheckMs)
        noteLosses();
    const bool cutShort = transport->readOnAtOnce(length);
    const auto interval = cutShort ? 0 : pollIntervalMs;
    if (pollTimer->interval() != interval)
        pollTimer->start(interval);
}
