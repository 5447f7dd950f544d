/*
 * Answers questions about the address table by counting only entries that isDeviceNetwork accepts.
 */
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
    // The leading :: is needed: inside the class the plain name finds this member, which takes one
    // argument.
    return ::outsideEveryNetwork(ip, networks());
}
