/*
 * Works out which processes stand in the way of binding a UDP port, and which IPv4 address an IPv6
 * socket occupies as well.
 */
#include "PortOwners.h"

#include <algorithm>
#include <cstring>

bool ipv4Taken(const uint8_t* ipv6, uint32_t* ipv4)
{
    static const uint8_t unspecified[16] = {};
    static const uint8_t mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(ipv6, unspecified, 16) == 0) {
        *ipv4 = 0;
        return true;
    }
    if (std::memcmp(ipv6, mappedPrefix, 12) != 0)
        return false;
    std::memcpy(ipv4, ipv6 + 12, 4);
    return true;
}

std::vector<unsigned long> portOwners(const std::vector<UdpSocketOwner>& sockets, uint32_t address, uint16_t port,
                                      const std::vector<UdpSocketOwner>& own)
{
    auto others = sockets;
    // Each of the caller's sockets removes one matching entry, so a second identical entry of the
    // same process stays and is still reported.
    for (const auto& mine : own) {
        const auto found = std::find_if(others.begin(), others.end(), [&](const UdpSocketOwner& s) {
            return s.address == mine.address && s.port == mine.port && s.pid == mine.pid;
        });
        if (found != others.end())
            others.erase(found);
    }
    std::vector<unsigned long> owners;
    for (const auto& socket : others) {
        const bool clashes = socket.port == port && (socket.address == address || socket.address == 0 || address == 0);
        if (clashes && std::find(owners.begin(), owners.end(), socket.pid) == owners.end())
            owners.push_back(socket.pid);
    }
    return owners;
}
