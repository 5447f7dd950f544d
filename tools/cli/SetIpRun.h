#pragma once

#include "AddressConflict.h"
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
// own, or the time is up. Nothing goes out before the devices have had a
// moment to answer the first scan; then each device gets its request as soon
// as its row has taken it (PlanMatch), and again every resend interval while
// it has not confirmed, so that many devices take about as long as one.
// Before a request first goes out, its address is checked against every
// device that answered (addressConflicts): a conflict found before anything
// was sent refuses the whole run, one found later that row, unless forced.
class SetIpRun
{
public:
    using Clock = Scanner::Clock;

    // How long a run listens before it acts.
    struct Waits
    {
        // Before anything is sent: the answers to the first scan, so that a
        // conflict is named before anything goes out.
        Clock::duration firstAnswers = std::chrono::seconds(1);
        // How long a device with the planned serial number's leading zeros
        // must answer alone before it is taken.
        Clock::duration looseMatch = PlanMatch::defaultLooseWait;
    };

    // Refused: with the configuration, the device's reports would outgrow
    // one datagram, and it could never be found again; or its address is
    // another device's (conflicts); nothing is sent.
    // Ambiguous: several devices match the row only with leading zeros;
    // none is sent anything.
    enum class Outcome { Waiting, Confirmed, AlreadyHadIt, NotConfirmed, NotSent, NotFound, WouldSend, Refused,
                         Ambiguous };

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
        // Checked for conflicts, and what was found.
        bool checked = false;
        std::vector<AddressConflict> conflicts;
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
        // Before the row's first request; `forced`: it goes out all the same.
        virtual void conflicts(const Row&, bool /*forced*/) {}
    };

    // A dry run sends nothing: a device that a row takes settles once it
    // has been checked, as "already had it" or "would send". `force` sends
    // requests with conflicts all the same.
    SetIpRun(std::vector<PlannedConfig> plan, bool dryRun, bool force, Waits waits);

    // Until every row has settled, the deadline has passed or the run was
    // refused for conflicts. False when the transport failed on the way;
    // the rows then stay as they were.
    bool run(Scanner& scanner, Clock::time_point deadline, Listener& listener);
    // Conflicts were found before anything was sent, and nothing was.
    bool refusedForConflicts() const { return refused; }

    const std::vector<Row>& rows() const { return rows_; }
    // The devices that answered and that no row took, as they answered.
    std::vector<BrenkDiscoverReportV0> unplanned() const;

private:
    void handle(const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                Listener& listener);
    void take(Row& row, const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
              Listener& listener);
    void decideMatches(Clock::time_point now, Clock::time_point deadline, Listener& listener);
    // Checks the rows due for their first request; false when the whole
    // run is refused.
    bool checkConflicts(Listener& listener);
    void sendDue(Scanner& scanner, Clock::time_point now, Listener& listener);
    // Settles what is decided by `now`; true when every row has settled.
    bool settle(Clock::time_point now, Clock::time_point deadline, Listener& listener);
    Clock::time_point nextEvent(Clock::time_point now, Clock::time_point deadline) const;

    std::vector<Row> rows_;
    PlanMatch match;
    // Every device's latest report, and the order in which they first answered.
    std::map<std::string, BrenkDiscoverReportV0> latest;
    std::vector<std::string> answerOrder;
    bool dryRun;
    bool force;
    Waits waits;
    Clock::time_point firstSend;
    // A check found rows due: whatever comes later, something may have gone out.
    bool checkedBefore = false;
    bool refused = false;
};

const char* outcomeText(SetIpRun::Outcome outcome);
// The row's outcome, and for a confirmation that took a request sent again
// how long it took: "confirmed after 5 s".
std::string outcomeText(const SetIpRun::Row& row);
