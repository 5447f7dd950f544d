#include "TransportStatus.h"

#include <algorithm>

std::vector<LocalNetwork> TransportStatus::networks() const
{
    std::vector<LocalNetwork> result;
    for (const auto& entry : addresses) {
        if (!isLoopback(entry.network.address))
            result.push_back(entry.network);
    }
    return result;
}

bool TransportStatus::outsideEveryNetwork(const std::string& ip) const
{
    uint32_t address = 0;
    const auto local = networks();
    if (local.empty() || !parseDottedQuad(ip, &address))
        return false;
    return std::none_of(local.begin(), local.end(),
                        [&](const LocalNetwork& network) { return liesIn(address, network); });
}
