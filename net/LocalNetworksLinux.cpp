/*
 * Lists the IPv4 entries of getifaddrs(), loopback included, and leaves it to isDeviceNetwork() to
 * sort out unusable ones; a failed call gives an empty list.
 */
#include "LocalNetworks.h"

#include <ifaddrs.h>
#include <netinet/in.h>

std::vector<LocalNetwork> listLocalNetworks()
{
    std::vector<LocalNetwork> networks;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return networks;
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        LocalNetwork network;
        network.address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        // Without a netmask the entry keeps 0, which isDeviceNetwork() rejects.
        if (entry->ifa_netmask)
            network.netmask = reinterpret_cast<sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr;
        networks.push_back(network);
    }
    freeifaddrs(list);
    return networks;
}
