#pragma once

#include "BrenkDiscoverSetIpConfigV0.h"
#include "SimulatorOptions.h"

#include <cstdint>
#include <string>
#include <vector>

using Datagram = std::vector<uint8_t>;

// The device side of the protocol for a set of simulated devices: what they
// make of a received datagram and what they send back. No sockets here.
class SimulatedDevices
{
public:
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
    };

    // A device that ignores set-IP requests recognises them but keeps its
    // configuration, as a locked or busy device would. Dropping the first
    // set-IP request for one of the devices plays a datagram lost on the way.
    SimulatedDevices(std::vector<SimulatedDevice> devices, bool malformed, bool ignoreSetIp = false,
                     bool dropFirstSetIp = false);

    // `localIp` is the address of the interface on which the datagram came in.
    Outcome handle(const uint8_t* data, size_t len, const std::string& localIp);

    const std::vector<SimulatedDevice>& devices() const { return devices_; }

private:
    Datagram reportFor(const SimulatedDevice& device, const std::string& localIp, size_t index);

    std::vector<SimulatedDevice> devices_;
    bool malformed_;
    bool ignoreSetIp_;
    bool dropNextSetIp_;
    unsigned scans_ = 0;
};

