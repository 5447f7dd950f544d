#pragma once

#include <string>
#include <vector>

// What in a static address and netmask would cut a device off from every
// network: once it takes them, no scan finds it and nothing can reach it to
// set it right. The window's dialog hints at each, the command line refuses
// them. Texts that are no dotted address are not judged: devices take free
// text.
enum class CutOff
{
    // The address
    Unspecified,         // 0.0.0.0
    LimitedBroadcast,    // 255.255.255.255
    Loopback,            // 127.x.x.x
    MulticastOrReserved, // 224.0.0.0 and above
    // The netmask
    NotANetmask, // its one bits do not all lead
    ZeroNetmask, // 0.0.0.0: every address would be on the device's own link
    HostNetmask, // 255.255.255.255: no other address is
    // Both together
    NetworkAddress,  // the planned subnet's own address
    SubnetBroadcast, // the planned subnet's broadcast address
};

// Every reason found, in the order above; empty when there is none.
std::vector<CutOff> cutOffReasons(const std::string& address, const std::string& netmask);
// "a.b.c.d/n" of the subnet that the address and netmask make, for the texts
// of NetworkAddress and SubnetBroadcast; empty when either is no address.
std::string subnetText(const std::string& address, const std::string& netmask);
