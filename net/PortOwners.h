#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One UDP socket of the computer as the system lists it: where it is bound
// and which process owns it, 0 where the system does not tell.
struct UdpSocketOwner
{
    uint32_t address = 0;
    uint16_t port = 0;
    unsigned long pid = 0;
};

// The IPv4 address whose port a socket bound to this IPv6 address (16 bytes
// as they lie in memory) also takes: 0.0.0.0 for [::], dual-stack unless the
// system was told otherwise, and a.b.c.d for ::ffff:a.b.c.d. False for every
// other address, which takes nothing from IPv4.
bool ipv4Taken(const uint8_t* ipv6, uint32_t* ipv4);

// A program that holds a port.
struct PortHolder
{
    unsigned long pid = 0;
    // Its program file's name, "svchost.exe"; empty when the system does not tell.
    std::string name;
};

// The owners of the sockets that keep a bind to `address` and `port` from
// succeeding: those on the port bound to the same address, and where either
// address is the wildcard 0.0.0.0, all on the port. `own` are sockets of the
// caller's own, each left out once. Each owner once, in the table's order; 0
// stands for every socket whose owner the system does not tell.
std::vector<unsigned long> portOwners(const std::vector<UdpSocketOwner>& sockets, uint32_t address, uint16_t port,
                                      const std::vector<UdpSocketOwner>& own);
