#include "SimulatorOptions.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace {

bool toInt(const std::string& text, long minimum, long maximum, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && value >= minimum && value <= maximum;
}

bool toSeconds(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && value >= 0 && value < 1e7;
}

bool isIpv4(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::string generatedMac(long index)
{
    char text[18];
    std::snprintf(text, sizeof text, "02:b5:00:%02lx:%02lx:%02lx", (index >> 16) & 0xff, (index >> 8) & 0xff,
                  index & 0xff);
    return text;
}

// "type=X,serial=Y,..." into a device; every report field can be set.
bool parseDevice(const std::string& spec, long index, SimulatedDevice& device, std::string& error)
{
    auto& r = device.report;
    r.devicetype = "SimDevice";
    r.mac = generatedMac(index);
    r.ipaddr = "192.168.0.10";
    r.ipnetmask = "255.255.255.0";
    bool haveSerial = false;
    size_t start = 0;
    while (start <= spec.size()) {
        auto end = spec.find(',', start);
        if (end == std::string::npos)
            end = spec.size();
        const auto item = spec.substr(start, end - start);
        start = end + 1;
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            error = "--device: expected key=value, got '" + item + "'";
            return false;
        }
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
            long flag = 0;
            if (!toInt(value, 0, 255, flag)) {
                error = "--device: dhcp must be a number from 0 to 255, got '" + value + "'";
                return false;
            }
            r.dhcpenable = static_cast<uint8_t>(flag);
        } else if (key == "extra1") {
            r.extra1 = value;
        } else if (key == "extra2") {
            r.extra2 = value;
        } else {
            error = "--device: unknown key '" + key + "'";
            return false;
        }
    }
    if (!haveSerial) {
        error = "--device: serial=... is required";
        return false;
    }
    return true;
}

} // namespace

const char* simulatorUsage()
{
    return "usage: brenk_device_simulator [options]\n"
           "Plays Brenk devices on UDP port 50502 (run it inside a private network namespace).\n"
           "  --device type=T,serial=S[,mac=M][,ip=A][,ipaddr=A][,netmask=N][,dhcp=0|1][,extra1=X][,extra2=X]\n"
           "                         one device; repeat for more\n"
           "  --count N              N devices with generated serial numbers\n"
           "  --type T               device type of the generated devices (default SimDevice)\n"
           "  --serial-prefix P      prefix of the generated serial numbers (default SIM)\n"
           "  --reply unicast|directed|limited\n"
           "                         answer to the sender, the network's broadcast or 255.255.255.255\n"
           "  --delay MS             wait this long before each answer\n"
           "  --jitter MS            plus a random 0..MS per answer\n"
           "  --silent-after S       stop answering S seconds after start\n"
           "  --return-after S       answer again S seconds after falling silent\n"
           "  --malformed            send broken reports instead of valid ones\n"
           "  --flood-to A           send junk datagrams to A:50502 as fast as possible\n"
           "  --flood-for S          for S seconds (default 10)\n"
           "  --flood-kind mixed|empty|short|oversize\n"
           "                         junk of 1-300 bytes (default), 0 bytes, 1-20 bytes or 257-1400 bytes\n"
           "  --quiet                print only the start and the summary\n";
}

bool parseSimulatorOptions(const std::vector<std::string>& args, SimulatorOptions& options, std::string& error)
{
    long count = -1;
    std::string type = "SimDevice";
    std::string prefix = "SIM";
    for (size_t i = 0; i < args.size(); ++i) {
        const auto& name = args[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        if (name == "--malformed") {
            options.malformed = true;
            continue;
        }
        if (name == "--quiet") {
            options.quiet = true;
            continue;
        }
        static const std::set<std::string> withValue = {
            "--device", "--count", "--type", "--serial-prefix", "--reply", "--delay", "--jitter",
            "--silent-after", "--return-after", "--flood-to", "--flood-for", "--flood-kind"};
        if (withValue.count(name) == 0) {
            error = name.rfind("--", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const auto& value = args[++i];
        long number = 0;
        if (name == "--device") {
            SimulatedDevice device;
            if (!parseDevice(value, static_cast<long>(options.devices.size()) + 1, device, error))
                return false;
            options.devices.push_back(device);
        } else if (name == "--count") {
            if (!toInt(value, 1, 100000, count)) {
                error = "--count must be a number from 1 to 100000, got '" + value + "'";
                return false;
            }
        } else if (name == "--type") {
            type = value;
        } else if (name == "--serial-prefix") {
            prefix = value;
        } else if (name == "--reply") {
            if (value == "unicast") {
                options.reply = ReplyTarget::Unicast;
            } else if (value == "directed") {
                options.reply = ReplyTarget::Directed;
            } else if (value == "limited") {
                options.reply = ReplyTarget::Limited;
            } else {
                error = "--reply must be unicast, directed or limited, got '" + value + "'";
                return false;
            }
        } else if (name == "--delay" || name == "--jitter") {
            if (!toInt(value, 0, 600000, number)) {
                error = name + " must be milliseconds from 0 to 600000, got '" + value + "'";
                return false;
            }
            (name == "--delay" ? options.delayMs : options.jitterMs) = static_cast<int>(number);
        } else if (name == "--silent-after" || name == "--return-after" || name == "--flood-for") {
            double seconds = 0;
            if (!toSeconds(value, seconds)) {
                error = name + " must be a number of seconds, got '" + value + "'";
                return false;
            }
            (name == "--silent-after" ? options.silentAfterS
                                      : name == "--return-after" ? options.returnAfterS : options.floodForS) = seconds;
        } else if (name == "--flood-kind") {
            static const std::map<std::string, JunkKind> kinds = {
                {"mixed", JunkKind::Mixed}, {"empty", JunkKind::Empty}, {"short", JunkKind::Short}, {"oversize", JunkKind::Oversize}};
            const auto kind = kinds.find(value);
            if (kind == kinds.end()) {
                error = "--flood-kind must be mixed, empty, short or oversize, got '" + value + "'";
                return false;
            }
            options.floodKind = kind->second;
        } else {
            if (!isIpv4(value)) {
                error = "--flood-to must be an IPv4 address, got '" + value + "'";
                return false;
            }
            options.floodTo = value;
        }
    }
    if (count > 0 && !options.devices.empty()) {
        error = "use either --device or --count, not both";
        return false;
    }
    for (long n = 1; n <= count; ++n) {
        SimulatedDevice device;
        char serial[24];
        std::snprintf(serial, sizeof serial, "%05ld", n);
        parseDevice(std::string("serial=") + serial, n, device, error);
        device.report.devicetype = type;
        device.report.serialno = prefix + serial;
        options.devices.push_back(device);
    }
    if (options.devices.empty() && options.floodTo.empty()) {
        error = "nothing to simulate: give --device, --count or --flood-to";
        return false;
    }
    if (options.returnAfterS >= 0 && options.silentAfterS < 0) {
        error = "--return-after needs --silent-after";
        return false;
    }
    std::map<std::string, int> seen;
    for (const auto& device : options.devices) {
        if (++seen[device.report.serialno] > 1) {
            error = "serial number '" + device.report.serialno + "' given twice";
            return false;
        }
    }
    return true;
}
