#include "SimulatorOptions.h"

#include "MessageEncoding.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <map>
#include <set>

namespace {

// The longest address a device without an own `ip` can report.
constexpr char longestInterfaceIp[] = "255.255.255.255";

std::string generatedMac(long index)
{
    char text[18];
    std::snprintf(text, sizeof text, "02:b5:00:%02lx:%02lx:%02lx", (index >> 16) & 0xff, (index >> 8) & 0xff,
                  index & 0xff);
    return text;
}

SimulatedDevice defaultDevice(long index)
{
    SimulatedDevice device;
    auto& r = device.report;
    r.devicetype = "SimDevice";
    r.mac = generatedMac(index);
    r.ipaddr = "192.168.0.10";
    r.ipnetmask = "255.255.255.0";
    return device;
}

// "type=X,serial=Y,..." into a device; every report field can be set.
SimulatedDevice parseDevice(const std::string& fields, long index)
{
    auto device = defaultDevice(index);
    auto& r = device.report;
    bool haveSerial = false;
    size_t start = 0;
    while (start <= fields.size()) {
        auto end = fields.find(',', start);
        if (end == std::string::npos)
            end = fields.size();
        const auto item = fields.substr(start, end - start);
        start = end + 1;
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            throw CLI::ValidationError("--device", "expected key=value, got '" + item + "'");
        const auto key = item.substr(0, eq);
        const auto value = item.substr(eq + 1);
        if (key == "type") {
            r.devicetype = value;
        } else if (key == "serial") {
            r.serialno = value;
            haveSerial = true;
        } else if (key == "mac") {
            r.mac = value;
        } else if (key == "ip") {
            r.ip = value;
            device.fixedIp = true;
        } else if (key == "ipaddr") {
            r.ipaddr = value;
        } else if (key == "netmask") {
            r.ipnetmask = value;
        } else if (key == "dhcp") {
            unsigned flag = 0;
            const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), flag);
            if (value.empty() || error != std::errc() || rest != value.data() + value.size() || flag > 255)
                throw CLI::ValidationError("--device", "dhcp must be a number from 0 to 255, got '" + value + "'");
            r.dhcpenable = static_cast<uint8_t>(flag);
        } else if (key == "extra1") {
            r.extra1 = value;
        } else if (key == "extra2") {
            r.extra2 = value;
        } else {
            throw CLI::ValidationError("--device", "unknown key '" + key + "'");
        }
    }
    if (!haveSerial)
        throw CLI::ValidationError("--device", "serial=... is required");
    return device;
}

// A report cut to the buffer would be rejected by every receiver, so such a
// device is refused instead of playing a broken one.
void requireFittingReport(const SimulatedDevice& device)
{
    auto longest = device.report;
    if (!device.fixedIp)
        longest.ip = longestInterfaceIp;
    if (!reportFits(longest))
        throw CLI::ValidationError("device '" + device.report.serialno + "'",
                                   "its report does not fit one datagram of " + std::to_string(messageBufferSize) +
                                       " bytes; shorten its strings");
}

} // namespace

ParseOutcome parseSimulatorOptions(const std::vector<std::string>& args, SimulatorOptions& options,
                                   std::string& message)
{
    CLI::App app("Plays Brenk devices on UDP port 50502. Run it inside a private network namespace only.",
                 "brenk_device_simulator");
    std::vector<std::string> deviceFields;
    long count = 0;
    std::string type = "SimDevice";
    std::string prefix = "SIM";
    std::string reply = "unicast";

    auto* device = app.add_option("--device", deviceFields,
                                  "One device: type=T,serial=S[,mac=M][,ip=A][,ipaddr=A][,netmask=N][,dhcp=0..255]"
                                  "[,extra1=X][,extra2=X]; repeat for more")
                       ->take_all()
                       ->allow_extra_args(false);
    auto* counted = app.add_option("--count", count, "N devices with generated serial numbers")
                        ->check(CLI::Range(1, 100000));
    device->excludes(counted);
    app.add_option("--type", type, "Device type of the generated devices (default SimDevice)");
    app.add_option("--serial-prefix", prefix, "Prefix of the generated serial numbers (default SIM)");
    app.add_option("--reply", reply,
                   "Answer to the sender (unicast), the network's broadcast (directed) or 255.255.255.255 (limited)")
        ->check(CLI::IsMember({"unicast", "directed", "limited"}));
    app.add_option("--delay", options.delayMs, "Wait this many milliseconds before each answer")
        ->check(CLI::Range(0, 600000));
    app.add_option("--jitter", options.jitterMs, "Plus a random 0..MS milliseconds per answer")
        ->check(CLI::Range(0, 600000));
    auto* silent = app.add_option("--silent-after", options.silentAfterS, "Stop answering S seconds after start")
                       ->check(CLI::Range(0.0, 1e7));
    app.add_option("--return-after", options.returnAfterS, "Answer again S seconds after falling silent")
        ->check(CLI::Range(0.0, 1e7))
        ->needs(silent);
    app.add_flag("--malformed", options.malformed, "Send broken reports instead of valid ones");
    auto* ignore = app.add_flag("--ignore-set-ip", options.ignoreSetIp,
                                "Keep answering scans but never apply a new configuration");
    app.add_flag("--drop-first-set-ip", options.dropFirstSetIp,
                 "Take the first set-IP request as lost on the way: neither apply nor answer it")
        ->excludes(ignore);
    app.add_option("--apply-after", options.applyAfterMs,
                   "Take a set-IP request only this many milliseconds after it came, as a device that restarts its "
                   "network does; answer scans at once with the old configuration meanwhile. The same request again "
                   "does not restart the wait; a different one replaces it")
        ->check(CLI::Range(0, 600000))
        ->excludes(ignore);
    app.add_option("--flood-to", options.floodTo, "Send junk datagrams to A:50502 as fast as possible")
        ->check(CLI::ValidIPV4);
    app.add_option("--flood-for", options.floodForS, "For S seconds (default 10)")->check(CLI::Range(0.0, 1e7));
    const std::map<std::string, JunkKind> kinds = {
        {"mixed", JunkKind::Mixed}, {"empty", JunkKind::Empty}, {"short", JunkKind::Short}, {"oversize", JunkKind::Oversize}};
    app.add_option("--flood-kind", options.floodKind,
                   "Junk of 1-300 bytes (mixed, the default), 0 bytes (empty), 1-20 bytes (short) or 257-1400 bytes "
                   "(oversize)")
        ->transform(CLI::CheckedTransformer(kinds));
    app.add_flag("--quiet", options.quiet, "Print only the start and the summary");

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
        for (const auto& fields : deviceFields)
            options.devices.push_back(parseDevice(fields, static_cast<long>(options.devices.size()) + 1));
        for (long n = 1; n <= count; ++n) {
            char serial[24];
            std::snprintf(serial, sizeof serial, "%05ld", n);
            auto generated = defaultDevice(n);
            generated.report.devicetype = type;
            generated.report.serialno = prefix + serial;
            options.devices.push_back(generated);
        }
        if (options.devices.empty() && options.floodTo.empty())
            throw CLI::ValidationError("nothing to simulate: give --device, --count or --flood-to");
        std::set<std::string> seen;
        for (const auto& d : options.devices) {
            if (!seen.insert(d.report.serialno).second)
                throw CLI::ValidationError("serial number '" + d.report.serialno + "' given twice");
            requireFittingReport(d);
        }
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return ParseOutcome::Help;
    } catch (const CLI::ParseError& error) {
        message = error.what();
        return ParseOutcome::Error;
    }
    options.reply = reply == "directed" ? ReplyTarget::Directed
                  : reply == "limited"  ? ReplyTarget::Limited
                                        : ReplyTarget::Unicast;
    return ParseOutcome::Run;
}
