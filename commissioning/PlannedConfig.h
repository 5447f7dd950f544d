#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <string>
#include <vector>

// One configuration that a device is to take.
struct PlannedConfig
{
    std::string serial;
    bool dhcp = false;
    // With DHCP, both may be empty: the device then keeps its stored ones.
    std::string address;
    std::string netmask;
    // Where the plan gave it; 0 for the command line.
    int line = 0;
    // Read from a file that a spreadsheet may have saved, which turns the
    // serial number 0815 into 815: the row then also takes a device whose
    // serial number is the planned one with leading zeros (PlanMatch).
    bool zerosMayBeLost = false;
};

// The request for a device, from its report: to the device's own serial
// number; with DHCP and no address given, the address it has stored, as in
// the window's dialog.
BrenkDiscoverSetIpConfigV0 requestFor(const PlannedConfig& plan, const BrenkDiscoverReportV0& device);
// What keeps the device from taking the configuration, as the plan's
// problems: an address or netmask that is none, one that would cut the
// device off, or a request that does not fit one datagram. Empty when the
// configuration may be sent.
std::vector<std::string> configProblems(const PlannedConfig& config);
