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
    const auto onNetwork = [&](auto holds) {
        const auto found = std::find_if(networks.begin(), networks.end(),
                                        [&](const LocalNetwork& n) { return isDeviceNetwork(n) && holds(n); });
        if (found == networks.end())
            return false;
        path.kind = ReportPath::Kind::LocalNetwork;
        path.network = *found;
        return true;
    };
    // The card whose socket read it first: with two cards on one subnet, or a
    // /16 beside a /24, an earlier network of the list may hold the sender too.
    const auto ownSocket = [&](const LocalNetwork& n) {
        return arrival.localAddress != 0 && n.address == arrival.localAddress;
    };
    if (onNetwork([&](const LocalNetwork& n) { return ownSocket(n) && liesIn(arrival.sender, n); }) ||
        onNetwork([&](const LocalNetwork& n) { return liesIn(arrival.sender, n); }))
        return path;
    if (const auto* target = targetContaining(targets, arrival.sender)) {
        path.kind = ReportPath::Kind::Target;
        path.target = target->text;
        return path;
    }
    onNetwork(ownSocket);
    return path;
}
