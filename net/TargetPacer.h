#pragma once

#include "ScanTargets.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// When each address of the scan targets gets its scan request: every address
// once a round of 2 s, spread over the round in slices of 20 ms, so that the
// largest allowed set of targets (4096 addresses) goes out as 41 datagrams
// every 20 ms, about 2050 a second, never as one burst. After a stall of the caller the rest of the round
// moves on instead of being made up at once.
class TargetPacer
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds round{2000};
    static constexpr std::chrono::milliseconds slice{20};
    static constexpr std::size_t maxPerSlice =
        (maxTargetAddresses * slice.count() + round.count() - 1) / round.count();

    // Starts a new round at `now`: new targets are scanned at once.
    void setTargets(const std::vector<ScanTarget>& targets, Clock::time_point now);
    const std::vector<ScanTarget>& targets() const { return targets_; }

    // The addresses (network byte order) whose request is due at `now`;
    // empty when none is, or there are no targets.
    std::vector<uint32_t> due(Clock::time_point now);
    // When the next addresses are due; only meaningful with targets.
    Clock::time_point nextDue() const { return nextSlice; }

private:
    uint32_t addressAt(std::size_t index) const;

    std::vector<ScanTarget> targets_;
    std::size_t total = 0;
    std::size_t perSlice = 0;
    // The next address of the round, counted over all targets.
    std::size_t next = 0;
    Clock::time_point roundStart;
    Clock::time_point nextSlice;
};
