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
    // The device networks only (isDeviceNetwork).
    std::vector<LocalNetwork> networks() const;
};
