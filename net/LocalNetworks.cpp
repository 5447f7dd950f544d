#include "LocalNetworks.h"

namespace {

// Addresses are kept as they lie in memory: the first octet first.
uint8_t octet(uint32_t address, int index)
{
    return reinterpret_cast<const uint8_t*>(&address)[index];
}

uint32_t fromOctets(const uint8_t (&octets)[4])
{
    uint32_t address = 0;
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<uint8_t*>(&address)[i] = octets[i];
    return address;
}

} // namespace

std::vector<LocalNetwork> listLocalNetworks()
{
    std::vector<LocalNetwork> networks;
    unsigned long error = 0;
    if (!readLocalNetworks(&networks, &error))
        networks.clear();
    return networks;
}

bool isLoopback(uint32_t address)
{
    return octet(address, 0) == 127;
}

bool isDeviceNetwork(const LocalNetwork& network)
{
    return !isLoopback(network.address) && network.address != 0 && network.netmask != 0;
}

bool liesIn(uint32_t address, const LocalNetwork& network)
{
    return (address & network.netmask) == (network.address & network.netmask);
}

bool outsideEveryNetwork(const std::string& ip, const std::vector<LocalNetwork>& networks)
{
    uint32_t address = 0;
    if (!parseDottedQuad(ip, &address))
        return false;
    bool anyNetwork = false;
    for (const auto& network : networks) {
        if (!isDeviceNetwork(network))
            continue;
        if (liesIn(address, network))
            return false;
        anyNetwork = true;
    }
    return anyNetwork;
}

int prefixLength(uint32_t netmask)
{
    int length = 0;
    for (int i = 0; i < 4; ++i) {
        for (int bit = 7; bit >= 0 && (octet(netmask, i) >> bit & 1); --bit)
            ++length;
        if (octet(netmask, i) != 0xff)
            break;
    }
    return length;
}

bool parseDottedQuad(const std::string& text, uint32_t* address)
{
    uint8_t octets[4] = {};
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0 && (at >= text.size() || text[at++] != '.'))
            return false;
        const size_t start = at;
        unsigned value = 0;
        // Stopping at three digits keeps value at 999 or less; in "1234" the 4 is left over and
        // fails the next check for a dot or the end.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3)
            value = value * 10 + static_cast<unsigned>(text[at++] - '0');
        const size_t digits = at - start;
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return false;
        octets[part] = static_cast<uint8_t>(value);
    }
    if (at != text.size())
        return false;
    *address = fromOctets(octets);
    return true;
}
