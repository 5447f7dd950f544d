#pragma once

#include "ReportPath.h"
#include "TargetPacer.h"
#include "UdpBroadcast.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The unicast side of scanning, shared by the window's task and the command
// line: paced scan requests to the scan targets, through which network or
// target and on which socket each device last answered, and set-IP requests
// by unicast to a device that answered through a router, where no broadcast
// reaches it.
class TargetScans
{
public:
    using Clock = std::chrono::steady_clock;
    // How long a target may go unanswered before that is worth a word.
    static constexpr std::chrono::seconds silenceLimit{10};
    // Devices whose path is kept; a host that makes up serial numbers cannot
    // fill the memory.
    static constexpr std::size_t maxDevices = 4096;

    explicit TargetScans(UdpBroadcast& transport);

    // Takes new targets; their scanning starts at `now`.
    void setTargets(const std::vector<ScanTarget>& targets, Clock::time_point now);
    const std::vector<ScanTarget>& targets() const { return pacer.targets(); }
    bool any() const { return !targets().empty(); }

    // Sends the scan requests due at `now`.
    void sendDue(const unsigned char* scan, int len, Clock::time_point now);
    Clock::time_point nextDue() const { return pacer.nextDue(); }
    // Unicast scan requests that left since the start.
    std::size_t sentCount() const { return sent; }

    // After the transport's latest receive gave a report of `serialno`.
    ReportPath noteReport(const std::string& serialno, const std::vector<LocalNetwork>& networks,
                          Clock::time_point now);
    // The latest path of a device; Unknown before it answered.
    ReportPath pathOf(const std::string& serialno) const;
    // The local address of the socket that read the device's latest report
    // (0 for the one bound to the wildcard address); none before it answered.
    std::optional<uint32_t> socketOf(const std::string& serialno) const;
    // Sends a request by unicast to the device's last sender address when it
    // answered through a router; true when it did so and the datagram left.
    bool sendToRemoteDevice(const std::string& serialno, const unsigned char* data, int len);
    // The targets scanned for at least the silence limit without an answer
    // in it, as given.
    std::vector<std::string> silentTargets(Clock::time_point now) const;

private:
    UdpBroadcast& transport;
    TargetPacer pacer;
    std::size_t sent = 0;
    struct Arrival
    {
        ReportPath path;
        uint32_t socket = 0;
    };
    std::map<std::string, Arrival> arrivals;
    Clock::time_point targetsSince;
    // By the target's text.
    std::map<std::string, Clock::time_point> lastAnswers;
};
