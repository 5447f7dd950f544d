// set-ip against a scripted transport: what the user is told, and the exit
// code, for each way a request can end.
#include "SetIpCommand.h"
#include "SetIpRun.h"

#include "EncodedMessages.h"
#include "ExitCode.h"
#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

BrenkDiscoverReportV0 deviceWith(uint8_t dhcp, const std::string& address)
{
    BrenkDiscoverReportV0 report;
    report.devicetype = "Brenk PLC";
    report.serialno = "A1";
    report.dhcpenable = dhcp;
    report.ipaddr = address;
    report.ipnetmask = "255.255.255.0";
    report.ip = "10.77.1.2";
    return report;
}

// A network on which the one useful address cannot send, while two others report success. Those
// two must not make the command believe that the request has left.
TransportStatus sendsFailing()
{
    auto status = ScriptedTransport::workingNetwork();
    status.addresses[0].sent = false;
    status.addresses[0].sendError = "Network is unreachable";
    // Loopback and an adapter without an address (0.0.0.0, as Windows lists
    // it with the cable out) take every send, but no device hears it.
    AddressStatus loopback;
    parseDottedQuad("127.0.0.1", &loopback.network.address);
    parseDottedQuad("255.0.0.0", &loopback.network.netmask);
    loopback.sent = true;
    status.addresses.push_back(loopback);
    AddressStatus unaddressed;
    unaddressed.sent = true;
    status.addresses.push_back(unaddressed);
    return status;
}

// Counts the set-IP requests among everything handed to the transport. An attempt is recorded even
// when the status says that the send failed, which is why the rows with a failing network expect 1
// and not 0.
int setIpRequests(const ScriptedTransport::Script& script)
{
    int count = 0;
    for (const auto& datagram : script.sent) {
        BrenkDiscoverSetIpConfigV0 config;
        Instream_Ptr in(datagram.data(), static_cast<uint32_t>(datagram.size()));
        count += readSetIpConfig(in, config) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(SetIpCommand, EachEndIsToldAndGivesItsExitCode)
{
    const auto before = deviceWith(1, "192.168.0.10");
    const auto after = deviceWith(0, "10.77.1.50");
    auto bigDevice = before;
    bigDevice.devicetype = std::string(150, 't');
    const struct {
        const char* name;
        std::vector<BrenkDiscoverReportV0> reports;
        TransportStatus status;
        int exitCode;
        int requests;
        std::vector<std::string> lines;
        std::string address = "10.77.1.50";
    } cases[] = {
        {"confirmed", {before, after}, ScriptedTransport::workingNetwork(), exitSuccess, 1,
         {"found Brenk PLC  serial A1", "sent DHCP off, address 10.77.1.50, netmask 255.255.255.0",
          "confirmed: the device reports DHCP off, address 10.77.1.50, netmask 255.255.255.0, IP 10.77.1.2"}},
        {"already had it", {after, after}, ScriptedTransport::workingNetwork(), exitSuccess, 0,
         {"found Brenk PLC  serial A1",
          "the device already had this configuration: DHCP off, address 10.77.1.50, netmask 255.255.255.0; nothing "
          "was sent"}},
        {"not confirmed", {before, before}, ScriptedTransport::workingNetwork(), exitNoAnswer, 1,
         {"found Brenk PLC  serial A1", "sent DHCP off",
          "not confirmed: the device did not report the new configuration within 0.5 s"}},
        // A report that states it after a send that never left proves only
        // that the device had it.
        {"no send left", {before, after}, sendsFailing(), exitSuccess, 1,
         {"found Brenk PLC  serial A1", "could not send DHCP off, address 10.77.1.50, netmask 255.255.255.0 on any "
          "network; trying again", "the device already had this configuration"}},
        {"never sent", {before}, sendsFailing(), exitUsageOrNetwork, 1,
         {"found Brenk PLC  serial A1", "could not send",
          "not sent: the request could not leave this computer within 0.5 s"}},
        {"no device", {}, ScriptedTransport::workingNetwork(), exitNoAnswer, 0,
         {"no device with serial number A1 answered within 0.5 s; nothing was sent"}},
        // 63 bytes of frame and 186 of strings fit; with the longest address
        // as stored and as answering address, 197 would not.
        {"reports would outgrow a datagram", {bigDevice}, ScriptedTransport::workingNetwork(), exitUsageOrNetwork, 0,
         {"found ", "refused: with this configuration the device's reports would no longer fit one datagram of 256 "
                    "bytes"},
         "100.100.100.100"},
        {"a long device still fits", {bigDevice}, ScriptedTransport::workingNetwork(), exitNoAnswer, 1,
         {"found ", "sent DHCP off, address 100.100.10.1", "not confirmed"}, "100.100.10.1"},
    };
    for (const auto& c : cases) {
        auto script = std::make_shared<ScriptedTransport::Script>();
        script->status = c.status;
        // The device answers the first scan; its later reports come after
        // the first request.
        for (const auto& report : c.reports)
            (script->incoming.empty() ? script->incoming : script->released).push_back(reportDatagram(report));
        script->releasedBy = [](const ScriptedTransport::Datagram& datagram) {
            BrenkDiscoverSetIpConfigV0 config;
            Instream_Ptr in(datagram.data(), static_cast<uint32_t>(datagram.size()));
            return readSetIpConfig(in, config);
        };
        ScriptedTransport transport(script);
        SetIpOptions options;
        options.serial = "A1";
        options.address = c.address;
        options.netmask = "255.255.255.0";
        options.seconds = 0.5;
        options.waits.firstAnswers = std::chrono::milliseconds(50);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runSetIp(transport, options, out, err), c.exitCode) << c.name << "\n" << out.str();
        EXPECT_EQ(setIpRequests(*script), c.requests) << c.name;
        std::istringstream lines(out.str());
        std::string line;
        for (const auto& expected : c.lines) {
            ASSERT_TRUE(std::getline(lines, line)) << c.name << ": missing " << expected << "\n" << out.str();
            EXPECT_EQ(line.substr(0, expected.size()), expected) << c.name;
        }
        EXPECT_FALSE(std::getline(lines, line)) << c.name << ": more than expected: " << line;
    }
}

// A request sent again took longer: the summary says how long.
TEST(SetIpCommand, AConfirmationAfterAResendSaysHowLongItTook)
{
    using namespace std::chrono_literals;
    // The times are made up from a fixed start and passed in, so the test waits for nothing.
    const auto t0 = SetIpConfirmation::Clock::time_point{} + 1000s;
    const BrenkDiscoverSetIpConfigV0 request{"A1", 0, "10.77.1.50", "255.255.255.0"};
    // Both rounds are confirmed after the same 4.7 s. Only the number of sends differs, and it
    // alone decides whether the time is told.
    for (const int sends : {1, 3}) {
        SetIpRun::Row row;
        row.confirmation.emplace(request, t0 + 10s);
        // With three sends the attempts lie at 0, 1 and 2 resend intervals after the start. They
        // are entered before the report, as in a real run, since a report counts as a confirmation
        // only after a send that left.
        for (int k = 0; k < sends; ++k)
            row.confirmation->sendAttempted(true, t0 + k * SetIpConfirmation::resendInterval);
        row.confirmation->reportReceived(deviceWith(0, "10.77.1.50"), t0 + 4700ms);
        // The row keeps its own count and outcome beside the confirmation. Both are filled in by
        // hand here and must agree with the sends above.
        row.sends = sends;
        row.outcome = SetIpRun::Outcome::Confirmed;
        // 4.7 s is given in whole seconds, rounded to 5 and not cut to 4.
        EXPECT_EQ(outcomeText(row), sends == 1 ? "confirmed" : "confirmed after 5 s");
    }
}

// A static configuration that would cut the device off is refused before
// the network is touched, unless forced; free text is the device's business.
TEST(SetIpCommand, ConfigurationsThatCutTheDeviceOffNeedForce)
{
    std::vector<LocalNetwork> networks(1);
    parseDottedQuad("10.77.1.1", &networks[0].address);
    parseDottedQuad("255.255.255.0", &networks[0].netmask);
    // The program name with its colon and space takes up the first 20 characters. The forced row
    // cuts them off with substr(20) and puts "warning: " in between, so the same sentence serves
    // as an error and as a warning.
    const std::string cutOff = "brenk-discover-cli: the netmask 0.0.0.0 takes every address for the device's own "
                               "link; the device would be cut off\n";
    // Comes once, after all the reasons: the row with the loopback address and the host netmask
    // gives two reasons and this line a single time.
    const std::string refused = "brenk-discover-cli: nothing was sent; give --force to send it all the same\n";
    const std::string outside = "brenk-discover-cli: warning: 192.168.9.9 lies outside every local network of this "
                                "computer; the device may be out of reach afterwards\n";
    const struct {
        const char* name;
        bool dhcp;
        std::string address;
        std::string netmask;
        bool force;
        bool accepted;
        std::string err;
    } cases[] = {
        {"fine", false, "10.77.1.50", "255.255.255.0", false, true, ""},
        {"netmask 0.0.0.0", false, "10.77.1.50", "0.0.0.0", false, false, cutOff + refused},
        {"forced", false, "10.77.1.50", "0.0.0.0", true, true, "brenk-discover-cli: warning: " + cutOff.substr(20)},
        {"loopback and a host netmask", false, "127.0.0.1", "255.255.255.255", false, false,
         "brenk-discover-cli: 127.0.0.1 is a loopback address, which never leaves a device; the device would be cut "
         "off\nbrenk-discover-cli: the netmask 255.255.255.255 leaves the device no network; the device would be cut "
         "off\n" + refused},
        {"the subnet's broadcast", false, "10.77.1.255", "255.255.255.0", false, false,
         "brenk-discover-cli: 10.77.1.255 is the broadcast address of the network 10.77.1.0/24; the device would be "
         "cut off\n" + refused},
        {"free text goes out", false, "device-7", "any", false, true, ""},
        {"outside is a warning only", false, "192.168.9.9", "255.255.255.0", false, true, outside},
    };
    for (const auto& c : cases) {
        SetIpOptions options;
        options.serial = "A1";
        options.dhcp = c.dhcp;
        options.address = c.address;
        options.netmask = c.netmask;
        options.force = c.force;
        std::ostringstream err;
        // The check gets the networks as a plain argument and no transport, so its answer is there
        // before anything could be sent.
        EXPECT_EQ(checkSetIpRequest(options, networks, err), c.accepted) << c.name;
        // The whole text is compared, so an accepted request with an empty err must not cause even
        // a warning.
        EXPECT_EQ(err.str(), c.err) << c.name;
    }
}
