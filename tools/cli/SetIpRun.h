#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"
#include "Scanner.h"
#include "SetIpConfirmation.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One configuration that a device is to take.
struct PlannedConfig
{
    std::string serial;
    bool dhcp = false;
    // With DHCP, both may be empty: the device then keeps its stored ones.
    std::string address;
    std::string netmask;
    // Where the plan gave it; 0 for the command line.
    int line = 0;
    // Read from a file that a spreadsheet may have saved, which turns the
    // serial number 0815 into 815: the row then also takes a device whose
    // serial number is the planned one with leading zeros.
    bool zerosMayBeLost = false;
};

// The request for a device, from its report: to the device's own serial
// number; with DHCP and no address given, the address it has stored, as in
// the window's dialog.
BrenkDiscoverSetIpConfigV0 requestFor(const PlannedConfig& plan, const BrenkDiscoverReportV0& device);

// Sends planned configurations and scans until each device has confirmed its
// own, or the time is up. Each device gets its request as soon as it answers,
// and again every resend interval while it has not confirmed, so that many
// devices take about as long as one.
class SetIpRun
{
public:
    using Clock = Scanner::Clock;

    // Refused: with the configuration, the device's reports would outgrow
    // one datagram, and it could never be found again; nothing is sent.
    enum class Outcome { Waiting, Confirmed, AlreadyHadIt, NotConfirmed, NotSent, NotFound, WouldSend, Refused };

    struct Row
    {
        PlannedConfig plan;
        bool found = false;
        // The device's latest report, once it has answered.
        BrenkDiscoverReportV0 latest;
        std::optional<SetIpConfirmation> confirmation;
        // Sends that left this computer.
        int sends = 0;
        Outcome outcome = Outcome::Waiting;
    };

    // What happens, as it happens.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void found(const Row&) {}
        virtual void sent(const Row&, bool /*left*/) {}
        virtual void settled(const Row&) {}
        // A device that the row would take as well, but the row has its
        // device already; the device counts as not in the plan.
        virtual void alsoMatches(const Row&, const BrenkDiscoverReportV0& /*device*/) {}
    };

    // A dry run sends nothing: a device that answers settles at once, as
    // "already had it" or "would send".
    SetIpRun(std::vector<PlannedConfig> plan, bool dryRun);

    // Until every row has settled or the deadline has passed. False when the
    // transport failed on the way; the rows then stay as they were.
    bool run(Scanner& scanner, Clock::time_point deadline, Listener& listener);

    const std::vector<Row>& rows() const { return rows_; }
    const std::vector<BrenkDiscoverReportV0>& unplanned() const { return unplanned_; }

private:
    // The row planned for a device with this serial number, if any.
    Row* rowFor(const std::string& serial);
    void handle(const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                Listener& listener);
    void sendDue(Scanner& scanner, Clock::time_point now, Listener& listener);
    // Settles what is decided by `now`; true when every row has settled.
    bool settle(Clock::time_point now, Clock::time_point deadline, Listener& listener);
    Clock::time_point nextEvent(Clock::time_point deadline) const;

    std::vector<Row> rows_;
    std::map<std::string, size_t> rowOf;
    std::vector<BrenkDiscoverReportV0> unplanned_;
    bool dryRun;
};

const char* outcomeText(SetIpRun::Outcome outcome);
// The row's outcome, and for a confirmation that took a request sent again
// how long it took: "confirmed after 5 s".
std::string outcomeText(const SetIpRun::Row& row);
