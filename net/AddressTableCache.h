#pragma once

#include "LocalNetworks.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The process-wide copy of the computer's IPv4 address table and the flag
// that says it is stale. Each platform's table file owns one and hands it the
// platform's own read; the rules of when to read are the same everywhere.
class AddressTableCache
{
public:
    // Fills `networks` in the platform's order, or sets `error` and fails.
    using ReadTable = bool (*)(std::vector<LocalNetwork>* networks, unsigned long* error);
    using DottedText = std::string (*)(uint32_t address);

    // A copy of the table, read anew only when it is stale. A failed read
    // keeps it stale, so the next call tries again, and returns the previous
    // list, which keeps the open sockets and what waits in them.
    std::vector<LocalNetwork> list(ReadTable read, DottedText dotted);
    void markChanged();
    // True for the first caller of the process only.
    bool claimWatchStart();

private:
    std::mutex addressMutex;
    // The first call reads the table even if the platform never reports a
    // change, as a failed or silent registration would not.
    bool addressesChanged = true;
    std::vector<LocalNetwork> addressCache;
    bool interfaceWatchStarted = false;
};
