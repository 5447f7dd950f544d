/*
 * Judges a static address and netmask for values that would cut a device off, and writes their
 * subnet as text. The address is judged first, then the netmask, and the pair only when both
 * parsed and neither gave a reason alone. Both stay in memory order, so masking needs no byte
 * swap.
 */
#include "StaticAddressCheck.h"

#include "DottedQuad.h"
#include "LocalNetworks.h"

#include <bitset>

namespace {

// The first octet, from an address as it lies in memory.
unsigned firstOctet(uint32_t address)
{
    return reinterpret_cast<const uint8_t*>(&address)[0];
}

bool isNetmask(uint32_t netmask)
{
    return std::bitset<32>(netmask).count() == static_cast<size_t>(prefixLength(netmask));
}

} // namespace

std::vector<CutOff> cutOffReasons(const std::string& address, const std::string& netmask)
{
    std::vector<CutOff> reasons;
    uint32_t ip = 0;
    const bool ipParsed = parseDottedQuad(address, &ip);
    if (ipParsed) {
        if (ip == 0)
            reasons.push_back(CutOff::Unspecified);
        else if (ip == 0xffffffffu)
            reasons.push_back(CutOff::LimitedBroadcast);
        else if (isLoopback(ip))
            reasons.push_back(CutOff::Loopback);
        else if (firstOctet(ip) >= 224)
            reasons.push_back(CutOff::MulticastOrReserved);
    }
    uint32_t mask = 0;
    if (!parseDottedQuad(netmask, &mask))
        return reasons;
    if (!isNetmask(mask)) {
        reasons.push_back(CutOff::NotANetmask);
        return reasons;
    }
    if (mask == 0)
        reasons.push_back(CutOff::ZeroNetmask);
    else if (mask == 0xffffffffu)
        reasons.push_back(CutOff::HostNetmask);
    // A /31 has no network or broadcast address of its own; a /32 is told above.
    if (!ipParsed || !reasons.empty() || prefixLength(mask) > 30)
        return reasons;
    if ((ip & ~mask) == 0)
        reasons.push_back(CutOff::NetworkAddress);
    else if ((ip | mask) == 0xffffffffu)
        reasons.push_back(CutOff::SubnetBroadcast);
    return reasons;
}

std::string subnetText(const std::string& address, const std::string& netmask)
{
    uint32_t ip = 0;
    uint32_t mask = 0;
    if (!parseDottedQuad(address, &ip) || !parseDottedQuad(netmask, &mask))
        return {};
    return dottedQuad(ip & mask) + "/" + std::to_string(prefixLength(mask));
}
