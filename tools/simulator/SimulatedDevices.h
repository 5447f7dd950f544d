#pragma once

#include "BrenkDiscoverSetIpConfigV0.h"
#include "SimulatorOptions.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Datagram = std::vector<uint8_t>;

// The device side of the protocol for a set of simulated devices: what they
// make of a received datagram and what they send back. No sockets here.
class SimulatedDevices
{
public:
    using Clock = std::chrono::steady_clock;
    enum class Kind { Scan, SetIpConfig, Report, Foreign };

    struct Outcome
    {
        Kind kind = Kind::Foreign;
        std::vector<Datagram> replies;   // reports to send, one per device
        std::vector<std::string> serials;  // the device of each reply
        std::string applied;             // serial whose configuration changed
        std::string requested;           // serial that a set-IP request names
        bool ours = false;               // ... and it is one of these devices
        bool dropped = false;            // the set-IP request was taken as lost
        std::string pending;             // serial that takes the request only at `takesAt`
        Clock::time_point takesAt;
        bool hasIt = false;              // ... which a late device has in use already
    };

    // A device that ignores set-IP requests recognises them but keeps its
    // configuration, as a locked or busy device would. Dropping the first
    // set-IP request for one of the devices plays a datagram lost on the way.
    // With `applyAfter`, a device takes a request only that long after it
    // came, as one that restarts its network does, and reports its old
    // configuration meanwhile. The same request again does not restart the
    // wait; a different one replaces it, the last word counts. A request for
    // the configuration in use leaves nothing waiting.
    SimulatedDevices(std::vector<SimulatedDevice> devices, bool malformed, bool ignoreSetIp = false,
                     bool dropFirstSetIp = false, std::chrono::milliseconds applyAfter = {});

    // `localIp` is the address of the interface on which the datagram came in.
    Outcome handle(const uint8_t* data, size_t len, const std::string& localIp, Clock::time_point now = Clock::now());
    // Takes the pending requests whose time has come; their serials.
    std::vector<std::string> applyDue(Clock::time_point now);
    // When the next pending request is taken; max() if none waits.
    Clock::time_point nextApply() const;

    const std::vector<SimulatedDevice>& devices() const { return devices_; }

private:
    Datagram reportFor(const SimulatedDevice& device, const std::string& localIp, size_t index);
    static void apply(SimulatedDevice& device, const BrenkDiscoverSetIpConfigV0& config);

    struct PendingConfig
    {
        BrenkDiscoverSetIpConfigV0 config;
        Clock::time_point due;
    };

    std::vector<SimulatedDevice> devices_;
    bool malformed_;
    bool ignoreSetIp_;
    bool dropNextSetIp_;
    std::chrono::milliseconds applyAfter_;
    std::map<size_t, PendingConfig> pending_;  // by index into devices_
    unsigned scans_ = 0;
};

