#include "CliOptions.h"

#include "ExitCode.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace {

constexpr double longestRunS = 24 * 3600;

const char* examples = R"(
Examples:
  brenk-discover-cli scan
  brenk-discover-cli scan --seconds 10 --json
  brenk-discover-cli set-ip 0815 --address 192.168.0.50 --netmask 255.255.255.0
  brenk-discover-cli set-ip 0815 --dhcp --seconds 20

scan prints each device once, as it first answers. set-ip waits for the
device, sends it the new configuration and scans until the device reports it.
Exit codes: 0 a device answered, or the device confirmed its new
configuration; 1 no device answered, or no confirmation in time; 2 bad
options, a request too long for one datagram, or a network failure.

Device strings are bytes from the network. The text form writes control
characters, the backslash and bytes that are not UTF-8 as \xNN and \\; the
JSON form writes each byte sequence that is not valid UTF-8 as U+FFFD.
)";

} // namespace

int parseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::ostream& out, std::ostream& err)
{
    CLI::App app("Finds Brenk devices on every local IPv4 network (UDP broadcast on port 50502) and sets their "
                 "IP configuration.",
                 "brenk-discover-cli");
    app.footer(examples);
    app.require_subcommand(1);

    auto* scan = app.add_subcommand("scan", "List the devices that answer");
    scan->add_option("--seconds", options.scan.seconds, "How long to scan (default 5)")
        ->check(CLI::Range(0.1, longestRunS));
    scan->add_flag("--json", options.scan.json, "One JSON object per device and line");

    auto* setIp = app.add_subcommand("set-ip", "Send a device a new IP configuration and wait until it reports it");
    setIp->add_option("SERIAL", options.setIp.serial, "Serial number of the device")->required();
    auto* dhcp = setIp->add_flag("--dhcp", options.setIp.dhcp, "Switch DHCP on; the stored address stays");
    auto* address = setIp->add_option("--address", options.setIp.address, "Static address; switches DHCP off");
    auto* netmask = setIp->add_option("--netmask", options.setIp.netmask, "Netmask for the static address");
    setIp->add_option("--seconds", options.setIp.seconds, "How long to wait for the confirmation (default 10)")
        ->check(CLI::Range(0.1, longestRunS));
    dhcp->excludes(address)->excludes(netmask);
    address->needs(netmask);
    netmask->needs(address);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        if (setIp->parsed() && !options.setIp.dhcp && address->count() == 0)
            throw CLI::ValidationError("set-ip", "give --dhcp, or --address and --netmask");
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::ParseError& error) {
        app.exit(error, out, err);
        return exitUsageOrNetwork;
    }
    options.command = setIp->parsed() ? CliOptions::Command::SetIp : CliOptions::Command::Scan;
    return -1;
}
