#include "LocalAddressTable.h"

#include "DebugLog.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include <mutex>

namespace {

std::mutex addressMutex;
// Starts stale, so the first call reads the table even if the platform never
// delivers a notification (Wine does not, nor does a failed registration).
bool addressesChanged = true;
std::vector<uint32_t> addressCache;
bool interfaceWatchStarted = false;
HANDLE interfaceWatchHandle = nullptr;

void NETIOAPI_API_ onIpInterfaceChange(PVOID, PMIB_IPINTERFACE_ROW, MIB_NOTIFICATION_TYPE)
{
    ::onIpInterfaceChange();
}

} // namespace

std::vector<uint32_t> listLocalAddresses()
{
    std::lock_guard<std::mutex> lock(addressMutex);
    if (!addressesChanged)
        return addressCache;

    ULONG size = 0;
    GetIpAddrTable(nullptr, &size, FALSE);
    std::vector<unsigned char> buffer(size);
    auto* table = reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data());
    const DWORD result = GetIpAddrTable(table, &size, TRUE);
    if (result != NO_ERROR) {
        // The change stays pending so that the next call tries again; the
        // previous list keeps the open sockets and what waits in them.
        debugLine("failed to list ip adresses error %lu\r\n", static_cast<unsigned long>(result));
        return addressCache;
    }
    addressesChanged = false;

    debugLine("updating ip adress list\r\n");
    addressCache.clear();
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const DWORD address = table->table[i].dwAddr;
        addressCache.push_back(address);
        in_addr dotted;
        dotted.s_addr = address;
        debugLine("%lu: %s\r\n", static_cast<unsigned long>(i), inet_ntoa(dotted));
    }
    return addressCache;
}

void onIpInterfaceChange()
{
    std::lock_guard<std::mutex> lock(addressMutex);
    addressesChanged = true;
}

void startInterfaceWatch()
{
    {
        std::lock_guard<std::mutex> lock(addressMutex);
        if (interfaceWatchStarted)
            return;
        interfaceWatchStarted = true;
    }
    const auto result = NotifyIpInterfaceChange(AF_UNSPEC, onIpInterfaceChange, nullptr, TRUE,
                                                &interfaceWatchHandle);
    if (result != NO_ERROR)
        debugLine("failed to watch ip interfaces error %lu\r\n", static_cast<unsigned long>(result));
    listLocalAddresses();
}
