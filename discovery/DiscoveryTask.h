#pragma once

#include "DiscoveryMetaTypes.h"
#include "Liveness.h"
#include "NetworkSelection.h"
#include "TargetScans.h"
#include "TransportStatus.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class SocketNotifiers;
class UdpBroadcast;

// Scans every 2000 ms, reads reports as soon as a socket has one and
// announces each valid report; sends set-IP-configuration requests on demand.
class DiscoveryTask : public QObject
{
    Q_OBJECT

public:
    // The program's own: the platform's transport on the discovery port,
    // scanning and listening only where `selection` allows from the first
    // scan on.
    explicit DiscoveryTask(const NetworkSelection& selection = NetworkSelection());
    // For tests, which hand in a transport of their own.
    explicit DiscoveryTask(std::unique_ptr<UdpBroadcast> transport,
                           const NetworkSelection& selection = NetworkSelection());
    ~DiscoveryTask() override;

    // What the transport said right after the latest scan or request went out.
    const TransportStatus& status() const;
    // When the system last dropped datagrams for a full receive buffer on
    // each socket; empty while it never did, or does not tell. A device's
    // report may have been among them. Asks the system afresh, so that a drop
    // since the latest read counts.
    const Liveness::Losses& losses();
    // Called after every scan, once its request has gone out. One listener;
    // a plain callback, so the task's signals and slots stay as they are.
    void setScanListener(std::function<void(const TransportStatus&)> listener);

    // Which local networks are scanned and listened on; a change takes
    // effect with a scan at once, which also closes the sockets of networks
    // no longer allowed.
    void setNetworkSelection(const NetworkSelection& selection);
    const NetworkSelection& networkSelection() const { return selection; }
    // The unchecked networks as texts ("eth0 192.168.1.0/24"), the form in
    // which they are kept between runs.
    std::vector<std::string> uncheckedNetworks() const { return selection.leftOutTexts(); }
    void setUncheckedNetworks(const std::vector<std::string>& texts);

    // Scans these addresses beyond the local networks too, by unicast and
    // paced (TargetPacer), starting at once; an empty list stops it.
    void setTargets(const std::vector<ScanTarget>& targets);
    const std::vector<ScanTarget>& targets() const;
    // Through which network or target the device's latest report came.
    ReportPath pathOf(const std::string& serialno) const;
    // The socket that read it, by its local address (0 for the one bound to
    // the wildcard address); none before the device answered.
    std::optional<uint32_t> socketOf(const std::string& serialno) const;
    // The targets that have not answered for a while.
    std::vector<std::string> silentTargets() const;
    // Unicast scan requests sent since the start.
    std::size_t targetScansSent() const;

signals:
    void onReportReceived(BrenkDiscoverReportV0 report);

public slots:
    void tickRecv();
    void sendScan();
    void sendSetIpConfig(BrenkDiscoverSetIpConfigV0 config);

private:
    void sendTargetScans();

    // Before the transport, which tells it of its sockets until it is gone.
    std::unique_ptr<SocketNotifiers> notifiers;
    std::unique_ptr<UdpBroadcast> transport;
    // A safety net behind the sockets' notifiers, for a transport that has
    // none to offer; at once after a tick cut short by its own bound or by
    // the transport's.
    QTimer* pollTimer = nullptr;
    // Every 20 ms while there are targets.
    QTimer* targetTimer = nullptr;
    TargetScans targetScans;
    void noteLosses();
    // Since the drop counters were last read; a tick reads them at most
    // every lossCheckMs.
    QElapsedTimer sinceLossCheck;

    NetworkSelection selection;
    TransportStatus lastStatus;
    // By socket, as lostDatagrams() counts them.
    std::map<uint32_t, uint64_t> lostSoFar;
    uint64_t lostNotLogged = 0;
    Liveness::Losses losses_;
    // Since the latest debug line about drops; invalid before the first.
    QElapsedTimer sinceLossLine;
    std::function<void(const TransportStatus&)> scanListener;
};
