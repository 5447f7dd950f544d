/*
 * Lists the rows of GetIpAddrTable with their masks, and returns an empty list when the read
 * fails, as it does if the table outgrew the size just queried.
 */
#include "LocalNetworks.h"

#include <winsock2.h>
#include <iphlpapi.h>

std::vector<LocalNetwork> listLocalNetworks()
{
    std::vector<LocalNetwork> networks;
    ULONG size = 0;
    GetIpAddrTable(nullptr, &size, FALSE);
    std::vector<unsigned char> buffer(size);
    auto* rows = reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data());
    if (size == 0 || GetIpAddrTable(rows, &size, FALSE) != NO_ERROR)
        return networks;
    for (DWORD i = 0; i < rows->dwNumEntries; ++i)
        networks.push_back({rows->table[i].dwAddr, rows->table[i].dwMask});
    return networks;
}
