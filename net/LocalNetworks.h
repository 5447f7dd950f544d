#pragma once

#include "DottedQuad.h"

#include <cstdint>
#include <string>
#include <vector>

// One IPv4 network of the computer: a local address and its netmask, both in
// network byte order like the address table's entries.
struct LocalNetwork
{
    uint32_t address = 0;
    uint32_t netmask = 0;
};

// Every IPv4 address of the computer with its netmask, read from the platform
// at each call. Kept apart from the address table, which lists addresses only.
std::vector<LocalNetwork> listLocalNetworks();

bool isLoopback(uint32_t address);
// A network a device can be on, for everything that reasons about networks:
// not loopback, not the 0.0.0.0 that Windows lists for an adapter without an
// address, and no zero netmask, which would contain every address.
bool isDeviceNetwork(const LocalNetwork& network);
bool liesIn(uint32_t address, const LocalNetwork& network);
// True when `ip` is a dotted address that lies in none of `networks` (only
// device networks count). False when no network is left to compare with, or
// `ip` is no address at all: nothing can be said then.
bool outsideEveryNetwork(const std::string& ip, const std::vector<LocalNetwork>& networks);
// The number of leading one bits of the netmask.
int prefixLength(uint32_t netmask);
// "a.b.c.d", or false for any other text (no blanks, no leading zeros beyond
// a single 0, each part at most 255).
bool parseDottedQuad(const std::string& text, uint32_t* address);
