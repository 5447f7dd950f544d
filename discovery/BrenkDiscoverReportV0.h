#pragma once

#include <cstdint>
#include <string>

// What one device says about itself. The strings are raw bytes from the wire;
// only the user interface reads them as UTF-8.
struct BrenkDiscoverReportV0
{
    std::string devicetype;
    std::string serialno;
    std::string extra1;
    std::string mac;
    uint8_t dhcpenable = 0;
    std::string ipaddr;
    std::string ipnetmask;
    std::string ip;
    std::string extra2;
};
