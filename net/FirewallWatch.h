#pragma once

#include "FirewallVerdict.h"

#include <cstdint>
#include <functional>

// The firewall's verdict, read again at most every 30 s: reading lists every
// inbound rule of the system, too slow for every scan.
class FirewallWatch
{
public:
    using Reader = std::function<FirewallState()>;
    static constexpr std::int64_t rereadMs = 30000;

    explicit FirewallWatch(Reader reader);

    // The verdict at `nowMs` of a monotonic clock; the first call reads.
    FirewallVerdict verdict(std::int64_t nowMs);

private:
    Reader reader;
    bool read = false;
    std::int64_t readAtMs = 0;
    FirewallVerdict last;
};
