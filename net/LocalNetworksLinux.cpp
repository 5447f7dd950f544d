#include "LocalNetworks.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <netinet/in.h>

// Sorted as the Windows table is.
bool readLocalNetworks(std::vector<LocalNetwork>* networks, unsigned long* error)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        *error = static_cast<unsigned long>(errno);
        return false;
    }
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        LocalNetwork network;
        network.address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        if (entry->ifa_netmask)
            network.netmask = reinterpret_cast<sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
        network.adapter = entry->ifa_name ? entry->ifa_name : "";
        networks->push_back(network);
    }
    freeifaddrs(list);
    std::stable_sort(networks->begin(), networks->end(), [](const LocalNetwork& a, const LocalNetwork& b) {
        return ntohl(a.address) < ntohl(b.address);
    });
    return true;
}
