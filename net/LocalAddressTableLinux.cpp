#include "LocalAddressTable.h"

#include "AddressTableCache.h"
#include "DottedQuad.h"
#include "InterfaceWatcherLinux.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace {

AddressTableCache table;
// Declared after the table so that it stops before the table goes away.
InterfaceWatcherLinux interfaceWatch;

// Every IPv4 address of every interface, loopback and down ones included,
// sorted ascending by address as the Windows table is.
bool readAddressTable(std::vector<uint32_t>* addresses, unsigned long* error)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        *error = static_cast<unsigned long>(errno);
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
    interfaceWatch.start(onIpInterfaceChange);
    listLocalAddresses();
}
