// apply against a scripted transport: how a plan's row finds its device when
// a spreadsheet has dropped the serial number's leading zeros, and addresses
// that other devices have.
#include "ApplyCommand.h"

#include "AddressPlan.h"
#include "EncodedMessages.h"
#include "ExitCode.h"
#include "Instream_Ptr.h"
#include "ScriptedTransport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    std::string err;
    std::vector<std::string> requests;
};

Applied apply(const std::string& plan, const std::vector<BrenkDiscoverReportV0>& reports, bool dryRun = false,
              bool force = false, std::chrono::milliseconds firstAnswers = std::chrono::milliseconds(50))
{
    const auto rows = readAddressPlan(plan);
    EXPECT_TRUE(rows.problems.empty());
    auto script = std::make_shared<ScriptedTransport::Script>();
    for (const auto& report : reports)
        script->incoming.push_back(reportDatagram(report));
    ScriptedTransport transport(script);
    ApplyOptions options;
    options.seconds = 0.5;
    options.dryRun = dryRun;
    options.force = force;
    options.waits.firstAnswers = firstAnswers;
    options.waits.looseMatch = std::chrono::milliseconds(100);
    std::ostringstream out;
    std::ostringstream err;
    Applied applied;
    applied.exitCode = runApply(transport, options, rows.rows, out, err);
    applied.out = out.str();
    applied.err = err.str();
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
    const auto applied = apply(plan, {device("0815"), device("0815")});
    // The request names the device as it calls itself.
    EXPECT_EQ(applied.requests, std::vector<std::string>{"0815"});
    EXPECT_TRUE(has(applied.out, "line 2  815  planned 815 matches the device 0815 (leading zeros lost by a "
                                 "spreadsheet?); taken as that device\n"))
        << applied.out;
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

// The device the plan names wins, whichever answers first; one that lost its
// zeros is taken only when no such device answers.
TEST(ApplyCommand, AnExactSerialNumberWinsOverOneWithLeadingZeros)
{
    const std::string plan = "serialno,dhcp,address,netmask\r\n815,no,10.77.1.50,255.255.255.0\r\n";
    for (const auto& order : {std::vector<std::string>{"0815", "815"}, std::vector<std::string>{"815", "0815"}}) {
        const auto applied = apply(plan, {device(order[0]), device(order[1]), device("815")});
        EXPECT_EQ(applied.requests, std::vector<std::string>{"815"}) << applied.out;
        EXPECT_FALSE(has(applied.out, "planned 815 matches")) << applied.out;
        EXPECT_TRUE(has(applied.out, "not in the plan: Brenk PLC  serial 0815")) << applied.out;
    }
}

// Two devices that lost their zeros the same way: either could be the one
// meant, so the row takes neither and says so.
TEST(ApplyCommand, TwoDevicesWithLeadingZerosLeaveTheRowAlone)
{
    const std::string plan = "serialno,dhcp,address,netmask\r\n815,no,10.77.1.50,255.255.255.0\r\n";
    const auto applied = apply(plan, {device("0815"), device("00815"), device("0815")});
    EXPECT_EQ(applied.exitCode, exitUsageOrNetwork) << applied.out;
    EXPECT_EQ(applied.requests, std::vector<std::string>{}) << applied.out;
    EXPECT_TRUE(has(applied.out, "line 2  815  ambiguous: the devices 0815 and 00815 both match without their "
                                 "leading zeros; neither was sent anything. Write the serial number as the device "
                                 "reports it\n"))
        << applied.out;
    EXPECT_TRUE(has(applied.out, "not in the plan: Brenk PLC  serial 0815")) << applied.out;
    EXPECT_TRUE(has(applied.out, "not in the plan: Brenk PLC  serial 00815")) << applied.out;
}

// An empty file is a plan like any other, not an unreadable one; a plan is
// read whole up to the limit, and a file beyond it refused.
TEST(ApplyCommand, PlanFilesAreReadWholeUpToTheLimit)
{
    // A note in a column of its own, which the plan leaves alone, as padding.
    const auto padded = [](std::size_t size) {
        const std::string start = "serialno,dhcp,address,netmask,note\r\nA1,yes,,,";
        return start + std::string(size - start.size() - 2, 'x') + "\r\n";
    };
    const struct {
        const char* name;
        std::string bytes;
        bool loaded;
        const char* said;
    } cases[] = {
        {"empty", "", false, ": the plan is empty"},
        {"at the limit", padded(maxPlanBytes), true, ""},
        {"one byte beyond", padded(maxPlanBytes + 1), false, ": the file is larger than 4 MiB"},
    };
    const auto path = std::filesystem::temp_directory_path() / "brenk-plan-size.csv";
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.bytes;
        ApplyOptions options;
        options.plan = path.string();
        std::vector<PlannedConfig> rows;
        std::ostringstream err;
        EXPECT_EQ(loadAddressPlan(options, {}, rows, err), c.loaded) << c.name << ": " << err.str();
        EXPECT_TRUE(has(err.str(), c.said)) << c.name << ": " << err.str();
        EXPECT_FALSE(has(err.str(), "cannot read")) << c.name << ": " << err.str();
    }
    std::filesystem::remove(path);
}

// B2 answers at the address planned for A1: named, and nothing sent, unless
// forced or the plan moves B2 away.
TEST(ApplyCommand, AnAddressAnotherDeviceHasRefusesThePlanUnlessForcedOrMoved)
{
    const auto a1 = device("A1", "192.168.0.10");
    auto b2 = device("B2", "10.77.1.50");
    b2.ip = "10.77.1.50";
    const std::string header = "serialno,dhcp,address,netmask\r\n";
    const std::string a1Row = "A1,no,10.77.1.50,255.255.255.0\r\n";
    const std::string taken = "line 2  A1  10.77.1.50 is taken: the device B2 (Brenk PLC) answers at it\n";

    auto applied = apply(header + "A2,yes,,\r\n" + a1Row, {a1, b2});
    EXPECT_EQ(applied.exitCode, exitUsageOrNetwork) << applied.out;
    EXPECT_EQ(applied.requests, std::vector<std::string>{});
    EXPECT_TRUE(has(applied.out, "line 3  A1  10.77.1.50 is taken: the device B2 (Brenk PLC) answers at it\n"))
        << applied.out;
    EXPECT_TRUE(has(applied.err, "nothing was sent. Give --force")) << applied.err;
    EXPECT_FALSE(has(applied.out, "not found")) << "no summary: " << applied.out;

    applied = apply(header + a1Row, {a1, b2}, true);
    EXPECT_EQ(applied.exitCode, exitUsageOrNetwork) << "a dry run is refused alike: " << applied.out;
    EXPECT_TRUE(has(applied.out, taken)) << applied.out;

    applied = apply(header + a1Row, {a1, b2}, false, true);
    EXPECT_EQ(applied.requests, std::vector<std::string>{"A1"});
    EXPECT_TRUE(has(applied.out, "line 2  A1  warning: 10.77.1.50 is taken")) << applied.out;

    // Found once sending has begun, a conflict refuses only its row.
    applied = apply(header + "A2,no,10.77.1.51,255.255.255.0\r\n" + a1Row, {device("A2"), b2, a1}, false, false, {});
    EXPECT_EQ(applied.exitCode, exitUsageOrNetwork) << applied.out;
    EXPECT_EQ(applied.requests, std::vector<std::string>{"A2"});
    EXPECT_TRUE(has(applied.out, "line 3  A1  refused: 10.77.1.50 is taken: the device B2 (Brenk PLC) answers at it; "
                                 "nothing sent\n"))
        << applied.out;

    // A device that has its planned address already is sent nothing, so
    // another that shares it is no news of this plan's; also when it
    // answers after sending may have begun.
    const auto b3 = device("B3", "10.77.1.50");
    applied = apply(header + "B3,no,10.77.1.50,255.255.255.0\r\n", {b2, b3}, false, false, {});
    EXPECT_EQ(applied.exitCode, exitSuccess) << applied.out;
    EXPECT_FALSE(has(applied.out, "taken")) << applied.out;

    // A swap, and a move to DHCP.
    for (const auto& b2Row : {"B2,no,192.168.0.10,255.255.255.0\r\n", "B2,yes,,\r\n"}) {
        applied = apply(header + a1Row + b2Row, {a1, b2});
        EXPECT_EQ(applied.requests, (std::vector<std::string>{"A1", "B2"})) << b2Row << applied.out;
        EXPECT_FALSE(has(applied.out, "taken")) << applied.out;
    }
}
