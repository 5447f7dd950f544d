#include "LocalNetworks.h"

#include "AdapterNamesWindows.h"

#include <winsock2.h>
#include <iphlpapi.h>

// One attempt: if the table grew since the size query, the read fails and
// the next call tries again.
bool readLocalNetworks(std::vector<LocalNetwork>* networks, unsigned long* error)
{
    ULONG size = 0;
    GetIpAddrTable(nullptr, &size, FALSE);
    std::vector<unsigned char> buffer(size);
    auto* rows = reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data());
    const DWORD result = GetIpAddrTable(rows, &size, TRUE);
    if (result != NO_ERROR) {
        *error = result;
        return false;
    }
    const auto names = adapterFriendlyNames();
    for (DWORD i = 0; i < rows->dwNumEntries; ++i) {
        const auto name = names.find(rows->table[i].dwIndex);
        networks->push_back({rows->table[i].dwAddr, rows->table[i].dwMask,
                             name == names.end() ? std::string() : name->second});
    }
    return true;
}
