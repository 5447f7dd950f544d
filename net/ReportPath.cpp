/*
 * Decides how a report reached the computer by trying three clues in order: the sender's own
 * network, then a scan target holding the sender, then the network of the receiving socket. With
 * no match the kind stays Unknown and text() is empty, while the sender is kept.
 */
#include "ReportPath.h"

#include <algorithm>

std::string ReportPath::text() const
{
    switch (kind) {
    case Kind::LocalNetwork:
        return "network " + dottedQuad(network.address) + "/" + dottedQuad(network.netmask);
    case Kind::Target:
        return "target " + target;
    case Kind::Unknown:
        break;
    }
    return {};
}

ReportPath reportPath(const DatagramArrival& arrival, const std::vector<LocalNetwork>& networks,
                      const std::vector<ScanTarget>& targets)
{
    ReportPath path;
    path.sender = arrival.sender;
    // Fills path from the first device network that satisfies holds, and leaves path alone when
    // there is none.
    const auto onNetwork = [&](auto holds) {
        const auto found = std::find_if(networks.begin(), networks.end(),
                                        [&](const LocalNetwork& n) { return isDeviceNetwork(n) && holds(n); });
        if (found == networks.end())
            return false;
        path.kind = ReportPath::Kind::LocalNetwork;
        path.network = *found;
        return true;
    };
    if (onNetwork([&](const LocalNetwork& n) { return liesIn(arrival.sender, n); }))
        return path;
    if (const auto* target = targetContaining(targets, arrival.sender)) {
        path.kind = ReportPath::Kind::Target;
        path.target = target->text;
        return path;
    }
    if (arrival.localAddress != 0)
        onNetwork([&](const LocalNetwork& n) { return n.address == arrival.localAddress; });
    return path;
}
