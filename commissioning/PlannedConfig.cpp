#include "PlannedConfig.h"

#include "LocalNetworks.h"
#include "MessageEncoding.h"
#include "PlanText.h"
#include "StaticAddressCheck.h"

BrenkDiscoverSetIpConfigV0 requestFor(const PlannedConfig& plan, const BrenkDiscoverReportV0& device)
{
    if (plan.dhcp && plan.address.empty() && plan.netmask.empty())
        return {device.serialno, 1, device.ipaddr, device.ipnetmask};
    return {device.serialno, uint8_t(plan.dhcp ? 1 : 0), plan.address, plan.netmask};
}

std::vector<std::string> configProblems(const PlannedConfig& config)
{
    const auto quoted = [](const std::string& text) { return "\"" + printableText(text) + "\""; };
    const bool given = !config.address.empty() || !config.netmask.empty();
    uint32_t address = 0;
    uint32_t netmask = 0;
    if (given && !parseDottedQuad(config.address, &address))
        return {"the address " + quoted(config.address) + " is no IPv4 address (a.b.c.d)"};
    if (given && !parseDottedQuad(config.netmask, &netmask))
        return {"the netmask " + quoted(config.netmask) + " is no netmask (such as 255.255.255.0)"};
    // A stored address that DHCP stands in for cuts nothing off, but a
    // netmask must still be one.
    std::vector<std::string> problems;
    for (const auto reason : cutOffReasons(config.address, config.netmask)) {
        if (!config.dhcp || reason == CutOff::NotANetmask) {
            const auto text = cutOffText(reason, config.address, config.netmask);
            problems.push_back(reason == CutOff::NotANetmask ? text : text + "; the device would be cut off");
        }
    }
    if (!problems.empty())
        return problems;
    const BrenkDiscoverSetIpConfigV0 request{config.serial, uint8_t(config.dhcp ? 1 : 0), config.address,
                                             config.netmask};
    if (!setIpConfigFits(request))
        return {"the request does not fit one datagram of " + std::to_string(messageBufferSize) +
                " bytes; shorten the serial number, address or netmask"};
    return {};
}
