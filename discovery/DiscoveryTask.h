#pragma once

#include "DiscoveryMetaTypes.h"

#include <QObject>

#include <memory>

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

signals:
    void onReportReceived(BrenkDiscoverReportV0 report);

public slots:
    void tickRecv();
    void sendScan();
    void sendSetIpConfig(BrenkDiscoverSetIpConfigV0 config);

private:
    std::unique_ptr<UdpBroadcast> transport;
    // A tick cut short by its bound has asked for the next one already.
    bool catchUpPending = false;
};
