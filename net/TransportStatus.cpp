#include "TransportStatus.h"

std::vector<LocalNetwork> TransportStatus::networks() const
{
    std::vector<LocalNetwork> result;
    for (const auto& entry : addresses) {
        if (isDeviceNetwork(entry.network))
            result.push_back(entry.network);
    }
    return result;
}

bool TransportStatus::sentOnANetwork() const
{
    for (const auto& entry : addresses) {
        if (entry.sent && isDeviceNetwork(entry.network))
            return true;
    }
    return false;
}

bool TransportStatus::outsideEveryNetwork(const std::string& ip) const
{
    auto all = networks();
    all.insert(all.end(), unchecked.begin(), unchecked.end());
    return ::outsideEveryNetwork(ip, all);
}

const LocalNetwork* TransportStatus::uncheckedNetworkOf(const std::string& ip, uint32_t through) const
{
    for (const auto& network : unchecked) {
        if (through != 0 && network.address == through)
            return &network;
    }
    uint32_t address = 0;
    if (!parseDottedQuad(ip, &address))
        return nullptr;
    for (const auto& network : unchecked) {
        if (liesIn(address, network))
            return &network;
    }
    return nullptr;
}
