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

} // namespace

std::vector<LocalNetwork> listLocalAddressTable()
{
    return table.list(readLocalNetworks, dottedQuad);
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
