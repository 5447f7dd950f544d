#include "SetIpCommand.h"

#include "DeviceText.h"
#include "ExitCode.h"
#include "MessageEncoding.h"
#include "Scanner.h"
#include "SetIpRun.h"

#include <ostream>

namespace {

// Tells the user each step of the one device's request.
class SetIpLines : public SetIpRun::Listener
{
public:
    SetIpLines(std::ostream& out, std::ostream& err, double seconds, const Scanner& scanner)
        : out(out), err(err), seconds(seconds), scanner(scanner)
    {
    }

    void found(const SetIpRun::Row& row) override { out << "found " << deviceLine(row.latest) << std::endl; }

    void sent(const SetIpRun::Row& row, bool left) override
    {
        // SetIpRun sends only for rows that have a confirmation, so it can be dereferenced here.
        // The run raises row.sends before this call, so 1 means the first request that left.
        const auto& request = row.confirmation->request();
        if (!left)
            out << "could not send " << configText(request) << " on any network; trying again" << std::endl;
        else
            out << (row.sends == 1 ? "sent " : "sent again ") << configText(request) << std::endl;
    }

    void conflicts(const SetIpRun::Row& row, bool forced) override
    {
        for (const auto& conflict : row.conflicts)
            err << "brenk-discover-cli: " << (forced ? "warning: " : "") << conflictText(conflict) << std::endl;
    }

    void settled(const SetIpRun::Row& row) override
    {
        switch (row.outcome) {
        case SetIpRun::Outcome::Confirmed:
            out << outcomeText(row) << ": the device reports " << configText(row.confirmation->request()) << ", IP "
                << printableText(row.latest.ip) << std::endl;
            break;
        case SetIpRun::Outcome::AlreadyHadIt:
            out << "the device already had this configuration: " << configText(row.confirmation->request())
                << "; nothing was sent" << std::endl;
            break;
        case SetIpRun::Outcome::NotConfirmed:
            out << "not confirmed: the device did not report the new configuration within " << seconds << " s"
                << std::endl;
            if (scanner.pathOf(row.plan.serial).throughRouter())
                out << remoteNotConfirmedNote << std::endl;
            break;
        case SetIpRun::Outcome::NotSent:
            out << "not sent: the request could not leave this computer within " << seconds << " s" << std::endl;
            break;
        case SetIpRun::Outcome::NotFound:
            out << "no device with serial number " << printableText(row.plan.serial) << " answered within "
                << seconds << " s; nothing was sent" << std::endl;
            break;
        case SetIpRun::Outcome::Refused:
            if (!row.conflicts.empty()) {
                out << "refused: " << conflictText(row.conflicts.front()) << "; nothing was sent" << std::endl;
                break;
            }
            out << "refused: with this configuration the device's reports would no longer fit one datagram of "
                << messageBufferSize << " bytes, and it could not be found again; nothing was sent" << std::endl;
            break;
        case SetIpRun::Outcome::WouldSend:
        case SetIpRun::Outcome::Ambiguous:
        case SetIpRun::Outcome::Waiting:
            break;
        }
    }

private:
    std::ostream& out;
    std::ostream& err;
    double seconds;
    const Scanner& scanner;
};

const char* const refusedText = "brenk-discover-cli: nothing was sent; give --force to send it all the same";

} // namespace

const char* const remoteNotConfirmedNote =
    "the device answered through a router and got the request by unicast; a device that takes set-ip "
    "requests only by broadcast cannot be configured from beyond its network";

bool checkSetIpRequest(const SetIpOptions& options, const std::vector<LocalNetwork>& networks, std::ostream& err)
{
    // With DHCP the addresses come from the device's own report, whose
    // strings leave more than enough room next to the serial number.
    const BrenkDiscoverSetIpConfigV0 request{options.serial, options.dhcp ? uint8_t(1) : uint8_t(0),
                                             options.dhcp ? "" : options.address,
                                             options.dhcp ? "" : options.netmask};
    if (!setIpConfigFits(request)) {
        err << "brenk-discover-cli: the request does not fit one datagram of " << messageBufferSize
            << " bytes; shorten the serial number, address or netmask. Nothing was sent." << std::endl;
        return false;
    }
    if (options.dhcp)
        return true;
    const auto reasons = cutOffReasons(options.address, options.netmask);
    for (const auto reason : reasons)
        err << "brenk-discover-cli: " << (options.force ? "warning: " : "")
            << cutOffText(reason, printableText(options.address), printableText(options.netmask))
            << "; the device would be cut off" << std::endl;
    if (!reasons.empty() && !options.force) {
        err << refusedText << std::endl;
        return false;
    }
    if (reasons.empty())
        warnIfOutside(options.address, networks, options.targets, "", err);
    return true;
}

// The text in where is printed directly before the address, so it has to bring its own separator;
// checkSetIpRequest() passes none.
void warnIfOutside(const std::string& address, const std::vector<LocalNetwork>& networks,
                   const std::vector<ScanTarget>& targets, const std::string& where, std::ostream& err)
{
    // An address inside a scan target counts as reachable, since the unicast scans still go there.
    if (!outsideEveryNetwork(address, networks) || liesInATarget(address, targets))
        return;
    err << "brenk-discover-cli: warning: " << where << printableText(address)
        << (targets.empty() ? " lies outside every local network of this computer"
                            : " lies outside every local network of this computer and every --target")
        << "; the device may be out of reach afterwards" << std::endl;
}

int runSetIp(UdpBroadcast& transport, const SetIpOptions& options, std::ostream& out, std::ostream& err)
{
    Scanner scanner(transport, options.targets);
    const auto deadline = std::chrono::time_point_cast<Scanner::Clock::duration>(
        Scanner::Clock::now() + std::chrono::duration<double>(options.seconds));
    if (const auto problem = scanner.start(); !problem.empty())
        err << "brenk-discover-cli: network: " << problem << std::endl;

    PlannedConfig plan{options.serial, options.dhcp, options.dhcp ? "" : options.address,
                       options.dhcp ? "" : options.netmask, 0};
    SetIpRun run({plan}, false, options.force, options.waits);
    SetIpLines lines(out, err, options.seconds, scanner);
    if (!run.run(scanner, deadline, lines)) {
        err << "brenk-discover-cli: network failure: " << scanner.failure() << std::endl;
        return exitUsageOrNetwork;
    }
    if (run.refusedForConflicts()) {
        err << refusedText << std::endl;
        return exitUsageOrNetwork;
    }
    switch (run.rows().front().outcome) {
    case SetIpRun::Outcome::Confirmed:
    case SetIpRun::Outcome::AlreadyHadIt:
        return exitSuccess;
    case SetIpRun::Outcome::NotSent:
    case SetIpRun::Outcome::Refused:
        return exitUsageOrNetwork;
    default:
        return exitNoAnswer;
    }
}
