#pragma once

#include <cstdint>
#include <string>

// A new IP configuration for the device whose serial number is `serialno`.
struct BrenkDiscoverSetIpConfigV0
{
    std::string serialno;
    uint8_t dhcpenable = 0;
    std::string ipaddr;
    std::string ipnetmask;
};
