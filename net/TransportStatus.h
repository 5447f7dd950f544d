#pragma once

#include "LocalNetworks.h"

#include <string>
#include <vector>

// What the transport knows about one local address it scans from.
struct AddressStatus
{
    LocalNetwork network;
    // Its socket could not be opened because another program holds the port
    // on this address.
    bool portInUse = false;
    // The system's reason why its socket could not be opened, or why the last
    // send from it failed; empty when there was no such failure.
    std::string openError;
    std::string sendError;
    // The last datagram handed to the transport went out from this address.
    bool sent = false;
};

// The transport's answer to "what are you doing": every address of the
// current table in table order, with its netmask and its latest trouble.
struct TransportStatus
{
    std::vector<AddressStatus> addresses;

    // outsideEveryNetwork (LocalNetworks.h) over the table's networks.
    bool outsideEveryNetwork(const std::string& ip) const;
    // Loopback left out.
    std::vector<LocalNetwork> networks() const;
    // The last datagram handed to the transport went out on a network, not
    // on loopback alone, where no device hears it.
    bool sentOnANetwork() const;
};
