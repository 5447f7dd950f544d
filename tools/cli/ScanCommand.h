#pragma once

#include "ScanTargets.h"

#include <iosfwd>
#include <string>
#include <vector>

class UdpBroadcast;

struct ScanOptions
{
    double seconds = 5;
    bool json = false;
    // The columns of the window's export, which a plan of addresses shares.
    bool csv = false;
    // Beyond the local networks, scanned by unicast.
    std::vector<ScanTarget> targets;
    // "," or ";"; empty: the one that a spreadsheet with the user's settings
    // splits on.
    std::string separator;
};

// Scans until the time is up, then lists each device once, in the order in
// which they first answered, each with its latest report. Returns the exit
// code.
int runScan(UdpBroadcast& transport, const ScanOptions& options, std::ostream& out, std::ostream& err);
