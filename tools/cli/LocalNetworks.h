#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Dotted IPv4 text ("10.77.1.2") as an address in host byte order.
std::optional<uint32_t> parseDottedIpv4(const std::string& text);

// Whether a device at `address` with `netmask` would share a network with
// one of `localAddresses` (network byte order, as the address table gives
// them), so that this computer could still reach it. Text that is not an
// IPv4 address shares nothing.
bool sharesLocalNetwork(const std::string& address, const std::string& netmask,
                        const std::vector<uint32_t>& localAddresses);
