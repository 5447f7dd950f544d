#include "DeviceText.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at `at`, or 0 if there is none.
size_t utf8SequenceLength(const std::string& bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf)
            return 0;
    }
    return length;
}

std::string escapedByte(unsigned char byte)
{
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

} // namespace

std::string printableText(const std::string& bytes)
{
    std::string text;
    for (size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte == '\\') {
            text += "\\\\";
            ++at;
        } else if (byte >= 0x20 && byte < 0x7f) {
            text += static_cast<char>(byte);
            ++at;
        } else if (const auto length = utf8SequenceLength(bytes, at);
                   length > 0 && !(byte == 0xc2 && static_cast<unsigned char>(bytes[at + 1]) < 0xa0)) {
            // Valid text, except the C1 controls U+0080 to U+009F.
            text.append(bytes, at, length);
            at += length;
        } else {
            text += escapedByte(byte);
            ++at;
        }
    }
    return text;
}

std::string deviceLine(const BrenkDiscoverReportV0& report)
{
    return printableText(report.devicetype) + "  serial " + printableText(report.serialno) + "  MAC " +
           printableText(report.mac) + "  IP " + printableText(report.ip) + "  DHCP " +
           (report.dhcpenable ? "on" : "off") + "  address " + printableText(report.ipaddr) + "  netmask " +
           printableText(report.ipnetmask);
}

std::string deviceJson(const BrenkDiscoverReportV0& report)
{
    nlohmann::ordered_json device;
    device["devicetype"] = report.devicetype;
    device["serialno"] = report.serialno;
    device["mac"] = report.mac;
    device["ip"] = report.ip;
    device["dhcpenable"] = report.dhcpenable != 0;
    device["ipaddr"] = report.ipaddr;
    device["ipnetmask"] = report.ipnetmask;
    return device.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
