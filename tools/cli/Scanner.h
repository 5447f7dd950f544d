#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <chrono>
#include <string>

class UdpBroadcast;

// Scans like the window does, without an event loop: a scan request at the
// start and every scan interval, and in between a wait for the next report.
// A device states a new configuration only when it answers a scan, so a
// set-IP request brings the next scan forward to shortly after it.
class Scanner
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Scanner(UdpBroadcast& transport);

    // Sends the first scan request. Returns what kept it from going out, if
    // anything did; a transport that still works goes on after that.
    std::string start();
    // The next valid report that arrives before `deadline`; false when none
    // did or the transport failed.
    bool nextReport(Clock::time_point deadline, BrenkDiscoverReportV0& report);
    // True when the request went out on at least one network.
    bool sendSetIpConfig(const BrenkDiscoverSetIpConfigV0& config);
    // Why the transport stopped working; empty while it works.
    std::string failure();

private:
    void sendScan();
    static constexpr std::chrono::milliseconds scanAfterSetIp{200};

    UdpBroadcast& transport;
    Clock::time_point nextScan;
};
