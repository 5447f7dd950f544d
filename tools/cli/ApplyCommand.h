#pragma once

#include "LocalNetworks.h"
#include "ScanTargets.h"
#include "SetIpRun.h"

#include <iosfwd>
#include <string>
#include <vector>

class UdpBroadcast;

struct ApplyOptions
{
    std::string plan;
    double seconds = 30;
    bool dryRun = false;
    bool json = false;
    // Beyond the local networks, scanned by unicast.
    std::vector<ScanTarget> targets;
    // Sends addresses that other devices have (conflicts) all the same.
    bool force = false;
    SetIpRun::Waits waits;
};

// Reads and checks the whole plan. On any problem, writes each with its line
// and returns false: nothing may be sent then. Warns of static addresses
// outside every local network.
bool loadAddressPlan(const ApplyOptions& options, const std::vector<LocalNetwork>& networks,
                     std::vector<PlannedConfig>& rows, std::ostream& err);

// Sends each planned device its configuration as it answers and scans until
// every row has settled or the time is up; one line per row as it settles,
// then a summary. Returns the exit code.
int runApply(UdpBroadcast& transport, const ApplyOptions& options, std::vector<PlannedConfig> rows,
             std::ostream& out, std::ostream& err);
