// scan against a scripted transport: one line per device, with what the
// device reported last, in every form.
#include "ScanCommand.h"

#include "EncodedMessages.h"
#include "ExitCode.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

BrenkDiscoverReportV0 device(const std::string& serial, const std::string& ip, const std::string& address)
{
    BrenkDiscoverReportV0 report;
    report.devicetype = "Brenk PLC";
    report.serialno = serial;
    report.mac = "02:b5:00:00:00:01";
    report.dhcpenable = 0;
    report.ipaddr = address;
    report.ipnetmask = "255.255.255.0";
    report.ip = ip;
    return report;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

// A device that took a new address while the scan ran, as after a set-IP:
// its one line gives the address it answers at now.
TEST(ScanCommand, EachDeviceOnceWithItsLatestReport)
{
    const struct {
        const char* name;
        bool json;
        bool csv;
        std::vector<std::string> want;
    } cases[] = {
        {"text", false, false,
         {"Brenk PLC  serial A1  MAC 02:b5:00:00:00:01  IP 10.77.1.50  DHCP off  address 10.77.1.50  netmask "
          "255.255.255.0",
          "Brenk PLC  serial B2  MAC 02:b5:00:00:00:01  IP 10.77.1.3  DHCP off  address 192.168.0.10  netmask "
          "255.255.255.0"}},
        {"json", true, false,
         {R"({"devicetype":"Brenk PLC","serialno":"A1","mac":"02:b5:00:00:00:01","ip":"10.77.1.50","dhcpenable":false,)"
          R"("ipaddr":"10.77.1.50","ipnetmask":"255.255.255.0","through":""})",
          R"({"devicetype":"Brenk PLC","serialno":"B2","mac":"02:b5:00:00:00:01","ip":"10.77.1.3","dhcpenable":false,)"
          R"("ipaddr":"192.168.0.10","ipnetmask":"255.255.255.0","through":""})"}},
        {"csv", false, true,
         {"\xef\xbb\xbf" "devicetype,serialno,mac,ip,dhcp,address,netmask,answering,lastanswer,through",
          "Brenk PLC,A1,02:b5:00:00:00:01,10.77.1.50,no,10.77.1.50,255.255.255.0,yes,",
          "Brenk PLC,B2,02:b5:00:00:00:01,10.77.1.3,no,192.168.0.10,255.255.255.0,yes,"}},
    };
    for (const auto& c : cases) {
        auto script = std::make_shared<ScriptedTransport::Script>();
        for (const auto& report : {device("A1", "10.77.1.2", "192.168.0.10"), device("B2", "10.77.1.3", "192.168.0.10"),
                                   device("A1", "10.77.1.50", "10.77.1.50")})
            script->incoming.push_back(reportDatagram(report));
        ScriptedTransport transport(script);
        ScanOptions options;
        options.seconds = 0.2;
        options.json = c.json;
        options.csv = c.csv;
        options.separator = ",";
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(runScan(transport, options, out, err), exitSuccess) << c.name;
        const auto lines = linesOf(out.str());
        ASSERT_EQ(lines.size(), c.want.size()) << c.name << "\n" << out.str();
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, c.want[i].size()), c.want[i]) << c.name;
        EXPECT_EQ(err.str(), "2 devices answered within 0.2 s\n") << c.name;
    }
}

// A receive cut short by junk with more waiting is read on at once, as the
// window does, not after a pause: behind 200 such, the device is still heard
// well within the scan.
TEST(ScanCommand, JunkThatCutAReceiveShortCostsNoPause)
{
    auto script = std::make_shared<ScriptedTransport::Script>();
    for (int k = 0; k < 200; ++k)
        script->incoming.push_back(std::nullopt);
    script->incoming.push_back(reportDatagram(device("A1", "10.77.1.2", "192.168.0.10")));
    ScriptedTransport transport(script);
    ScanOptions options;
    options.seconds = 1;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runScan(transport, options, out, err), exitSuccess);
    EXPECT_EQ(linesOf(out.str()).size(), 1u) << err.str();
}
