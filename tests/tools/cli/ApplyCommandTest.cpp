// apply against a scripted transport: how a plan's row finds its device when
// a spreadsheet has dropped the serial number's leading zeros.
#include "ApplyCommand.h"

#include "AddressPlan.h"
#include "EncodedMessages.h"
#include "ExitCode.h"
#include "Instream_Ptr.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

BrenkDiscoverReportV0 device(const std::string& serial, const std::string& address = "192.168.0.10")
{
    BrenkDiscoverReportV0 report;
    report.devicetype = "Brenk PLC";
    report.serialno = serial;
    report.ipaddr = address;
    report.ipnetmask = "255.255.255.0";
    report.ip = "10.77.1.2";
    return report;
}

// Decodes what the transport recorded as sent and keeps the serial number of each set-IP request,
// in sending order. A datagram that does not decode as such a request is skipped, and a request
// sent twice would show up twice, so comparing with a one-element vector also proves there was no
// resend.
std::vector<std::string> requestedSerials(const ScriptedTransport::Script& script)
{
    std::vector<std::string> serials;
    for (const auto& datagram : script.sent) {
        BrenkDiscoverSetIpConfigV0 config;
        Instream_Ptr in(datagram.data(), static_cast<uint32_t>(datagram.size()));
        if (readSetIpConfig(in, config))
            serials.push_back(config.serialno);
    }
    return serials;
}

struct Applied
{
    int exitCode = -1;
    std::string out;
    std::vector<std::string> requests;
};

// Runs the command once over a plan given as text. The reports are heard in the order given, so a
// test lists a device's old state first and the state that confirms the request after it. The
// script is shared with the transport, which is how the sent datagrams can still be read once
// runApply has returned.
Applied apply(const std::string& plan, const std::vector<BrenkDiscoverReportV0>& reports, bool dryRun = false)
{
    const auto rows = readAddressPlan(plan);
    // An EXPECT, because gtest's ASSERT macros only work in functions that return void.
    EXPECT_TRUE(rows.problems.empty());
    auto script = std::make_shared<ScriptedTransport::Script>();
    for (const auto& report : reports)
        script->incoming.push_back(reportDatagram(report));
    ScriptedTransport transport(script);
    ApplyOptions options;
    options.seconds = 0.5;
    options.dryRun = dryRun;
    std::ostringstream out;
    std::ostringstream err;
    Applied applied;
    applied.exitCode = runApply(transport, options, rows.rows, out, err);
    applied.out = out.str();
    applied.requests = requestedSerials(*script);
    return applied;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ApplyCommand, APlannedSerialWithoutItsLeadingZerosFindsTheDevice)
{
    const std::string plan = "serialno;dhcp;address;netmask\r\n815;no;10.77.1.50;255.255.255.0\r\n";
    const auto applied = apply(plan, {device("0815"), device("0815", "10.77.1.50")});
    EXPECT_EQ(applied.exitCode, exitSuccess) << applied.out;
    // The request names the device as it calls itself.
    EXPECT_EQ(applied.requests, std::vector<std::string>{"0815"});
    EXPECT_TRUE(has(applied.out, "line 2  815  planned 815 matches the device 0815 (leading zeros lost by a "
                                 "spreadsheet?); taken as that device\n"))
        << applied.out;
    EXPECT_TRUE(has(applied.out, "line 2  815  confirmed: DHCP off, address 10.77.1.50")) << applied.out;
    EXPECT_TRUE(has(applied.out, "; 0 not in the plan")) << applied.out;
}

TEST(ApplyCommand, OnlySerialNumbersThatASpreadsheetChangesMatchLoosely)
{
    // A loose match needs a planned value of digits only with no zero in front, as a spreadsheet
    // leaves it. 815A would have stayed text, and a planned 0815 has kept its zero, so neither
    // stands for a longer serial number. All zeros shrink to a single 0, which is why 0 may stand
    // for 000.
    const struct {
        const char* name;
        std::string planned;
        std::string answering;
        bool taken;
    } cases[] = {
        {"exact", "0815", "0815", true},       {"two zeros", "815", "00815", true}, {"all zeros", "0", "000", true},
        {"letters", "815A", "0815A", false},   {"zero kept", "0815", "00815", false},
        {"not a prefix", "15", "0815", false}, {"other digits", "816", "0815", false},
    };
    for (const auto& c : cases) {
        // With DHCP on, the address and netmask may stay empty. It is a dry run, so one report per
        // device is enough: nothing has to be confirmed.
        const auto applied = apply("serialno,dhcp,address,netmask\r\n" + c.planned + ",yes,,\r\n",
                                   {device(c.answering)}, true);
        // The two checks are opposites: a device is either taken for the row or listed as not in
        // the plan.
        EXPECT_EQ(has(applied.out, "would send"), c.taken) << c.name << "\n" << applied.out;
        EXPECT_EQ(has(applied.out, "not in the plan: Brenk PLC  serial " + c.answering), !c.taken)
            << c.name << "\n" << applied.out;
    }
}

// Two devices that lost their zeros the same way: the row keeps the first,
// says so, and the other is not in the plan. An exact match is taken before
// either.
TEST(ApplyCommand, ARowServesOneDeviceAndNamesTheOthers)
{
    const std::string plan = "serialno,dhcp,address,netmask\r\n815,no,10.77.1.50,255.255.255.0\r\n";
    // 00815 answers twice to show that the note about it is not repeated; the last report confirms
    // the request to 0815.
    auto applied = apply(plan, {device("0815"), device("00815"), device("00815"), device("0815", "10.77.1.50")});
    EXPECT_EQ(applied.requests, std::vector<std::string>{"0815"});
    EXPECT_TRUE(has(applied.out, "line 2  815  the device 00815 matches as well (leading zeros lost by a "
                                 "spreadsheet?); only 0815, which answered first, is configured\n"))
        << applied.out;
    EXPECT_TRUE(has(applied.out, "not in the plan: Brenk PLC  serial 00815")) << applied.out;
    // The first and the last occurrence are at the same place, so there is just one; the check
    // above has shown that there is one at all.
    EXPECT_EQ(applied.out.find("matches as well"), applied.out.rfind("matches as well")) << "told once";

    applied = apply(plan, {device("815"), device("0815"), device("815", "10.77.1.50")});
    EXPECT_EQ(applied.requests, std::vector<std::string>{"815"});
    EXPECT_FALSE(has(applied.out, "planned 815 matches")) << applied.out;
    EXPECT_TRUE(has(applied.out, "not in the plan: Brenk PLC  serial 0815")) << applied.out;
}
