#include "LocalAddressTable.h"

std::vector<uint32_t> listLocalAddresses()
{
    std::vector<uint32_t> addresses;
    for (const auto& network : listLocalAddressTable())
        addresses.push_back(network.address);
    return addresses;
}
