#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <chrono>
#include <string>

class UdpBroadcast;

// Scans like the window does, without an event loop: a scan request at the
// start and every scan interval, and in between a wait for the next report.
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
    void sendSetIpConfig(const BrenkDiscoverSetIpConfigV0& config);
    // Why the transport stopped working; empty while it works.
    std::string failure();

private:
    void sendScan();

    UdpBroadcast& transport;
    Clock::time_point nextScan;
};
