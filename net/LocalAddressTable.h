#pragma once

#include "LocalNetworks.h"

#include <cstdint>
#include <vector>

// The process-wide copy of the computer's IPv4 addresses, in network byte
// order (the first octet of the dotted form is the first byte in memory).
// The platform's table is read again only after a reported change.
std::vector<uint32_t> listLocalAddresses();
// The same table with each address's netmask and adapter.
std::vector<LocalNetwork> listLocalAddressTable();

// Marks the copy as stale. Called on a thread of the platform's.
void onIpInterfaceChange();

// Registers for interface changes once per process; later calls do nothing.
void startInterfaceWatch();
