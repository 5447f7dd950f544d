#pragma once

#include "PlannedConfig.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Which device each row of a plan takes, as the devices answer. A row takes
// the device that reports the planned serial number. A spreadsheet turns the
// serial number 0815 into 815, so a row read from a file (zerosMayBeLost)
// may instead take a device whose serial number is the planned one with
// leading zeros: only one such device, and only once it has answered for
// `looseWait` without a device of the exact serial number. Devices answer a
// scan at slightly different times, and the device that the plan names must
// win whichever answers first. The caller passes the time in.
class PlanMatch
{
public:
    using Clock = std::chrono::steady_clock;
    // A scan interval and a half: every device that answers has been asked
    // again meanwhile, so one lost answer does not let the wrong device win.
    static constexpr std::chrono::milliseconds defaultLooseWait{3000};

    enum class State {
        Open,
        // Devices with leading zeros answered; the exact one may still come.
        Waiting,
        Taken,
        // More than one device with leading zeros and none exact: none taken.
        Ambiguous,
    };

    struct RowMatch
    {
        State state = State::Open;
        // Taken: the serial number of the row's device, as it reports it.
        std::string device;
        // The devices that match with leading zeros, as they answered.
        std::vector<std::string> candidates;
        // Waiting: when the first of them answered.
        Clock::time_point since;
    };

    explicit PlanMatch(const std::vector<PlannedConfig>& rows, Clock::duration looseWait = defaultLooseWait);

    // A device answered at `now`. Returns the row that has taken it, if any.
    std::optional<size_t> answered(const std::string& serial, Clock::time_point now);
    // Decides the waiting rows whose wait has ended by `now`, or all of them
    // when `all`; returns those rows.
    std::vector<size_t> decide(Clock::time_point now, bool all);
    // When the next waiting row is due; `orElse` if none waits.
    Clock::time_point nextDecision(Clock::time_point orElse) const;

    const RowMatch& row(size_t index) const { return rows_[index]; }
    // The row that names this serial number, exactly or with leading zeros
    // lost, whether it took the device or not.
    std::optional<size_t> rowNaming(const std::string& serial) const;
    // The row that has taken this device.
    std::optional<size_t> rowOf(const std::string& serial) const;

private:
    std::map<std::string, size_t> rowOfSerial;
    std::vector<bool> zerosMayBeLost;
    std::vector<RowMatch> rows_;
    Clock::duration looseWait;
};
