#include "DeviceText.h"

#include "Utf8Text.h"

#include <nlohmann/json.hpp>


namespace {

// Shared by both public overloads, so that a request and a report read alike and can be compared
// by eye.
std::string configText(bool dhcp, const std::string& address, const std::string& netmask)
{
    return std::string("DHCP ") + (dhcp ? "on" : "off") + ", address " + printableText(address) + ", netmask " +
           printableText(netmask);
}

} // namespace

std::string configText(const BrenkDiscoverSetIpConfigV0& config)
{
    return configText(config.dhcpenable != 0, config.ipaddr, config.ipnetmask);
}

std::string configText(const BrenkDiscoverReportV0& report)
{
    return configText(report.dhcpenable != 0, report.ipaddr, report.ipnetmask);
}

std::string deviceLine(const BrenkDiscoverReportV0& report)
{
    return printableText(report.devicetype) + "  serial " + printableText(report.serialno) + "  MAC " +
           printableText(report.mac) + "  IP " + printableText(report.ip) + "  DHCP " +
           (report.dhcpenable ? "on" : "off") + "  address " + printableText(report.ipaddr) + "  netmask " +
           printableText(report.ipnetmask);
}

// The report's strings are made valid UTF-8 first, since dump() throws on anything else. through
// goes in as it is, so the caller must pass valid UTF-8.
std::string deviceJson(const BrenkDiscoverReportV0& report, const std::string& through)
{
    nlohmann::ordered_json device;
    device["devicetype"] = validUtf8(report.devicetype);
    device["serialno"] = validUtf8(report.serialno);
    device["mac"] = validUtf8(report.mac);
    device["ip"] = validUtf8(report.ip);
    device["dhcpenable"] = report.dhcpenable != 0;
    device["ipaddr"] = validUtf8(report.ipaddr);
    device["ipnetmask"] = validUtf8(report.ipnetmask);
    device["through"] = through;
    return device.dump();
}
