#include "AddressTableCache.h"

#include "DebugLog.h"

std::vector<LocalNetwork> AddressTableCache::list(ReadTable read, DottedText dotted)
{
    std::lock_guard<std::mutex> lock(addressMutex);
    if (!addressesChanged)
        return addressCache;

    std::vector<LocalNetwork> addresses;
    unsigned long error = 0;
    if (!read(&addresses, &error)) {
        debugLine("failed to list ip adresses error %lu\r\n", error);
        return addressCache;
    }
    addressesChanged = false;

    debugLine("updating ip adress list\r\n");
    addressCache = std::move(addresses);
    for (size_t i = 0; i < addressCache.size(); ++i)
        debugLine("%lu: %s\r\n", static_cast<unsigned long>(i), dotted(addressCache[i].address).c_str());
    return addressCache;
}

void AddressTableCache::markChanged()
{
    std::lock_guard<std::mutex> lock(addressMutex);
    addressesChanged = true;
}

bool AddressTableCache::claimWatchStart()
{
    std::lock_guard<std::mutex> lock(addressMutex);
    const bool first = !interfaceWatchStarted;
    interfaceWatchStarted = true;
    return first;
}
