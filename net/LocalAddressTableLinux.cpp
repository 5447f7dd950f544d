#include "LocalAddressTable.h"

#include "DebugLog.h"
#include "InterfaceWatcherLinux.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <mutex>
#include <netinet/in.h>

namespace {

std::mutex addressMutex;
// The first call reads the table even before the watcher has reported.
bool addressesChanged = true;
std::vector<uint32_t> addressCache;
bool interfaceWatchStarted = false;
// Declared after the mutex so that it stops before the mutex goes away.
InterfaceWatcherLinux interfaceWatch;

bool readAddressTable(std::vector<uint32_t>* addresses, int* error)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        *error = errno;
        return false;
    }
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            addresses->push_back(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
    }
    freeifaddrs(list);
    std::stable_sort(addresses->begin(), addresses->end(),
                     [](uint32_t a, uint32_t b) { return ntohl(a) < ntohl(b); });
    return true;
}

} // namespace

std::vector<uint32_t> listLocalAddresses()
{
    std::lock_guard<std::mutex> lock(addressMutex);
    if (!addressesChanged)
        return addressCache;

    std::vector<uint32_t> addresses;
    int error = 0;
    if (!readAddressTable(&addresses, &error)) {
        // The change stays pending so that the next call tries again; the
        // previous list keeps the open sockets and what waits in them.
        debugLine("failed to list ip adresses error %lu\r\n", static_cast<unsigned long>(error));
        return addressCache;
    }
    addressesChanged = false;

    debugLine("updating ip adress list\r\n");
    addressCache = addresses;
    for (size_t i = 0; i < addressCache.size(); ++i) {
        in_addr address{};
        address.s_addr = addressCache[i];
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &address, text, sizeof text);
        debugLine("%lu: %s\r\n", static_cast<unsigned long>(i), text);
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
    interfaceWatch.start(onIpInterfaceChange);
    listLocalAddresses();
}
