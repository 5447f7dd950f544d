#include "ApplyCommand.h"

#include "AddressPlan.h"
#include "DeviceText.h"
#include "ExitCode.h"
#include "SetIpCommand.h"
#include "Utf8Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

namespace {

using Outcome = SetIpRun::Outcome;

std::string detail(const SetIpRun::Row& row, double seconds)
{
    const auto& device = row.latest;
    switch (row.outcome) {
    case Outcome::Confirmed:
        return configText(row.confirmation->request()) + "; answers at " + printableText(device.ip);
    case Outcome::AlreadyHadIt:
        return configText(row.confirmation->request()) + "; nothing sent";
    case Outcome::NotConfirmed:
        return "sent " + std::to_string(row.sends) + (row.sends == 1 ? " time" : " times") +
               ", but the device still reports " + configText(device);
    case Outcome::NotSent:
        return row.tried ? "the request could not leave this computer"
                         : "the time was up before the request could go out";
    case Outcome::NotFound: {
        std::ostringstream text;
        text << "no answer within " << seconds << " s";
        return text.str();
    }
    case Outcome::Refused:
        if (!row.conflicts.empty())
            return conflictText(row.conflicts.front()) + "; nothing sent";
        return "with " + configText(row.confirmation->request()) + " the device's reports would no longer fit one "
               "datagram, and it could not be found again; nothing sent";
    case Outcome::Ambiguous: {
        std::string devices;
        for (size_t i = 0; i < row.candidates.size(); ++i) {
            const char* separator = i == 0 ? "" : i + 1 == row.candidates.size() ? " and " : ", ";
            devices += separator + printableText(row.candidates[i]);
        }
        return "the devices " + devices + " both match without their leading zeros; neither was sent anything. "
               "Write the serial number as the device reports it";
    }
    case Outcome::WouldSend:
        return configText(row.confirmation->request()) + " to " + printableText(device.devicetype) + " at " +
               printableText(device.ip) + ", which reports " + configText(device);
    case Outcome::Waiting:
        break;
    }
    return {};
}

// What the row's device was sent, or would have been had it answered.
BrenkDiscoverSetIpConfigV0 requestOf(const SetIpRun::Row& row)
{
    // The request kept with the confirmation comes first; the plan's own fields stand in when
    // there is none. Address and netmask then go in as planned, which with DHCP may mean empty.
    if (row.confirmation)
        return row.confirmation->request();
    return {row.plan.serial, uint8_t(row.plan.dhcp ? 1 : 0), row.plan.address, row.plan.netmask};
}

// The keys come out in the order they are set here, as ordered_json keeps it. Strings from the
// plan or the device go through validUtf8 because dump() throws on text that is not valid UTF-8.
nlohmann::ordered_json rowJson(const SetIpRun::Row& row)
{
    nlohmann::ordered_json object;
    object["line"] = row.plan.line;
    object["serialno"] = validUtf8(row.plan.serial);
    object["outcome"] = outcomeText(row.outcome);
    const auto request = requestOf(row);
    object["dhcp"] = request.dhcpenable != 0;
    object["address"] = validUtf8(request.ipaddr);
    object["netmask"] = validUtf8(request.ipnetmask);
    object["sends"] = row.sends;
    // Written as null, not left out, when no device was found, so that each row's object has this
    // key.
    object["ip"] = row.found ? nlohmann::ordered_json(validUtf8(row.latest.ip)) : nullptr;
    // Tells a script that the match was not exact, as with 815 in the plan and 0815 in the device.
    if (row.found && row.latest.serialno != row.plan.serial)
        object["deviceserialno"] = validUtf8(row.latest.serialno);
    return object;
}

// Shares the keys serialno, outcome and ip with rowJson but has no line, as no row of the plan
// stands behind it.
nlohmann::ordered_json unplannedJson(const BrenkDiscoverReportV0& device)
{
    nlohmann::ordered_json object;
    object["serialno"] = validUtf8(device.serialno);
    object["outcome"] = "not in the plan";
    object["devicetype"] = validUtf8(device.devicetype);
    object["ip"] = validUtf8(device.ip);
    return object;
}

// One line per row as it settles, and a note where a spreadsheet may have
// changed a serial number (with --json on standard error).
class ApplyLines : public SetIpRun::Listener
{
public:
    // Keeps references, no copies, so the streams, the options and the scanner must outlive it.
    ApplyLines(std::ostream& out, std::ostream& err, const ApplyOptions& options, const Scanner& scanner)
        : out(out), notes(options.json ? err : out), options(options), scanner(scanner)
    {
    }

    void found(const SetIpRun::Row& row) override
    {
        if (row.latest.serialno != row.plan.serial)
            note(row, "planned " + printableText(row.plan.serial) + " matches the device " +
                          printableText(row.latest.serialno) +
                          " (leading zeros lost by a spreadsheet?); taken as that device");
    }

    void alsoMatches(const SetIpRun::Row& row, const BrenkDiscoverReportV0& device) override
    {
        if (device.serialno == row.plan.serial)
            note(row, "the device " + printableText(device.serialno) + " answered only after " +
                          printableText(row.latest.serialno) + " had been taken for this row; it is left alone");
        else
            note(row, "the device " + printableText(device.serialno) +
                          " matches as well (leading zeros lost by a spreadsheet?); only " +
                          printableText(row.latest.serialno) + ", which answered first, is configured");
    }

    void conflicts(const SetIpRun::Row& row, bool forced) override
    {
        for (const auto& conflict : row.conflicts)
            note(row, (forced ? "warning: " : "") + conflictText(conflict));
    }

    void settled(const SetIpRun::Row& row) override
    {
        // std::endl flushes, so a script reading through a pipe sees each row as it settles.
        if (options.json)
            out << rowJson(row).dump() << std::endl;
        else
            out << "line " << row.plan.line << "  " << printableText(row.plan.serial) << "  "
                << outcomeText(row) << ": " << detail(row, options.seconds) << std::endl;
        // A second line under the same row number. It is left out with --json, where it would not
        // be an object.
        if (!options.json && row.outcome == Outcome::NotConfirmed && scanner.pathOf(row.plan.serial).throughRouter())
            out << "line " << row.plan.line << "  " << remoteNotConfirmedNote << std::endl;
    }

private:
    void note(const SetIpRun::Row& row, const std::string& text)
    {
        notes << "line " << row.plan.line << "  " << printableText(row.plan.serial) << "  " << text << std::endl;
    }

    std::ostream& out;
    std::ostream& notes;
    const ApplyOptions& options;
    const Scanner& scanner;
};

// Gathers all cells as text first, because a column's width is known only once its longest cell
// is. The widths are counted by the header's columns, so a column added to the header must be
// added to the rows too, in the same place.
void writeSummaryTable(const SetIpRun& run, std::ostream& out)
{
    std::vector<std::vector<std::string>> table{{"line", "serialno", "outcome", "dhcp", "address", "netmask", "ip"}};
    for (const auto& row : run.rows()) {
        const auto request = requestOf(row);
        table.push_back({std::to_string(row.plan.line), printableText(row.plan.serial), outcomeText(row),
                         request.dhcpenable ? "yes" : "no", printableText(request.ipaddr),
                         printableText(request.ipnetmask), row.found ? printableText(row.latest.ip) : "-"});
    }
    std::vector<size_t> width(table.front().size(), 0);
    for (const auto& cells : table) {
        for (size_t i = 0; i < cells.size(); ++i)
            width[i] = std::max(width[i], cells[i].size());
    }
    out << std::endl;
    for (const auto& cells : table) {
        std::string line;
        // Pads to the column's width plus two blanks: in the dhcp column, 4 wide, "no" gets 4 - 2
        // + 2 = 4 blanks. The last cell gets none.
        for (size_t i = 0; i < cells.size(); ++i)
            line += cells[i] + (i + 1 < cells.size() ? std::string(width[i] - cells[i].size() + 2, ' ') : "");
        out << line << std::endl;
    }
}

std::string counts(const SetIpRun& run)
{
    std::map<Outcome, int> count;
    for (const auto& row : run.rows())
        ++count[row.outcome];
    std::ostringstream text;
    text << run.rows().size() << (run.rows().size() == 1 ? " row" : " rows") << ":";
    const char* separator = " ";
    for (const auto outcome : {Outcome::Confirmed, Outcome::AlreadyHadIt, Outcome::WouldSend, Outcome::NotConfirmed,
                               Outcome::NotSent, Outcome::Refused, Outcome::Ambiguous, Outcome::NotFound}) {
        if (count[outcome] == 0 && (outcome == Outcome::WouldSend || outcome == Outcome::NotSent ||
                                    outcome == Outcome::Refused || outcome == Outcome::Ambiguous))
            continue;
        text << separator << count[outcome] << " " << outcomeText(outcome);
        separator = ", ";
    }
    text << "; " << run.unplanned().size() << " not in the plan";
    return text.str();
}

int exitCodeOf(const SetIpRun& run, bool dryRun)
{
    const auto& rows = run.rows();
    const auto refusedOrUnsent = [](const SetIpRun::Row& row) {
        return row.outcome == Outcome::NotSent || row.outcome == Outcome::Refused || row.outcome == Outcome::Ambiguous;
    };
    if (std::any_of(rows.begin(), rows.end(), refusedOrUnsent))
        return exitUsageOrNetwork;
    const auto done = [&](const SetIpRun::Row& row) {
        return row.outcome == Outcome::Confirmed || row.outcome == Outcome::AlreadyHadIt ||
               (dryRun && row.outcome == Outcome::WouldSend);
    };
    return std::all_of(rows.begin(), rows.end(), done) ? exitSuccess : exitNoAnswer;
}

} // namespace

bool loadAddressPlan(const ApplyOptions& options, const std::vector<LocalNetwork>& networks,
                     std::vector<PlannedConfig>& rows, std::ostream& err)
{
    std::ifstream file(options.plan, std::ios::binary);
    std::string bytes(maxPlanBytes + 1, '\0');
    // A short file ends the read early, which sets the fail bit but not the bad one.
    if (!file || (!file.read(&bytes[0], static_cast<std::streamsize>(bytes.size())) && file.bad())) {
        err << "brenk-discover-cli: cannot read the plan " << printableText(options.plan) << std::endl;
        return false;
    }
    bytes.resize(static_cast<size_t>(file.gcount()));
    auto plan = readAddressPlan(bytes);
    if (!plan.problems.empty()) {
        for (const auto& problem : plan.problems) {
            err << printableText(options.plan);
            if (problem.line > 0)
                err << ":" << problem.line;
            err << ": " << problem.text << std::endl;
        }
        err << "brenk-discover-cli: the plan has " << plan.problems.size()
            << (plan.problems.size() == 1 ? " problem" : " problems") << ". Nothing was sent." << std::endl;
        return false;
    }
    for (const auto& note : plan.notes)
        err << printableText(options.plan) << ":" << note.line << ": " << note.text << std::endl;
    for (const auto& row : plan.rows) {
        if (!row.dhcp)
            warnIfOutside(row.address, networks, options.targets, "line " + std::to_string(row.line) + ": ", err);
    }
    rows = std::move(plan.rows);
    return true;
}

int runApply(UdpBroadcast& transport, const ApplyOptions& options, std::vector<PlannedConfig> rows,
             std::ostream& out, std::ostream& err)
{
    Scanner scanner(transport, options.targets);
    const auto deadline = std::chrono::time_point_cast<Scanner::Clock::duration>(
        Scanner::Clock::now() + std::chrono::duration<double>(options.seconds));
    if (const auto problem = scanner.start(); !problem.empty())
        err << "brenk-discover-cli: network: " << problem << std::endl;

    SetIpRun run(std::move(rows), options.dryRun, options.force, options.waits);
    ApplyLines lines(out, err, options, scanner);
    if (!run.run(scanner, deadline, lines)) {
        err << "brenk-discover-cli: network failure: " << scanner.failure() << std::endl;
        return exitUsageOrNetwork;
    }
    if (run.refusedForConflicts()) {
        err << "brenk-discover-cli: addresses that other devices have; nothing was sent. Give --force to send "
               "them all the same"
            << std::endl;
        return exitUsageOrNetwork;
    }
    if (options.json) {
        for (const auto& device : run.unplanned())
            out << unplannedJson(device).dump() << std::endl;
        err << counts(run) << std::endl;
    } else {
        writeSummaryTable(run, out);
        for (const auto& device : run.unplanned())
            out << "not in the plan: " << deviceLine(device) << std::endl;
        out << counts(run) << std::endl;
    }
    if (options.dryRun)
        err << "dry run: nothing was sent" << std::endl;
    return exitCodeOf(run, options.dryRun);
}
