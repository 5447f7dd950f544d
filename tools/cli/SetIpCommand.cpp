#include "SetIpCommand.h"

#include "DeviceText.h"
#include "ExitCode.h"
#include "MessageEncoding.h"
#include "Scanner.h"
#include "SetIpConfirmation.h"

#include <ostream>

namespace {

// With DHCP on the device keeps its stored address, as in the window's
// dialog, so the request carries the address the device reported.
BrenkDiscoverSetIpConfigV0 requestFor(const SetIpOptions& options, const BrenkDiscoverReportV0& device)
{
    if (options.dhcp)
        return {options.serial, 1, device.ipaddr, device.ipnetmask};
    return {options.serial, 0, options.address, options.netmask};
}

std::string describe(const BrenkDiscoverSetIpConfigV0& config)
{
    return std::string("DHCP ") + (config.dhcpenable ? "on" : "off") + ", address " + printableText(config.ipaddr) +
           ", netmask " + printableText(config.ipnetmask);
}

} // namespace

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
    if (!options.dhcp && outsideEveryNetwork(options.address, networks))
        err << "brenk-discover-cli: warning: " << printableText(options.address)
            << " lies outside every local network of this computer; the device may be out of reach afterwards"
            << std::endl;
    return true;
}

int runSetIp(UdpBroadcast& transport, const SetIpOptions& options, std::ostream& out, std::ostream& err)
{
    Scanner scanner(transport);
    const auto deadline = std::chrono::time_point_cast<Scanner::Clock::duration>(
        Scanner::Clock::now() + std::chrono::duration<double>(options.seconds));
    if (const auto problem = scanner.start(); !problem.empty())
        err << "brenk-discover-cli: network: " << problem << std::endl;

    bool sent = false;
    BrenkDiscoverSetIpConfigV0 request;
    BrenkDiscoverReportV0 report;
    while (scanner.nextReport(deadline, report)) {
        if (report.serialno != options.serial)
            continue;
        if (!sent) {
            out << "found " << deviceLine(report) << std::endl;
            request = requestFor(options, report);
            scanner.sendSetIpConfig(request);
            sent = true;
            out << "sent " << describe(request) << std::endl;
        } else if (reportsConfig(report, request)) {
            out << "confirmed: the device reports " << describe(request) << ", IP " << printableText(report.ip)
                << std::endl;
            return exitSuccess;
        }
    }
    if (const auto failure = scanner.failure(); !failure.empty()) {
        err << "brenk-discover-cli: network failure: " << failure << std::endl;
        return exitUsageOrNetwork;
    }
    if (!sent)
        out << "no device with serial number " << printableText(options.serial) << " answered within "
            << options.seconds << " s; nothing was sent" << std::endl;
    else
        out << "not confirmed: the device did not report the new configuration within " << options.seconds << " s"
            << std::endl;
    return exitNoAnswer;
}
