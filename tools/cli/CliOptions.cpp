#include "CliOptions.h"

#include "BrenkVersion.h"
#include "ExitCode.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace {

// The limits of --seconds, both ends allowed. addSecondsOption repeats them as text in its message
// and its label, the upper one as 24 * 3600 = 86400, so a change here must be made there as well.
constexpr double shortestRunS = 0.1;
constexpr double longestRunS = 24 * 3600;

const char* examples = R"(
Examples:
  brenk-discover-cli scan
  brenk-discover-cli scan --seconds 10 --json
  brenk-discover-cli scan --csv > devices.csv
  brenk-discover-cli set-ip 0815 --address 192.168.0.50 --netmask 255.255.255.0
  brenk-discover-cli set-ip 0815 --dhcp --seconds 20
  brenk-discover-cli apply plan.csv --dry-run
  brenk-discover-cli scan --target 10.50.0.0/24 --target 10.60.0.17
  brenk-discover-cli scan --network eth0 --exclude-network 192.168.1.0/24

scan lists each device once when it ends, with its latest report, as the
window's row shows it. set-ip waits for the
device, sends it the new configuration and scans until the device reports it;
a request that got lost goes out again every 2 s. apply does the same for
every row of a plan at once, each device as soon as it answers.

A plan is CSV (UTF-8, a header line, separated by , or ;) with the columns
serialno, dhcp (yes or no), address and netmask; with dhcp yes, address and netmask may stay empty
and the device keeps its stored ones. Other columns are left alone, so the
output of scan --csv can be edited into a plan. The whole plan is checked
first; if any line is wrong, nothing is sent.

A --target is scanned by unicast every 2 s, beside the broadcasts: each of
its addresses gets the scan request, paced at most 41 every 20 ms. Only
devices that answer by unicast are found that way; a router drops their
broadcast answers. set-ip and apply then send the request by unicast as well.
Every local IPv4 network is scanned unless --network or --exclude-network
say otherwise: with --network only the networks named, never one named by
--exclude-network. A network is named by ADDRESS/PREFIX (any address in it),
by its adapter's name for all of that adapter's networks, or by both
("eth0 192.168.1.0/24"). A name or network that the computer does not have
is refused, with a list of those it has.

set-ip refuses a static configuration that would cut the device off, such
as netmask 0.0.0.0 or the subnet's broadcast address, unless --force is
given; an address that is no a.b.c.d goes out as typed. set-ip and apply
send nothing before the devices have had 1 s to answer, and refuse an
address that another device answers at or keeps as its static address,
unless --force is given or the plan moves that device away (addresses may
be swapped).

Exit codes: 0 a device answered; the device confirmed its new configuration
or already had it; every row of the plan did (with --dry-run: every planned
device answered). 1 no device answered, or not every device confirmed in
time. 2 bad options, a bad plan, a request too long for one datagram or
refused without --force, or a network failure.

Device strings are bytes from the network. The text form writes control
characters, the backslash and bytes that are not UTF-8 as \xNN and \\; the
JSON and CSV forms write each byte sequence that is not valid UTF-8 as
U+FFFD, and CSV puts a ' before a cell that a spreadsheet would take for a
formula. CSV starts with a UTF-8 byte-order mark, for Excel.

A spreadsheet that opens a CSV turns 0815 into 815: apply takes a planned
serial number for the device whose serial number is the same with leading
zeros, and says so; but only when no device of the planned serial number
answers within 3 s, and only when one such device answers.
)";

// Every command takes its time the same way. CLI11's range check lets NaN
// through, since every comparison with it is false; this one does not.
void addSecondsOption(CLI::App* command, double& seconds, const std::string& help)
{
    // A validator accepts with an empty string and rejects with a message. check() leaves the
    // input as typed; CLI11 converts it into seconds by itself.
    const CLI::Validator aRunTime(
        [](std::string& input) -> std::string {
            double value = 0;
            // The range is tested as a whole and then negated: for nan both comparisons are false,
            // so the negation is true and the value is refused. 0.1 and 86400 pass, 0.05 and 90000
            // do not.
            if (!CLI::detail::lexical_cast(input, value) || !(value >= shortestRunS && value <= longestRunS))
                return "Value " + input + " is not a number of seconds from 0.1 to 86400";
            return {};
        },
        "SECONDS in [0.1 - 86400]");
    command->add_option("--seconds", seconds, help)->check(aRunTime);
}

// Scan targets as the window takes them; each is checked as it comes, so the
// message names the first bad one.
CLI::Option* addTargetOption(CLI::App* command, std::vector<ScanTarget>& targets)
{
    return command
        ->add_option_function<std::vector<std::string>>(
            "--target",
            [&targets](const std::vector<std::string>& texts) {
                // Texts before a bad one have been handed to addScanTarget by the time it throws.
                // The whole parse fails then, so no command runs with part of the list.
                for (const auto& text : texts) {
                    if (const auto problem = addScanTarget(text, &targets); problem != TargetProblem::None)
                        throw CLI::ValidationError("--target", targetProblemText(problem, text));
                }
            },
            "Also scan T by unicast, beyond the local networks (behind a router): an address, a network "
            "(10.50.0.0/24) or a range (10.50.0.10-10.50.0.60); at most 4096 addresses in all. Repeatable")
        ->type_name("T")
        ->allow_extra_args(false);
}

// Patterns as the window's Networks... dialog keeps them; each is checked
// as it comes, so that the message names the first bad one.
void addNetworkOptions(CLI::App* command, NetworkSelection& selection)
{
    auto add = [command](const std::string& name, std::vector<NetworkPattern>& patterns, const std::string& help) {
        command
            ->add_option_function<std::vector<std::string>>(
                name,
                [name, &patterns](const std::vector<std::string>& texts) {
                    for (const auto& text : texts) {
                        if (!NetworkPattern::parse(text, &patterns.emplace_back()))
                            throw CLI::ValidationError(name, "\"" + text + "\" is no network: give ADDRESS/PREFIX "
                                                             "(192.168.1.0/24) or an adapter's name");
                    }
                },
                help)
            ->type_name("N")
            ->allow_extra_args(false);
    };
    add("--network", selection.kept,
        "Scan and listen only on N: a network as ADDRESS/PREFIX (192.168.1.0/24) or all networks of an adapter, by "
        "its name (eth0; on Windows its name in the network settings, such as \"Ethernet 2\"). Repeatable");
    add("--exclude-network", selection.leftOut,
        "Neither scan nor listen on N, given as for --network. Repeatable");
}

} // namespace

bool checkNetworkOptions(const NetworkSelection& selection, const std::vector<LocalNetwork>& networks,
                         std::ostream& err)
{
    const auto unknown = selection.unknownPatterns(networks);
    if (unknown.empty())
        return true;
    err << "brenk-discover-cli: no network of this computer is \"" << unknown.front() << "\". Its networks:\n";
    const auto existing = NetworkSelection::describe(networks);
    if (existing.empty())
        err << "  (none but loopback)\n";
    for (size_t at = 0, end; (end = existing.find('\n', at)) != std::string::npos; at = end + 1)
        err << "  " << existing.substr(at, end - at) << '\n';
    err << std::flush;
    return false;
}

int parseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::ostream& out, std::ostream& err)
{
    CLI::App app("Finds Brenk devices on every local IPv4 network (UDP broadcast on port 50502) and sets their "
                 "IP configuration.",
                 "brenk-discover-cli");
    app.footer(examples);
    app.set_version_flag("--version", "brenk-discover-cli " BRENK_VERSION, "Print the version and exit");
    app.require_subcommand(1);

    auto* scan = app.add_subcommand("scan", "List the devices that answer");
    addSecondsOption(scan, options.scan.seconds, "How long to scan (default 5)");
    auto* json = scan->add_flag("--json", options.scan.json, "One JSON object per device and line");
    auto* csv = scan->add_flag("--csv", options.scan.csv, "CSV with a header line, in the columns of a plan and more")
                    ->excludes(json);
    scan->add_option("--separator", options.scan.separator,
                     "With --csv: , or ; (default: the one a spreadsheet with your settings expects, ; where the "
                     "decimal point is a comma)")
        ->check(CLI::IsMember({",", ";"}))
        ->needs(csv);
    addTargetOption(scan, options.scan.targets);
    addNetworkOptions(scan, options.networks);

    auto* setIp = app.add_subcommand("set-ip", "Send a device a new IP configuration and wait until it reports it");
    setIp->add_option("SERIAL", options.setIp.serial, "Serial number of the device")->required();
    auto* dhcp = setIp->add_flag("--dhcp", options.setIp.dhcp, "Switch DHCP on; the stored address stays");
    auto* address = setIp->add_option("--address", options.setIp.address, "Static address; switches DHCP off");
    auto* netmask = setIp->add_option("--netmask", options.setIp.netmask, "Netmask for the static address");
    addSecondsOption(setIp, options.setIp.seconds, "How long to wait for the confirmation (default 10)");
    setIp->add_flag("--force", options.setIp.force,
                    "Send a static configuration that would cut the device off (such as netmask 0.0.0.0), or an "
                    "address that another device has");
    dhcp->excludes(address)->excludes(netmask);
    address->needs(netmask);
    netmask->needs(address);
    addTargetOption(setIp, options.setIp.targets);
    addNetworkOptions(setIp, options.networks);

    auto* apply = app.add_subcommand("apply", "Send every device of a plan its IP configuration and wait until each "
                                              "reports it");
    apply->add_option("PLAN", options.apply.plan, "CSV file: serialno,dhcp,address,netmask")->required();
    addSecondsOption(apply, options.apply.seconds, "How long to wait for every confirmation (default 30)");
    apply->add_flag("--dry-run", options.apply.dryRun, "Check the plan and scan; say what would be sent, send nothing");
    apply->add_flag("--json", options.apply.json, "One JSON object per row and line");
    apply->add_flag("--force", options.apply.force, "Send addresses that other devices have all the same");
    addTargetOption(apply, options.apply.targets);
    addNetworkOptions(apply, options.networks);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        if (setIp->parsed() && !options.setIp.dhcp && address->count() == 0)
            throw CLI::ValidationError("set-ip", "give --dhcp, or --address and --netmask");
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, out, err);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version, out, err);
    } catch (const CLI::ParseError& error) {
        app.exit(error, out, err);
        return exitUsageOrNetwork;
    }
    options.command = setIp->parsed()   ? CliOptions::Command::SetIp
                      : apply->parsed() ? CliOptions::Command::Apply
                                        : CliOptions::Command::Scan;
    return -1;
}
