#include "TargetPacer.h"

#include <algorithm>

namespace {

// Back from host order to the order of the dotted form in memory.
uint32_t networkOrder(uint32_t host)
{
    uint32_t address = 0;
    auto* octets = reinterpret_cast<uint8_t*>(&address);
    for (int i = 0; i < 4; ++i)
        octets[i] = static_cast<uint8_t>(host >> (24 - 8 * i));
    return address;
}

} // namespace

void TargetPacer::setTargets(const std::vector<ScanTarget>& targets, Clock::time_point now)
{
    targets_ = targets;
    total = targetAddressCount(targets);
    const auto slices = static_cast<std::size_t>(round / slice);
    perSlice = std::min(maxPerSlice, (total + slices - 1) / slices);
    next = 0;
    roundStart = now;
    nextSlice = now;
}

std::vector<uint32_t> TargetPacer::due(Clock::time_point now)
{
    std::vector<uint32_t> addresses;
    if (total == 0 || now < nextSlice)
        return addresses;
    if (next == total) {
        next = 0;
        roundStart = nextSlice;
    }
    const auto count = std::min(perSlice, total - next);
    for (std::size_t i = 0; i < count; ++i)
        addresses.push_back(networkOrder(addressAt(next + i)));
    next += count;
    // Slices keep their beat through a little lateness of the caller; after
    // a longer stall the rest of the round moves on rather than bursting.
    nextSlice += slice;
    if (nextSlice + slice < now)
        nextSlice = now + slice;
    if (next == total)
        nextSlice = std::max(nextSlice, roundStart + round);
    return addresses;
}

uint32_t TargetPacer::addressAt(std::size_t index) const
{
    for (const auto& target : targets_) {
        if (index < target.size())
            return target.first + static_cast<uint32_t>(index);
        index -= target.size();
    }
    return 0;
}
