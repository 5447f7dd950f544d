#include "PlanText.h"

#include "Utf8Text.h"

#include <cstdio>

namespace {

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
        } else if (const auto step = utf8StepAt(bytes, at);
                   step.valid && step.length > 1 && !(byte == 0xc2 && static_cast<unsigned char>(bytes[at + 1]) < 0xa0)) {
            // Valid text, except the C1 controls U+0080 to U+009F.
            text.append(bytes, at, step.length);
            at += step.length;
        } else {
            for (const auto end = at + step.length; at < end; ++at)
                text += escapedByte(static_cast<unsigned char>(bytes[at]));
        }
    }
    return text;
}

std::string cutOffText(CutOff reason, const std::string& address, const std::string& netmask)
{
    switch (reason) {
    case CutOff::Unspecified:
        return "0.0.0.0 is no address a device can have";
    case CutOff::LimitedBroadcast:
        return "255.255.255.255 is the broadcast address of every network";
    case CutOff::Loopback:
        return address + " is a loopback address, which never leaves a device";
    case CutOff::MulticastOrReserved:
        return address + " is a multicast or reserved address (224.0.0.0 and above)";
    case CutOff::NotANetmask:
        return "the netmask \"" + netmask + "\" is no netmask (such as 255.255.255.0)";
    case CutOff::ZeroNetmask:
        return "the netmask 0.0.0.0 takes every address for the device's own link";
    case CutOff::HostNetmask:
        return "the netmask 255.255.255.255 leaves the device no network";
    case CutOff::NetworkAddress:
        return address + " is the address of the network " + subnetText(address, netmask) + " itself";
    case CutOff::SubnetBroadcast:
        return address + " is the broadcast address of the network " + subnetText(address, netmask);
    }
    return {};
}

std::string conflictText(const AddressConflict& conflict)
{
    return printableText(conflict.request.ipaddr) + " is taken: the device " +
           printableText(conflict.holder.serialno) + " (" + printableText(conflict.holder.devicetype) + ") " +
           (conflict.answersAtIt ? "answers at it" : "keeps it as its static address");
}
