#pragma once

#include "LocalNetworks.h"
#include "ScanTargets.h"

#include <cstdint>
#include <string>
#include <vector>

// Where one datagram came from and in on; addresses in network byte order.
struct DatagramArrival
{
    uint32_t sender = 0;
    // The address of the socket that read it; 0 for the socket bound to the
    // wildcard address, which hears the broadcasts of every network.
    uint32_t localAddress = 0;
};

// Through which of the computer's networks, or which scan target, a device's
// report came: for the window's row, its copies and files, and the command
// line alike.
struct ReportPath
{
    enum class Kind { Unknown, LocalNetwork, Target };
    Kind kind = Kind::Unknown;
    // LocalNetwork: this computer's side of it.
    LocalNetwork network;
    // Target: the target as given.
    std::string target;
    uint32_t sender = 0;

    bool throughRouter() const { return kind == Kind::Target; }
    // "network 10.77.1.1/255.255.255.0", "target 10.50.0.0/24", or empty.
    std::string text() const;
};

// A sender on one of the networks came through it: through the network of the
// socket that read it where that one holds the sender, else through the first
// that does. A sender elsewhere that lies in a target was reached through a
// router. Anything else (a device with an address outside every network,
// answering by broadcast) came through the network of the socket that read
// it, where that socket belongs to one.
ReportPath reportPath(const DatagramArrival& arrival, const std::vector<LocalNetwork>& networks,
                      const std::vector<ScanTarget>& targets);
