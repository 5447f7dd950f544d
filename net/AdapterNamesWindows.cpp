#include "AdapterNamesWindows.h"

#include "WideText.h"

#include <winsock2.h>
#include <iphlpapi.h>

#include <vector>

std::map<unsigned long, std::string> adapterFriendlyNames()
{
    std::map<unsigned long, std::string> names;
    constexpr ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    // The list may grow between the size query and the read: a few tries.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.assign(size, 0);
        result = GetAdaptersAddresses(AF_INET, flags, nullptr,
                                      reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()), &size);
    }
    if (result != NO_ERROR)
        return names;
    for (auto* adapter = reinterpret_cast<PIP_ADAPTER_ADDRESSES>(buffer.data()); adapter; adapter = adapter->Next) {
        if (adapter->FriendlyName)
            names[adapter->IfIndex] = utf8Text(adapter->FriendlyName);
    }
    return names;
}
