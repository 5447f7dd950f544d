/*
 * Parses dotted IPv4 text strictly and, built on that, tells whether a device's planned network
 * holds one of this computer's addresses.
 */
#include "LocalNetworks.h"

#include <charconv>
#include <cstring>

std::optional<uint32_t> parseDottedIpv4(const std::string& text)
{
    uint32_t address = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at == end || *at != '.')
                return std::nullopt;
            ++at;
        }
        unsigned value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // from_chars takes no sign or blank for an unsigned value. An empty part, more than three
        // digits or a value above 255 fails; 010 is read as decimal 10.
        if (error != std::errc() || next == at || next - at > 3 || value > 255)
            return std::nullopt;
        address = address << 8 | value;
        at = next;
    }
    if (at != end)
        return std::nullopt;
    return address;
}

bool sharesLocalNetwork(const std::string& address, const std::string& netmask,
                        const std::vector<uint32_t>& localAddresses)
{
    const auto device = parseDottedIpv4(address);
    const auto mask = parseDottedIpv4(netmask);
    if (!device || !mask)
        return false;
    for (const auto local : localAddresses) {
        unsigned char octets[4];
        std::memcpy(octets, &local, sizeof octets);
        const uint32_t host = uint32_t(octets[0]) << 24 | uint32_t(octets[1]) << 16 | uint32_t(octets[2]) << 8 | octets[3];
        if ((host & *mask) == (*device & *mask))
            return true;
    }
    return false;
}
