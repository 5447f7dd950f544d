/*
 * Keeps the last verdict and calls the reader again once 30 seconds have passed.
 */
#include "FirewallWatch.h"

#include <utility>

FirewallWatch::FirewallWatch(Reader reader)
    : reader(std::move(reader))
{
}

FirewallVerdict FirewallWatch::verdict(std::int64_t nowMs)
{
    // The flag marks the first call, since a clock near 0 would look freshly read.
    if (!read || nowMs - readAtMs >= rereadMs) {
        last = FirewallVerdict::of(reader());
        read = true;
        readAtMs = nowMs;
    }
    return last;
}
