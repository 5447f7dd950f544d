#include "AddressConflict.h"

#include "LocalNetworks.h"

#include <algorithm>

namespace {

bool isAddress(const std::string& text, uint32_t address)
{
    uint32_t parsed = 0;
    return parseDottedQuad(text, &parsed) && parsed == address;
}

// Whether `device` still has `address` once the requests have gone out.
bool keeps(const BrenkDiscoverReportV0& device, uint32_t address,
           const std::vector<BrenkDiscoverSetIpConfigV0>& requests)
{
    const auto move = std::find_if(requests.begin(), requests.end(),
                                   [&](const BrenkDiscoverSetIpConfigV0& r) { return r.serialno == device.serialno; });
    if (move == requests.end())
        return true;
    if (move->dhcpenable == 0)
        return isAddress(move->ipaddr, address);
    // A lease stays with a device that keeps DHCP on.
    return device.dhcpenable != 0;
}

} // namespace

std::vector<AddressConflict> addressConflicts(const std::vector<BrenkDiscoverSetIpConfigV0>& requests,
                                              const std::vector<BrenkDiscoverReportV0>& devices)
{
    std::vector<AddressConflict> conflicts;
    for (const auto& request : requests) {
        uint32_t address = 0;
        if (request.dhcpenable != 0 || !parseDottedQuad(request.ipaddr, &address))
            continue;
        for (const auto& device : devices) {
            if (device.serialno == request.serialno)
                continue;
            const bool answers = isAddress(device.ip, address);
            const bool stores = device.dhcpenable == 0 && isAddress(device.ipaddr, address);
            if ((answers || stores) && keeps(device, address, requests))
                conflicts.push_back({request, device, answers});
        }
    }
    return conflicts;
}
