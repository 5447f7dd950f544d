#pragma once

#include "BrenkDiscoverSetIpConfigV0.h"
#include "LocalNetworks.h"
#include "ScanTargets.h"
#include "SetIpRun.h"

#include <iosfwd>
#include <string>
#include <vector>

class UdpBroadcast;

struct SetIpOptions
{
    std::string serial;
    bool dhcp = false;
    std::string address;
    std::string netmask;
    double seconds = 10;
    // Beyond the local networks, scanned by unicast.
    std::vector<ScanTarget> targets;
    // Sends a static configuration that would cut the device off, or an
    // address that another device has.
    bool force = false;
    SetIpRun::Waits waits;
};

// Warns, after `where`, when a static address lies outside every local
// network, as the window's dialog does.
// After "not confirmed" for a device that answered through a router.
extern const char* const remoteNotConfirmedNote;

void warnIfOutside(const std::string& address, const std::vector<LocalNetwork>& networks,
                   const std::vector<ScanTarget>& targets, const std::string& where, std::ostream& err);

// What is checked before the network is touched: a request that cannot fit
// one datagram is refused (returns false), as is a static configuration that
// would cut the device off (cutOffReasons) unless forced, and an address
// outside every local network gets the warning the window's dialog gives.
bool checkSetIpRequest(const SetIpOptions& options, const std::vector<LocalNetwork>& networks, std::ostream& err);

// Waits for the device's report, sends it the new configuration, then scans
// until the device reports it or the time is up. Returns the exit code.
int runSetIp(UdpBroadcast& transport, const SetIpOptions& options, std::ostream& out, std::ostream& err);
