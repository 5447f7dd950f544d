/*
 * Carries out a list of planned configurations over one Scanner, all rows side by side in a single
 * loop. Each pass of run() sends the requests that are due, settles the rows that are decided,
 * then waits for a report until the next moment at which something is due. handle() ties a report
 * to its row and creates the row's SetIpConfirmation, which from then on decides when to send and
 * what came of it. A row leaves Waiting once and does not return to it.
 */
#include "SetIpRun.h"

#include "MessageEncoding.h"

#include <algorithm>

namespace {

// 0815 as a spreadsheet writes it: 815. Empty when a spreadsheet leaves the
// serial number alone (not only digits, or no leading zero).
std::string withoutLeadingZeros(const std::string& serial)
{
    // A lone "0" is left alone too, as it has no leading zero to lose; so is "08A", which is not a
    // number.
    if (serial.size() < 2 || serial[0] != '0' || serial.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const auto first = serial.find_first_not_of('0');
    // A serial number of zeros only, such as "000", becomes "0" rather than an empty string.
    return first == std::string::npos ? "0" : serial.substr(first);
}

} // namespace

BrenkDiscoverSetIpConfigV0 requestFor(const PlannedConfig& plan, const BrenkDiscoverReportV0& device)
{
    // Applies only when both are empty. With one of them given, the plan goes out as it stands,
    // the other one empty.
    if (plan.dhcp && plan.address.empty() && plan.netmask.empty())
        return {device.serialno, 1, device.ipaddr, device.ipnetmask};
    return {device.serialno, uint8_t(plan.dhcp ? 1 : 0), plan.address, plan.netmask};
}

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

SetIpRun::SetIpRun(std::vector<PlannedConfig> plan, bool dryRun) : dryRun(dryRun)
{
    for (auto& config : plan) {
        // The index is taken before the push, when the size equals the new row's position, and
        // before config is moved from. Serial numbers should be distinct in the plan: of two equal
        // ones, the map points to the later row.
        rowOf[config.serial] = rows_.size();
        rows_.push_back(Row{std::move(config), false, {}, std::nullopt, 0, Outcome::Waiting});
    }
}

bool SetIpRun::run(Scanner& scanner, Clock::time_point deadline, Listener& listener)
{
    BrenkDiscoverReportV0 report;
    for (;;) {
        const auto now = Clock::now();
        sendDue(scanner, now, listener);
        // An empty plan is settled on the first pass, before any wait for a report.
        if (settle(now, deadline, listener))
            return true;
        // A false result usually just means that the next event is due, so only a failure text
        // ends the run.
        if (scanner.nextReport(nextEvent(deadline), report))
            handle(report, Clock::now(), deadline, listener);
        else if (!scanner.failure().empty())
            return false;
    }
}

SetIpRun::Row* SetIpRun::rowFor(const std::string& serial)
{
    // An exact match wins. Otherwise device 0815 may take the row planned as 815, provided that
    // row has zerosMayBeLost set.
    auto planned = rowOf.find(serial);
    if (planned == rowOf.end()) {
        planned = rowOf.find(withoutLeadingZeros(serial));
        if (planned == rowOf.end() || !rows_[planned->second].plan.zerosMayBeLost)
            return nullptr;
    }
    return &rows_[planned->second];
}

void SetIpRun::handle(const BrenkDiscoverReportV0& report, Clock::time_point now, Clock::time_point deadline,
                      Listener& listener)
{
    auto* planned = rowFor(report.serialno);
    // A row serves the first device that matched it.
    if (!planned || (planned->found && planned->latest.serialno != report.serialno)) {
        // Listed once per serial number, so the listener hears of an extra device once, however
        // often it answers. If 0815 has taken row 815, a device 00815 ends up here.
        const auto seen = std::any_of(unplanned_.begin(), unplanned_.end(),
                                      [&](const BrenkDiscoverReportV0& r) { return r.serialno == report.serialno; });
        if (seen)
            return;
        unplanned_.push_back(report);
        if (planned)
            listener.alsoMatches(*planned, report);
        return;
    }
    auto& row = *planned;
    // Kept current even after the row has settled, so that rows() shows the last state heard.
    row.latest = report;
    if (row.outcome != Outcome::Waiting)
        return;
    if (!row.found) {
        row.found = true;
        row.confirmation.emplace(requestFor(row.plan, report), deadline);
        listener.found(row);
        // Checked before the first send: sendDue() skips a row that is no longer Waiting, so a
        // refused device gets no request.
        if (!reportFitsAfter(report, row.confirmation->request())) {
            row.outcome = Outcome::Refused;
            listener.settled(row);
            return;
        }
    }
    // The first report passes through here as well, before any request has gone out.
    row.confirmation->reportReceived(report, now);
}

void SetIpRun::sendDue(Scanner& scanner, Clock::time_point now, Listener& listener)
{
    if (dryRun)
        return;
    for (auto& row : rows_) {
        if (row.outcome != Outcome::Waiting || !row.confirmation || !row.confirmation->sendDue(now))
            continue;
        const bool left = scanner.sendSetIpConfig(row.confirmation->request());
        // The confirmation also learns of attempts that failed, while row.sends counts only those
        // that left. The listener comes last and sees the updated count.
        row.confirmation->sendAttempted(left, now);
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
                // In a dry run nothing will be sent, so a found row that would otherwise wait is
                // finished now.
                row.outcome = dryRun ? Outcome::WouldSend : Outcome::Waiting;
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
                row.outcome = Outcome::NotSent;
                break;
            }
        } else if (now >= deadline) {
            row.outcome = Outcome::NotFound;
        }
        // Settled rows are skipped at the top of later passes, so the listener gets this call once
        // per row.
        if (row.outcome == Outcome::Waiting)
            all = false;
        else
            listener.settled(row);
    }
    return all;
}

SetIpRun::Clock::time_point SetIpRun::nextEvent(Clock::time_point deadline) const
{
    auto next = deadline;
    // Rows whose device has not answered add no event of their own; they wait for a report or the
    // deadline.
    for (const auto& row : rows_) {
        if (row.outcome == Outcome::Waiting && row.confirmation && !dryRun)
            next = std::min(next, row.confirmation->nextEvent());
    }
    return next;
}
