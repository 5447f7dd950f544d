#pragma once

#include "LocalNetworks.h"
#include "PortOwners.h"

#include <string>
#include <vector>

// What the transport knows about one local address it scans from.
struct AddressStatus
{
    LocalNetwork network;
    // Its socket could not be opened because another program holds the port
    // on this address.
    bool portInUse = false;
    // The programs found holding it; empty when none could be named.
    std::vector<PortHolder> portHolders;
    // The system refused the port although no program holds it: Windows
    // keeps it for itself.
    bool portReserved = false;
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
    // Where the platform needs a socket of its own, bound to 0.0.0.0, for the
    // replies that devices send to a broadcast address: why it could not be
    // opened. Only its opening is told; openError is empty while it works.
    AddressStatus broadcastReceiver = {};
    // The device networks of the computer that are not scanned and not
    // listened on, as chosen (NetworkSelection); not among `addresses`.
    std::vector<LocalNetwork> unchecked = {};

    // outsideEveryNetwork (LocalNetworks.h) over the table's networks, the
    // unchecked ones included: they are the computer's all the same.
    bool outsideEveryNetwork(const std::string& ip) const;
    // The unchecked network whose local address is `through` (the network a
    // device's report came through, 0 for none), or else the one that `ip`
    // lies in; null when there is none.
    const LocalNetwork* uncheckedNetworkOf(const std::string& ip, uint32_t through = 0) const;
    // The device networks only (isDeviceNetwork).
    std::vector<LocalNetwork> networks() const;
    // The last datagram handed to the transport went out on a device
    // network (isDeviceNetwork), not only on loopback or from an adapter
    // without an address, where no device hears it.
    bool sentOnANetwork() const;
};
