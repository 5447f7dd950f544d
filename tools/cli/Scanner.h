#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"
#include "TargetScans.h"

#include <chrono>
#include <string>
#include <vector>

class UdpBroadcast;

// Scans like the window does, without an event loop: a scan request at the
// start and every scan interval, and in between a wait for the next report.
// A device states a new configuration only when it answers a scan, so a
// set-IP request brings the next scan forward to shortly after it. Scan
// targets beyond the local networks get their unicast requests in between.
class Scanner
{
public:
    using Clock = std::chrono::steady_clock;

    explicit Scanner(UdpBroadcast& transport, const std::vector<ScanTarget>& targets = {});

    // Sends the first scan request. Returns what kept it from going out, if
    // anything did; a transport that still works goes on after that.
    std::string start();
    // The next valid report that arrives before `deadline`; false when none
    // did or the transport failed.
    bool nextReport(Clock::time_point deadline, BrenkDiscoverReportV0& report);
    // Through which network or target the latest report came.
    const ReportPath& lastPath() const { return path; }
    // Through which network or target a device last answered.
    ReportPath pathOf(const std::string& serialno) const { return targetScans.pathOf(serialno); }
    // True when the request went out on at least one network, or by unicast
    // to a device that answered through a router.
    bool sendSetIpConfig(const BrenkDiscoverSetIpConfigV0& config);
    const std::vector<ScanTarget>& targets() const { return targetScans.targets(); }
    // Why the transport stopped working; empty while it works.
    std::string failure();

private:
    void sendScan();
    void sendTargetScans(Clock::time_point now);
    static constexpr std::chrono::milliseconds scanAfterSetIp{200};

    UdpBroadcast& transport;
    Clock::time_point nextScan;
    TargetScans targetScans;
    // The computer's networks as of the latest scan.
    std::vector<LocalNetwork> networks;
    ReportPath path;
};
