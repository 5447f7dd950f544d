#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"
#include "PlanMatch.h"
#include "PlannedConfig.h"
#include "Scanner.h"
#include "SetIpConfirmation.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Sends planned configurations and scans until each device has confirmed its
// own, or the time is up. Each device gets its request as soon as its row
// has taken it (PlanMatch), and again every resend interval while it has not
// confirmed, so that many devices take about as long as one.
class SetIpRun
{
public:
    using Clock = Scanner::Clock;

    // Refused: with the configuration, the device's reports would outgrow
    // one datagram, and it could never be found again; nothing is sent.
    // Ambiguous: several devices match the row only with leading zeros;
    // none is sent anything.
    enum class Outcome {
        Waiting,
        Confirmed,
        AlreadyHadIt,
        NotConfirmed,
        NotSent,
        NotFound,
        WouldSend,
        Refused,
        Ambiguous
    };

    struct Row
    {
        PlannedConfig plan;
        bool found = false;
        // The device's latest report, once it has answered.
        BrenkDiscoverReportV0 latest;
        std::optional<SetIpConfirmation> confirmation;
        // Sends that left this computer, and whether one was tried at all.
        int sends = 0;
        bool tried = false;
        // Ambiguous: the devices that match.
        std::vector<std::string> candidates;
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

    // A dry run sends nothing: a device that a row takes settles at once, as
    // "already had it" or "would send".
    SetIpRun(std::vector<PlannedConfig> plan, bool dryRun,
             Clock::duration looseMatchWait = PlanMatch::defaultLooseWait);

    // Until every row has settled or the deadline has passed. False when the
    // transport failed on the way; the rows then stay as they were.
    bool run(Scanner& scanner, Clock::time_point deadline, Listener& listener);

    const std::vector<Row>& rows() const { return rows_; }
    // The devices that answered and that no row took, as they answered.
    std::vector<BrenkDiscoverReportV0> unplanned() const;

private:
    void handle(const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                Listener& listener);
    void take(Row& row, const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
              Listener& listener);
    void decideMatches(Clock::time_point now, Clock::time_point deadline, Listener& listener);
    void sendDue(Scanner& scanner, Clock::time_point now, Listener& listener);
    // Settles what is decided by `now`; true when every row has settled.
    bool settle(Clock::time_point now, Clock::time_point deadline, Listener& listener);
    Clock::time_point nextEvent(Clock::time_point deadline) const;

    std::vector<Row> rows_;
    PlanMatch match;
    // Every device's latest report, and the order in which they first answered.
    std::map<std::string, BrenkDiscoverReportV0> latest;
    std::vector<std::string> answerOrder;
    bool dryRun;
};

const char* outcomeText(SetIpRun::Outcome outcome);
// The row's outcome, and for a confirmation that took a request sent again
// how long it took: "confirmed after 5 s".
std::string outcomeText(const SetIpRun::Row& row);
