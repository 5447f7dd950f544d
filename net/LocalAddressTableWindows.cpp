/*
 * Keeps the shared address cache filled from GetIpAddrTable and marks it stale when IP Helper
 * reports a change. The notification arrives through the file-local callback, which passes it to
 * the public function of the same name; rereading is left to listLocalAddresses().
 */
#include "LocalAddressTable.h"

#include "AddressTableCache.h"
#include "DebugLog.h"
#include "DottedQuad.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>

namespace {

AddressTableCache table;
HANDLE interfaceWatchHandle = nullptr;

void NETIOAPI_API_ onIpInterfaceChange(PVOID, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
{
    ::onIpInterfaceChange();
}

// One attempt: if the table grew since the size query, the read fails and
// the next call tries again.
bool readAddressTable(std::vector<uint32_t>* addresses, unsigned long* error)
{
    ULONG size = 0;
    // With no buffer this call fails by design and just fills in the size needed.
    GetIpAddrTable(nullptr, &size, FALSE);
    std::vector<unsigned char> buffer(size);
    auto* rows = reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data());
    const DWORD result = GetIpAddrTable(rows, &size, TRUE);
    if (result != NO_ERROR) {
        *error = result;
        return false;
    }
    for (DWORD i = 0; i < rows->dwNumEntries; ++i)
        addresses->push_back(rows->table[i].dwAddr);
    return true;
}

} // namespace

std::vector<uint32_t> listLocalAddresses()
{
    return table.list(readAddressTable, dottedQuad);
}

void onIpInterfaceChange()
{
    table.markChanged();
}

void startInterfaceWatch()
{
    if (!table.claimWatchStart())
        return;
    // Registered before the first listing, so that a change between the two still marks the copy
    // stale.
    const auto result = NotifyIpInterfaceChange(AF_UNSPEC, onIpInterfaceChange, nullptr, TRUE,
                                                &interfaceWatchHandle);
    if (result != NO_ERROR)
        debugLine("failed to watch ip interfaces error %lu\r\n", static_cast<unsigned long>(result));
    listLocalAddresses();
}
