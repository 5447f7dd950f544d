#include "AddressAssignment.h"

#include "LocalNetworks.h"
#include "PlanText.h"
#include "StaticAddressCheck.h"

#include <cstring>

namespace {

// Network byte order, as parsed, to a number that counts up.
uint32_t counting(uint32_t address)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &address, 4);
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

uint32_t networkOrder(uint32_t number)
{
    const uint8_t bytes[4]{uint8_t(number >> 24), uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)};
    uint32_t address = 0;
    std::memcpy(&address, bytes, 4);
    return address;
}

} // namespace

AddressPlan assignAddresses(const std::vector<std::string>& serials, const std::string& firstAddress,
                            const std::string& netmask)
{
    AddressPlan plan;
    if (serials.empty()) {
        plan.problems.push_back({0, "no device is chosen"});
        return plan;
    }
    // The first device's row tells what is wrong with the address or netmask
    // as such; the series goes on only from a valid start.
    const auto firstProblems = configProblems({serials.front(), false, firstAddress, netmask});
    uint32_t first = 0;
    uint32_t mask = 0;
    const bool parsed = parseDottedQuad(firstAddress, &first) && parseDottedQuad(netmask, &mask);
    const auto start = counting(first);
    const auto hostBits = ~counting(mask);
    // From the first address up to the network's broadcast address, which
    // stays free; a /31 has none.
    const uint64_t room = parsed ? (uint64_t(start | hostBits) - start + (hostBits == 1 ? 1 : 0)) : 0;
    for (size_t at = 0; at < serials.size(); ++at) {
        if (at > 0 && (at >= room || !firstProblems.empty()))
            break;
        PlannedConfig row;
        row.serial = serials[at];
        row.address = at == 0 ? firstAddress : dottedQuad(networkOrder(start + uint32_t(at)));
        row.netmask = netmask;
        plan.rows.push_back(row);
        for (const auto& text : at == 0 ? firstProblems : configProblems(row))
            plan.problems.push_back({0, row.address + " for " + printableText(row.serial) + ": " + text});
    }
    if (parsed && firstProblems.empty() && serials.size() > room)
        plan.problems.push_back(
            {0, std::to_string(serials.size()) + " addresses from " + firstAddress + " run past the end of the network " +
                    subnetText(firstAddress, netmask) + ", which has room for " + std::to_string(room) +
                    " from there"});
    return plan;
}
