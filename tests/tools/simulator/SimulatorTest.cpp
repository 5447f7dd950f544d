#include "SimulatedDevices.h"
#include "SimulatorOptions.h"

#include "EncodedMessages.h"
#include "Instream_Ptr.h"

#include <gtest/gtest.h>

namespace {

// Any outcome other than Run gives false. The test for bad options calls parseSimulatorOptions
// itself, because it has to tell Error from the rest.
bool parse(std::vector<std::string> args, SimulatorOptions& options, std::string& error)
{
    return parseSimulatorOptions(args, options, error) == ParseOutcome::Run;
}

// ok is overwritten on each call, so a test has to look at it before it decodes the next reply.
BrenkDiscoverReportV0 decode(const Datagram& bytes, bool& ok)
{
    BrenkDiscoverReportV0 report;
    Instream_Ptr in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    ok = readReport(in, report);
    return report;
}

// The report of the device at `index`, as a scan at `now` gets it, after
// the device took what was due by then.
BrenkDiscoverReportV0 reportAt(SimulatedDevices& devices, size_t index, SimulatedDevices::Clock::time_point now)
{
    devices.applyDue(now);
    const auto request = scanDatagram();
    const auto outcome = devices.handle(request.data(), request.size(), "10.77.2.2", now);
    bool ok = false;
    const auto report = decode(outcome.replies.at(index), ok);
    EXPECT_TRUE(ok);
    return report;
}

std::vector<SimulatedDevice> twoDevices()
{
    SimulatorOptions options;
    std::string error;
    EXPECT_TRUE(parse({"--device", "type=Brenk PLC,serial=A1,mac=02:00:00:00:00:01,dhcp=1",
                       "--device", "type=Relay,serial=B2,ip=10.9.9.9,ipaddr=10.0.0.5,netmask=255.0.0.0"},
                      options, error))
        << error;
    return options.devices;
}

} // namespace

TEST(SimulatorOptions, BadOptionsAreRejectedWithAMessage)
{
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "nothing to simulate"},
        {{"--count"}, "--count: 1 required"},
        {{"--count", "0"}, "--count: Value 0 not in range"},
        {{"--count", "12x"}, "--count: Value 12x"},
        {{"--count", "2", "--device", "serial=X"}, "--device excludes --count"},
        {{"--device", "type=PLC"}, "serial=... is required"},
        {{"--device", "serial=1,colour=blue"}, "unknown key 'colour'"},
        {{"--device", "serial=1,dhcp"}, "expected key=value"},
        {{"--device", "serial=1,dhcp=256"}, "dhcp must be"},
        {{"--device", "serial=1", "--device", "serial=1"}, "given twice"},
        {{"--count", "1", "--reply", "multicast"}, "--reply: multicast not in"},
        {{"--count", "1", "--delay", "-5"}, "--delay: Value -5"},
        {{"--count", "1", "--jitter", "fast"}, "--jitter: Value fast"},
        {{"--count", "1", "--silent-after", "soon"}, "--silent-after: Value soon"},
        {{"--count", "1", "--return-after", "3"}, "--return-after requires --silent-after"},
        {{"--flood-to", "10.77.1"}, "--flood-to: Invalid IPV4"},
        {{"--flood-to", "10.77.1.1", "--flood-kind", "huge"}, "--flood-kind: Check huge value in {"},
        {{"--count", "1", "--verbose"}, "not expected: --verbose"},
        {{"stray"}, "not expected: stray"},
        {{"--count", "1", "--ignore-set-ip", "--drop-first-set-ip"}, "--ignore-set-ip excludes --drop-first-set-ip"},
        {{"--count", "1", "--apply-after", "-1"}, "--apply-after: Value -1"},
        {{"--count", "1", "--apply-after", "12000", "--ignore-set-ip"}, "excludes --apply-after"},
        // 63 bytes of frame and 17 of MAC and netmasks leave less than 180 for the rest.
        {{"--device", "serial=big,type=" + std::string(180, 't')}, "device 'big': its report does not fit"},
        // Without an own ip the device reports its interface's, up to 15 bytes.
        {{"--device", "serial=S,mac=,ipaddr=,netmask=,type=" + std::string(193 - 1 - 15 + 1, 't')},
         "device 'S': its report does not fit"},
        {{"--count", "1", "--type", std::string(170, 't')}, "device 'SIM00001': its report does not fit"},
    };
    for (const auto& c : cases) {
        SimulatorOptions options;
        std::string error;
        EXPECT_EQ(parseSimulatorOptions(c.args, options, error), ParseOutcome::Error) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(SimulatorOptions, GoodOptionsAreTakenOver)
{
    SimulatorOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--count", "1000", "--type", "IO-Link", "--serial-prefix", "R7-", "--reply", "directed",
                       "--delay", "30", "--jitter", "200", "--silent-after", "4.5", "--return-after", "6",
                       "--malformed", "--quiet", "--drop-first-set-ip", "--apply-after", "12000"},
                      options, error))
        << error;
    ASSERT_EQ(options.devices.size(), 1000u);
    EXPECT_EQ(options.devices.front().report.serialno, "R7-00001");
    EXPECT_EQ(options.devices.back().report.serialno, "R7-01000");
    EXPECT_EQ(options.devices.back().report.devicetype, "IO-Link");
    EXPECT_NE(options.devices.front().report.mac, options.devices.back().report.mac);
    EXPECT_EQ(options.reply, ReplyTarget::Directed);
    EXPECT_EQ(options.delayMs, 30);
    EXPECT_EQ(options.jitterMs, 200);
    EXPECT_DOUBLE_EQ(options.silentAfterS, 4.5);
    EXPECT_DOUBLE_EQ(options.returnAfterS, 6);
    EXPECT_TRUE(options.malformed);
    EXPECT_TRUE(options.quiet);
    EXPECT_TRUE(options.dropFirstSetIp);
    EXPECT_EQ(options.applyAfterMs, 12000);

    SimulatorOptions largest;
    EXPECT_TRUE(parse({"--device", "serial=S,mac=,ipaddr=,netmask=,type=" + std::string(193 - 1 - 15, 't')},
                      largest, error))
        << error;

    const auto devices = twoDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].report.devicetype, "Brenk PLC");
    EXPECT_EQ(devices[0].report.dhcpenable, 1);
    EXPECT_FALSE(devices[0].fixedIp);
    EXPECT_TRUE(devices[1].fixedIp);
    EXPECT_EQ(devices[1].report.ipnetmask, "255.0.0.0");

    SimulatorOptions flood;
    ASSERT_TRUE(parse({"--flood-to", "10.77.1.1", "--flood-for", "3", "--flood-kind", "oversize"}, flood, error)) << error;
    EXPECT_EQ(flood.floodTo, "10.77.1.1");
    EXPECT_EQ(flood.floodKind, JunkKind::Oversize);
}

TEST(SimulatedDevices, ScanIsAnsweredWithOneValidReportPerDevice)
{
    // The flag turns malformed reports on. Two more may follow it, for ignoring set-IP requests
    // and for dropping the first one; both are off when left out.
    SimulatedDevices devices(twoDevices(), false);
    const auto request = scanDatagram();
    const auto outcome = devices.handle(request.data(), request.size(), "10.77.1.2");
    EXPECT_EQ(outcome.kind, SimulatedDevices::Kind::Scan);
    ASSERT_EQ(outcome.replies.size(), 2u);
    bool ok = false;
    const auto first = decode(outcome.replies[0], ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(first.serialno, "A1");
    EXPECT_EQ(first.ip, "10.77.1.2");  // the receiving interface's address
    EXPECT_EQ(first.mac, "02:00:00:00:00:01");
    const auto second = decode(outcome.replies[1], ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(second.ip, "10.9.9.9");  // its own, given on the command line
    EXPECT_EQ(outcome.serials, (std::vector<std::string>{"A1", "B2"}));
}

TEST(SimulatedDevices, SetIpConfigChangesOnlyTheNamedDevice)
{
    SimulatedDevices devices(twoDevices(), false);
    const struct {
        BrenkDiscoverSetIpConfigV0 config;
        std::string applied;
    } cases[] = {
        {{"B2", 1, "172.16.0.9", "255.255.0.0"}, "B2"},
        {{"b2", 0, "1.2.3.4", "255.0.0.0"}, ""},   // serial numbers are case-sensitive
        {{"B2 ", 0, "1.2.3.4", "255.0.0.0"}, ""},  // and not trimmed
        {{"Z9", 0, "1.2.3.4", "255.0.0.0"}, ""},
    };
    for (const auto& c : cases) {
        const auto request = setIpConfigDatagram(c.config);
        const auto outcome = devices.handle(request.data(), request.size(), "10.77.2.2");
        // A well-formed request is recognised as such even when no device has that serial number;
        // only applied tells whether one took it.
        EXPECT_EQ(outcome.kind, SimulatedDevices::Kind::SetIpConfig);
        EXPECT_EQ(outcome.applied, c.applied);
        // A set-IP request gets no answer of its own. Whoever sent it learns of the change from
        // the next scan.
        EXPECT_TRUE(outcome.replies.empty());
    }
    const auto request = scanDatagram();
    const auto outcome = devices.handle(request.data(), request.size(), "10.77.2.2");
    bool ok = false;
    const auto untouched = decode(outcome.replies[0], ok);
    EXPECT_EQ(untouched.ipaddr, "192.168.0.10");
    EXPECT_EQ(untouched.dhcpenable, 1);
    const auto changed = decode(outcome.replies[1], ok);
    EXPECT_EQ(changed.dhcpenable, 1);
    EXPECT_EQ(changed.ipaddr, "172.16.0.9");
    EXPECT_EQ(changed.ipnetmask, "255.255.0.0");
    // The address it answers from was fixed when the device was created, so a new stored address
    // does not move it.
    EXPECT_EQ(changed.ip, "10.9.9.9");
}

TEST(SimulatedDevices, DeviceThatIgnoresSetIpConfigKeepsItsConfiguration)
{
    SimulatedDevices devices(twoDevices(), false, true);
    const auto request = setIpConfigDatagram({"B2", 1, "172.16.0.9", "255.255.0.0"});
    const auto outcome = devices.handle(request.data(), request.size(), "10.77.2.2");
    EXPECT_EQ(outcome.kind, SimulatedDevices::Kind::SetIpConfig);
    // The request is still recognised, but no device is named as changed, and the scan below finds
    // the old values.
    EXPECT_EQ(outcome.applied, "");
    const auto request2 = scanDatagram();
    bool ok = false;
    const auto report = decode(devices.handle(request2.data(), request2.size(), "10.77.2.2").replies[1], ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(report.ipaddr, "10.0.0.5");
    EXPECT_EQ(report.dhcpenable, 0);
}

TEST(SimulatedDevices, ADroppedFirstSetIpConfigIsAsIfLost)
{
    SimulatedDevices devices(twoDevices(), false, false, true);
    // No device here is called C3, so this request must not use up the one drop; the next one, to
    // B2, still has to be lost.
    const auto other = setIpConfigDatagram({"C3", 1, "172.16.0.9", "255.255.0.0"});
    const auto notOurs = devices.handle(other.data(), other.size(), "10.77.2.2");
    EXPECT_FALSE(notOurs.ours || notOurs.dropped);
    const auto request = setIpConfigDatagram({"B2", 1, "172.16.0.9", "255.255.0.0"});
    const auto first = devices.handle(request.data(), request.size(), "10.77.2.2");
    // A dropped request is still reported as meant for one of these devices: requested names it,
    // while applied stays empty because nothing was changed.
    EXPECT_TRUE(first.ours);
    EXPECT_EQ(first.kind, SimulatedDevices::Kind::SetIpConfig);
    EXPECT_TRUE(first.dropped);
    EXPECT_EQ(first.requested, "B2");
    EXPECT_EQ(first.applied, "");
    // The same bytes again, as from a sender that repeats an unconfirmed request. The drop happens
    // only once, so this time B2 takes it.
    const auto again = devices.handle(request.data(), request.size(), "10.77.2.2");
    EXPECT_FALSE(again.dropped);
    EXPECT_EQ(again.applied, "B2");
}

TEST(SimulatedDevices, OtherDatagramsAreNotAnswered)
{
    SimulatedDevices devices(twoDevices(), false);
    // One byte short is enough to make a message foreign, for a scan as well as for a set-IP
    // request.
    auto truncatedScan = scanDatagram();
    truncatedScan.pop_back();
    auto truncatedSetIp = setIpConfigDatagram({"A1", 0, "10.0.0.1", "255.0.0.0"});
    truncatedSetIp.pop_back();
    // A valid report, though with default values. It is recognised but not answered, so simulated
    // devices that hear each other's reports do not set off more traffic.
    const auto report = reportDatagram(BrenkDiscoverReportV0{});
    const struct {
        Datagram bytes;
        SimulatedDevices::Kind kind;
    } cases[] = {
        {{}, SimulatedDevices::Kind::Foreign},
        {truncatedScan, SimulatedDevices::Kind::Foreign},
        {truncatedSetIp, SimulatedDevices::Kind::Foreign},
        {Datagram(300, 0xff), SimulatedDevices::Kind::Foreign},
        {report, SimulatedDevices::Kind::Report},
    };
    for (const auto& c : cases) {
        const auto outcome = devices.handle(c.bytes.data(), c.bytes.size(), "10.77.1.2");
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_TRUE(outcome.replies.empty());
        EXPECT_TRUE(outcome.applied.empty());
    }
    bool ok = false;
    const auto request = scanDatagram();
    decode(devices.handle(request.data(), request.size(), "10.77.1.2").replies[0], ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(decode(devices.handle(request.data(), request.size(), "10.77.1.2").replies[0], ok).ipaddr,
              "192.168.0.10");
}

TEST(SimulatedDevices, MalformedReportsAreAllRejectedByTheDecoder)
{
    SimulatorOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--count", "5", "--malformed"}, options, error));
    // The true is what makes the replies malformed here; the option parsed above only fills in its
    // own field and does not reach the object.
    SimulatedDevices devices(options.devices, true);
    const auto request = scanDatagram();
    // Four scans of five devices give 20 replies, and each one has to be rejected.
    for (int round = 0; round < 4; ++round) {
        const auto outcome = devices.handle(request.data(), request.size(), "10.77.1.2");
        ASSERT_EQ(outcome.replies.size(), 5u);
        for (const auto& reply : outcome.replies) {
            // Starts as true, so the check below can pass only if the decoder itself said no.
            bool ok = true;
            decode(reply, ok);
            EXPECT_FALSE(ok);
            // The beginning is intact, so a reply is not rejected merely for a wrong start. Taking
            // five bytes also relies on each reply being at least that long.
            EXPECT_EQ(std::string(reply.begin(), reply.begin() + 5), "Brenk");
        }
    }
}

TEST(SimulatedDevices, ALateDeviceTakesTheRequestOnlyAfterItsWaitHowOftenItComes)
{
    using namespace std::chrono_literals;
    SimulatedDevices devices(twoDevices(), false, false, false, 12s);
    const auto start = SimulatedDevices::Clock::time_point{} + 1h;
    const auto request = setIpConfigDatagram({"B2", 1, "172.16.0.9", "255.255.0.0"});
    // Sent again every 2 s, as the program does until it sees the change.
    for (auto at : {0s, 2s, 4s, 10s}) {
        const auto outcome = devices.handle(request.data(), request.size(), "10.77.2.2", start + at);
        EXPECT_EQ(outcome.kind, SimulatedDevices::Kind::SetIpConfig);
        EXPECT_TRUE(outcome.ours);
        EXPECT_EQ(outcome.applied, "");
        EXPECT_EQ(outcome.pending, "B2");
        EXPECT_EQ(outcome.takesAt, start + 12s) << "sent again after " << at.count() << " s";
        EXPECT_EQ(devices.nextApply(), start + 12s);
    }
    // Scans are answered at once meanwhile, with the old configuration.
    const auto before = reportAt(devices, 1, start + 12s - 1ms);
    EXPECT_EQ(before.ipaddr, "10.0.0.5");
    EXPECT_EQ(before.ipnetmask, "255.0.0.0");
    EXPECT_EQ(before.dhcpenable, 0);
    EXPECT_EQ(devices.applyDue(start + 12s), std::vector<std::string>{"B2"});
    EXPECT_EQ(devices.nextApply(), SimulatedDevices::Clock::time_point::max());
    EXPECT_TRUE(devices.applyDue(start + 20s).empty());
    const auto after = reportAt(devices, 1, start + 12s);
    EXPECT_EQ(after.ipaddr, "172.16.0.9");
    EXPECT_EQ(after.ipnetmask, "255.255.0.0");
    EXPECT_EQ(after.dhcpenable, 1);
    EXPECT_EQ(reportAt(devices, 0, start + 12s).ipaddr, "192.168.0.10");
    // Sent again before the program saw the change: nothing more to take.
    const auto again = devices.handle(request.data(), request.size(), "10.77.2.2", start + 12s);
    EXPECT_TRUE(again.hasIt);
    EXPECT_EQ(again.pending, "");
    EXPECT_EQ(devices.nextApply(), SimulatedDevices::Clock::time_point::max());
}

TEST(SimulatedDevices, ALateDeviceTakesTheLastOfDifferentRequests)
{
    using namespace std::chrono_literals;
    SimulatedDevices devices(twoDevices(), false, false, false, 12s);
    const auto start = SimulatedDevices::Clock::time_point{} + 1h;
    const auto first = setIpConfigDatagram({"B2", 0, "10.0.0.7", "255.0.0.0"});
    const auto second = setIpConfigDatagram({"B2", 0, "10.0.0.8", "255.0.0.0"});
    devices.handle(first.data(), first.size(), "10.77.2.2", start);
    const auto replaced = devices.handle(second.data(), second.size(), "10.77.2.2", start + 5s);
    EXPECT_EQ(replaced.takesAt, start + 17s);
    EXPECT_EQ(reportAt(devices, 1, start + 16s).ipaddr, "10.0.0.5");
    EXPECT_EQ(reportAt(devices, 1, start + 17s).ipaddr, "10.0.0.8");
}
