#pragma once

#include "DiscoveryMetaTypes.h"
#include "TargetScans.h"
#include "TransportStatus.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class UdpBroadcast;

// Scans every 2000 ms, polls for reports every 20 ms and announces each valid
// report; sends set-IP-configuration requests on demand.
class DiscoveryTask : public QObject
{
    Q_OBJECT

public:
    // The program's own: the platform's transport on the discovery port.
    DiscoveryTask();
    // For tests, which hand in a transport of their own.
    explicit DiscoveryTask(std::unique_ptr<UdpBroadcast> transport);
    ~DiscoveryTask() override;

    // What the transport said right after the latest scan or request went out.
    const TransportStatus& status() const;
    // Called after every scan, once its request has gone out. One listener;
    // a plain callback, so the task's signals and slots stay as they are.
    void setScanListener(std::function<void(const TransportStatus&)> listener);

    // Scans these addresses beyond the local networks too, by unicast and
    // paced (TargetPacer), starting at once; an empty list stops it.
    void setTargets(const std::vector<ScanTarget>& targets);
    const std::vector<ScanTarget>& targets() const;
    // Through which network or target the device's latest report came.
    ReportPath pathOf(const std::string& serialno) const;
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

    std::unique_ptr<UdpBroadcast> transport;
    // Every 20 ms; at once after a tick cut short by its own bound or by the
    // transport's.
    QTimer* pollTimer = nullptr;
    // Every 20 ms while there are targets.
    QTimer* targetTimer = nullptr;
    TargetScans targetScans;
    TransportStatus lastStatus;
    std::function<void(const TransportStatus&)> scanListener;
};
