/*
 * Warns when the kernel's reverse-path filter would swallow broadcast replies on a scanned
 * interface. check() maps the addresses to interface names, reads the filter settings and default
 * routes from /proc, and looks at the interfaces that were not there last time. The object
 * remembers the last addresses and interfaces, so a call with the same addresses ends at the first
 * comparison.
 */
#include "ReversePathFilterLinux.h"

#include "DebugLog.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>

namespace {

// The interfaces, loopback left out, that carry one of the addresses.
std::set<std::string> interfacesOf(const std::vector<uint32_t>& addresses)
{
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return names;
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        if (std::find(addresses.begin(), addresses.end(), address) != addresses.end())
            names.insert(entry->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

int rpFilter(const std::string& scope)
{
    // Stays 0, which means no filtering, if the file cannot be read.
    int value = 0;
    std::ifstream("/proc/sys/net/ipv4/conf/" + scope + "/rp_filter") >> value;
    return value;
}

// The links of the preferred IPv4 default routes (lowest metric).
std::set<std::string> defaultRouteLinks()
{
    std::set<std::string> links;
    long best = LONG_MAX;
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string link, destination, gateway, flags, refs, use, metric, mask;
        fields >> link >> destination >> gateway >> flags >> refs >> use >> metric >> mask;
        // Both fields are hexadecimal; zero for destination and mask marks a default route.
        if (destination != "00000000" || mask != "00000000")
            continue;
        const auto value = std::stol(metric);
        // Of default routes with metrics 100 and 600 only the first one's link remains; two with
        // metric 100 both stay.
        if (value < best)
            links.clear();
        if (value <= best) {
            best = value;
            links.insert(link);
        }
    }
    return links;
}

} // namespace

void ReversePathFilterLinux::check(const std::vector<uint32_t>& addresses)
{
    if (addresses == lastAddresses)
        return;
    lastAddresses = addresses;
    auto interfaces = interfacesOf(addresses);
    const auto all = rpFilter("all");
    std::set<std::string> defaultLinks;
    bool routesRead = false;
    for (const auto& name : interfaces) {
        if (knownInterfaces.count(name))
            continue;
        // Read at most once per call, and not at all when no interface is new.
        if (!routesRead) {
            defaultLinks = defaultRouteLinks();
            routesRead = true;
        }
        // The kernel applies the stricter of the two settings.
        const auto mode = std::max(all, rpFilter(name));
        // With mode 1 and the default route on eth0 alone, a scanned eth1 is reported and eth0 is
        // not.
        const bool drops = (mode == 1 && !defaultLinks.count(name)) || (mode == 2 && defaultLinks.empty());
        if (drops)
            debugLine("rp_filter %i on %s drops broadcast replies from devices outside its networks\r\n", mode,
                      name.c_str());
    }
    // Replaced, not extended: an interface that disappears and returns is checked again.
    knownInterfaces = std::move(interfaces);
}
