#include "SetIpRun.h"

#include "MessageEncoding.h"

#include <algorithm>

const char* outcomeText(SetIpRun::Outcome outcome)
{
    switch (outcome) {
    case SetIpRun::Outcome::Confirmed:
        return "confirmed";
    case SetIpRun::Outcome::AlreadyHadIt:
        return "already had it";
    case SetIpRun::Outcome::NotConfirmed:
        return "not confirmed";
    case SetIpRun::Outcome::NotSent:
        return "not sent";
    case SetIpRun::Outcome::NotFound:
        return "not found";
    case SetIpRun::Outcome::WouldSend:
        return "would send";
    case SetIpRun::Outcome::Refused:
        return "refused";
    case SetIpRun::Outcome::Ambiguous:
        return "ambiguous";
    case SetIpRun::Outcome::Waiting:
        break;
    }
    return "waiting";
}

std::string outcomeText(const SetIpRun::Row& row)
{
    std::string text = outcomeText(row.outcome);
    // The time is added only when more than one request left this computer. It is rounded to whole
    // seconds, so 4.6 s reads "after 5 s".
    if (row.outcome == SetIpRun::Outcome::Confirmed && row.sends > 1) {
        const auto took = std::chrono::round<std::chrono::seconds>(row.confirmation->confirmedAfter());
        text += " after " + std::to_string(took.count()) + " s";
    }
    return text;
}

SetIpRun::SetIpRun(std::vector<PlannedConfig> plan, bool dryRun, bool force, Waits waits)
    : match(plan, waits.looseMatch), dryRun(dryRun), force(force), waits(waits)
{
    for (auto& config : plan) {
        rows_.emplace_back();
        rows_.back().plan = std::move(config);
    }
}

std::vector<BrenkDiscoverReportV0> SetIpRun::unplanned() const
{
    std::vector<BrenkDiscoverReportV0> devices;
    for (const auto& serial : answerOrder) {
        if (!match.rowOf(serial))
            devices.push_back(latest.at(serial));
    }
    return devices;
}

bool SetIpRun::run(Scanner& scanner, Clock::time_point deadline, Listener& listener)
{
    BrenkDiscoverReportV0 report;
    firstSend = Clock::now() + waits.firstAnswers;
    for (;;) {
        const auto now = Clock::now();
        decideMatches(now, deadline, listener);
        // A device that reports its configuration already is neither
        // checked nor sent anything.
        settle(now, deadline, listener);
        if (now >= firstSend || now >= deadline) {
            if (!checkConflicts(listener))
                return true;
            sendDue(scanner, now, listener);
        }
        if (settle(now, deadline, listener))
            return true;
        if (scanner.nextReport(nextEvent(now, deadline), report))
            handle(report, Clock::now(), deadline, listener);
        else if (!scanner.failure().empty())
            return false;
    }
}

void SetIpRun::handle(const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                      Listener& listener)
{
    const bool first = !latest.count(report.serialno);
    if (first)
        answerOrder.push_back(report.serialno);
    latest[report.serialno] = report;
    if (const auto row = match.answered(report.serialno, now)) {
        take(rows_[*row], report, now, deadline, listener);
        return;
    }
    // A row that has its device already.
    const auto named = match.rowNaming(report.serialno);
    if (first && named && match.row(*named).state == PlanMatch::State::Taken)
        listener.alsoMatches(rows_[*named], report);
}

void SetIpRun::take(Row& row, const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                    Listener& listener)
{
    row.latest = report;
    if (row.outcome != Outcome::Waiting)
        return;
    if (!row.found) {
        row.found = true;
        row.confirmation.emplace(requestFor(row.plan, report), deadline);
        listener.found(row);
        if (!reportFitsAfter(report, row.confirmation->request())) {
            row.outcome = Outcome::Refused;
            listener.settled(row);
            return;
        }
    }
    row.confirmation->reportReceived(report, now);
}

// At the deadline every waiting row is decided: what answered by then is all
// there is to know.
void SetIpRun::decideMatches(Clock::time_point now, Clock::time_point deadline, Listener& listener)
{
    for (const auto index : match.decide(now, now >= deadline)) {
        auto& row = rows_[index];
        const auto& decided = match.row(index);
        if (decided.state == PlanMatch::State::Taken) {
            take(row, latest.at(decided.device), now, deadline, listener);
        } else if (row.outcome == Outcome::Waiting) {
            row.outcome = Outcome::Ambiguous;
            row.candidates = decided.candidates;
            listener.settled(row);
        }
    }
}

bool SetIpRun::checkConflicts(Listener& listener)
{
    std::vector<Row*> due;
    std::vector<BrenkDiscoverSetIpConfigV0> requests;
    for (auto& row : rows_) {
        if (row.found && row.outcome == Outcome::Waiting && !row.checked)
            due.push_back(&row);
        // Only these may move a device away.
        if (row.found && row.outcome != Outcome::Refused && row.outcome != Outcome::Ambiguous)
            requests.push_back(row.confirmation->request());
    }
    if (due.empty())
        return true;
    std::vector<BrenkDiscoverReportV0> devices;
    for (const auto& [serial, report] : latest)
        devices.push_back(report);
    const auto conflicts = addressConflicts(requests, devices);
    bool refuse = false;
    for (auto* row : due) {
        row->checked = true;
        for (const auto& conflict : conflicts) {
            if (conflict.request.serialno == row->confirmation->request().serialno)
                row->conflicts.push_back(conflict);
        }
        if (row->conflicts.empty())
            continue;
        listener.conflicts(*row, force);
        if (force)
            continue;
        if (checkedBefore) {
            row->outcome = Outcome::Refused;
            listener.settled(*row);
        } else {
            refuse = true;
        }
    }
    checkedBefore = true;
    refused = refuse;
    return !refuse;
}

void SetIpRun::sendDue(Scanner& scanner, Clock::time_point now, Listener& listener)
{
    if (dryRun)
        return;
    for (auto& row : rows_) {
        if (row.outcome != Outcome::Waiting || !row.checked || !row.confirmation->sendDue(now))
            continue;
        const bool left = scanner.sendSetIpConfig(row.confirmation->request());
        row.confirmation->sendAttempted(left, now);
        row.tried = true;
        if (left)
            ++row.sends;
        listener.sent(row, left);
    }
}

bool SetIpRun::settle(Clock::time_point now, Clock::time_point deadline, Listener& listener)
{
    bool all = true;
    for (auto& row : rows_) {
        if (row.outcome != Outcome::Waiting)
            continue;
        if (row.confirmation) {
            switch (row.confirmation->outcome(now)) {
            case SetIpConfirmation::Outcome::Waiting:
                row.outcome = dryRun && row.checked ? Outcome::WouldSend : Outcome::Waiting;
                break;
            case SetIpConfirmation::Outcome::Confirmed:
                row.outcome = Outcome::Confirmed;
                break;
            case SetIpConfirmation::Outcome::AlreadyHadIt:
                row.outcome = Outcome::AlreadyHadIt;
                break;
            case SetIpConfirmation::Outcome::NotConfirmed:
                row.outcome = Outcome::NotConfirmed;
                break;
            case SetIpConfirmation::Outcome::NotSent:
                // A dry run tries no send.
                row.outcome = dryRun ? Outcome::WouldSend : Outcome::NotSent;
                break;
            }
        } else if (now >= deadline) {
            row.outcome = Outcome::NotFound;
        }
        if (row.outcome == Outcome::Waiting)
            all = false;
        else
            listener.settled(row);
    }
    return all;
}

SetIpRun::Clock::time_point SetIpRun::nextEvent(Clock::time_point now, Clock::time_point deadline) const
{
    auto next = match.nextDecision(deadline);
    if (now < firstSend)
        next = std::min(next, firstSend);
    for (const auto& row : rows_) {
        if (row.outcome == Outcome::Waiting && row.checked && !dryRun)
            next = std::min(next, row.confirmation->nextEvent());
    }
    return next;
}
