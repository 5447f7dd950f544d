#pragma once

#include "DottedQuad.h"

#include <cstdint>
#include <string>
#include <vector>

// One IPv4 network of the computer: a local address and its netmask, both in
// network byte order like the address table's entries, and the adapter it is
// on as the user knows it (Windows: the adapter's friendly name; Linux: the
// interface name), in UTF-8.
struct LocalNetwork
{
    uint32_t address = 0;
    uint32_t netmask = 0;
    std::string adapter = {};
};

// Every IPv4 address of the computer with its netmask and adapter, read from
// the platform at each call, for whoever needs them fresh rather than as of
// the latest reported change.
std::vector<LocalNetwork> listLocalNetworks();
// The platform's read behind both this and the address table: every IPv4
// address, loopback and down ones included, sorted ascending by address;
// false with the platform's code when the table cannot be read.
bool readLocalNetworks(std::vector<LocalNetwork>* networks, unsigned long* error);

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
