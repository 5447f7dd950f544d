#include "AddressPlan.h"

#include "DeviceRecords.h"

#include <gtest/gtest.h>

namespace {

const std::string header = "serialno,dhcp,address,netmask\r\n";

std::string problemsOf(const AddressPlan& plan)
{
    std::string text;
    for (const auto& problem : plan.problems)
        text += std::to_string(problem.line) + ": " + problem.text + "\n";
    return text;
}

} // namespace

TEST(AddressPlan, GoodPlansGiveOneConfigurationPerRow)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<PlannedConfig> rows;
    } cases[] = {
        {"plain", header + "A1,no,10.77.1.50,255.255.255.0\r\nA2,yes,,\r\n",
         {{"A1", false, "10.77.1.50", "255.255.255.0", 2}, {"A2", true, "", "", 3}}},
        {"LF line ends, no final one, blank lines", "serialno,dhcp,address,netmask\n\nA1,no,10.0.0.1,255.0.0.0\n\n\nA2,yes,10.0.0.2,255.0.0.0",
         {{"A1", false, "10.0.0.1", "255.0.0.0", 3}, {"A2", true, "10.0.0.2", "255.0.0.0", 6}}},
        {"a spreadsheet's byte order mark", "\xef\xbb\xbf" + header + "A1,yes,,\r\n", {{"A1", true, "", "", 2}}},
        {"columns in any order, others left alone", "note,netmask,serialno,address,dhcp\r\n\"x, y\",255.0.0.0,A1,10.0.0.1,no\r\n",
         {{"A1", false, "10.0.0.1", "255.0.0.0", 2}}},
        // A quoted field may hold commas, quotes and line breaks; the next
        // record's line counts them.
        {"quoted fields", "note,serialno,dhcp,address,netmask\r\n\"two\r\nlines, \"\"quoted\"\"\",\"A1\",no,10.0.0.1,255.0.0.0\r\nx,A2,yes,,\r\n",
         {{"A1", false, "10.0.0.1", "255.0.0.0", 2}, {"A2", true, "", "", 4}}},
        {"a defused formula", header + "'-7,yes,,\r\n", {{"-7", true, "", "", 2}}},
        // As Excel with German settings saves "CSV (semicolon-separated)": ';'
        // and the ANSI code page, which garbles only columns a plan leaves alone.
        {"semicolons and ANSI in other columns", "devicetype;serialno;dhcp;address;netmask\r\nGer\xe4t, 2;815;no;10.0.0.1;255.0.0.0\r\n\"a;b\";A2;yes;;\r\n",
         {{"815", false, "10.0.0.1", "255.0.0.0", 2}, {"A2", true, "", "", 3}}},
        {"semicolons after a byte order mark", "\xef\xbb\xbf" "serialno;dhcp;address;netmask\r\nA,1;yes;;\r\n",
         {{"A,1", true, "", "", 2}}},
        // A spreadsheet writes a row it saves empty as separators alone.
        {"rows of separators only", header + ",,,\r\nA1,yes,,\r\n,,\r\n,,,,\r\n", {{"A1", true, "", "", 3}}},
        {"semicolon rows of separators only", "serialno;dhcp;address;netmask\r\n;;;\r\nA1;yes;;\r\n;;;\r\n",
         {{"A1", true, "", "", 3}}},
        {"two devices with DHCP may keep one stored address", header + "A1,yes,10.0.0.1,255.0.0.0\r\nA2,yes,10.0.0.1,255.0.0.0\r\n",
         {{"A1", true, "10.0.0.1", "255.0.0.0", 2}, {"A2", true, "10.0.0.1", "255.0.0.0", 3}}},
    };
    for (const auto& c : cases) {
        const auto plan = readAddressPlan(c.text);
        EXPECT_EQ(problemsOf(plan), "") << c.name;
        ASSERT_EQ(plan.rows.size(), c.rows.size()) << c.name;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto& got = plan.rows[i];
            const auto& want = c.rows[i];
            EXPECT_EQ(std::tie(got.serial, got.dhcp, got.address, got.netmask, got.line),
                      std::tie(want.serial, want.dhcp, want.address, want.netmask, want.line))
                << c.name << " row " << i;
        }
    }
}

TEST(AddressPlan, EveryProblemIsNamedWithItsLine)
{
    const std::string longSerial(214, 'S');
    const struct {
        const char* name;
        std::string text;
        std::string problems;
    } cases[] = {
        {"empty", "", "0: the plan is empty"},
        {"larger than any plan", header + std::string(maxPlanBytes, '\n'), "0: the file is larger than 4 MiB"},
        {"header only", header, "0: the plan lists no device\n"},
        {"only separators after the header", header + ",,,\r\n,,,\r\n", "0: the plan lists no device\n"},
        {"only separators", ",,,\r\n,,,\r\n", "0: the plan is empty"},
        {"a missing column", "serialno,dhcp,address\r\nA1,yes,\r\n", "1: the header lacks the column(s) netmask"},
        {"a column named twice", "serialno,dhcp,address,netmask,dhcp\r\nA1,yes,,,yes\r\n",
         "1: the column \"dhcp\" is named twice\n"},
        {"a field too few", header + "A1,no,10.0.0.1\r\n", "2: 3 fields where the header has 4\n"},
        {"duplicate serial", header + "A1,yes,,\r\nA2,yes,,\r\nA1,no,10.0.0.1,255.0.0.0\r\n",
         "4: the serial number \"A1\" is planned on line 2 already\n"},
        {"a serial planned again with DHCP", header + "A1,no,10.0.0.1,255.0.0.0\r\nA1,yes,,\r\nA1,yes,,\r\n",
         "3: the serial number \"A1\" is planned on line 2 already\n"
         "4: the serial number \"A1\" is planned on line 2 already\n"},
        {"duplicate static address", header + "A1,no,10.0.0.1,255.0.0.0\r\nA2,no,10.0.0.1,255.255.0.0\r\n",
         "3: the address 10.0.0.1 is planned for \"A1\" on line 2 already\n"},
        {"a request too long", header + longSerial + ",yes,,\r\n", "2: the request does not fit one datagram of 256"},
        {"just fits", header + std::string(213, 'S') + ",yes,,\r\n", ""},
        // A comma and a line break inside quotes stay in the field: the
        // serial number is the whole text, and the next line is counted.
        {"a quoted field with a comma and a line break", header + "\"A1,no\r\n10.0.0.1\",no,10.0.0.1\r\nA2,maybe,,\r\n",
         "2: 3 fields where the header has 4\n4: dhcp is \"maybe\"; write yes or no\n"},
        {"invalid UTF-8", header + "A1,yes,,\r\nA\xff,yes,,\r\nA3,yes,,\r\n\xc3,yes,,\r\nA5,no,10.0.0.\xb9,255.0.0.0\r\n",
         "3: the serialno is not UTF-8 text; save the plan as UTF-8\n5: the serialno is not UTF-8 text; save the "
         "plan as UTF-8\n6: the address is not UTF-8 text; save the plan as UTF-8\n"},
        {"a semicolon plan's header decides", "serialno;dhcp;address;netmask\r\nA1,yes,,\r\n",
         "2: 1 fields where the header has 4\n"},
        {"no serial number", header + ",yes,,\r\n", "2: no serial number\n"},
        {"static without address", header + "A1,no,,\r\n", "2: dhcp no needs an address and a netmask\n"},
        {"a bad address", header + "A1,no,10.0.0.256,255.0.0.0\r\nA2,yes,10.0.0.2,\r\n",
         "2: the address \"10.0.0.256\" is no IPv4 address (a.b.c.d)\n3: the netmask \"\" is no netmask"},
        {"a blank in an address", header + "A1,no,10.0.0.1 ,255.0.0.0\r\n", "2: the address \"10.0.0.1 \" is no"},
        {"a netmask with a gap", header + "A1,no,10.0.0.1,255.0.255.0\r\n", "2: the netmask \"255.0.255.0\" is no netmask"},
        {"configurations that cut a device off",
         header + "A1,no,0.0.0.0,255.255.255.0\r\nA2,no,255.255.255.255,255.255.255.0\r\n"
                  "A3,no,127.0.0.5,255.0.0.0\r\nA4,no,224.0.0.1,255.255.255.0\r\nA5,no,10.0.0.1,0.0.0.0\r\n"
                  "A6,no,10.0.0.1,255.255.255.255\r\nA7,no,10.0.0.0,255.255.255.0\r\n"
                  "A8,no,10.0.0.255,255.255.255.0\r\nA9,no,10.0.0.9,255.255.255.0\r\n",
         "2: 0.0.0.0 is no address a device can have; the device would be cut off\n"
         "3: 255.255.255.255 is the broadcast address of every network; the device would be cut off\n"
         "4: 127.0.0.5 is a loopback address, which never leaves a device; the device would be cut off\n"
         "5: 224.0.0.1 is a multicast or reserved address (224.0.0.0 and above); the device would be cut off\n"
         "6: the netmask 0.0.0.0 takes every address for the device's own link; the device would be cut off\n"
         "7: the netmask 255.255.255.255 leaves the device no network; the device would be cut off\n"
         "8: 10.0.0.0 is the address of the network 10.0.0.0/24 itself; the device would be cut off\n"
         "9: 10.0.0.255 is the broadcast address of the network 10.0.0.0/24; the device would be cut off\n"},
        // With DHCP on, the stored address stands by unused.
        {"a stored address under DHCP", header + "A1,yes,127.0.0.5,255.255.255.255\r\n", ""},
        {"a quote inside an unquoted field", header + "A1,yes,,\r\nA\"2,yes,,\r\n", "3: a quote inside a field"},
        {"text after a closing quote", header + "\"A1\"x,yes,,\r\n", "2: a quote inside a field"},
        {"a quote never closed", header + "A1,yes,,\r\n\"A2,yes,,\r\nA3,yes,,\r\n",
         "3: a quoted field is not closed by the end of the file\n"},
        {"problems in several rows", header + "A1,no,x,255.0.0.0\r\nA2,yes,,\r\nA3,no,10.0.0.1\r\n",
         "2: the address \"x\" is no IPv4 address (a.b.c.d)\n4: 3 fields where the header has 4\n"},
    };
    for (const auto& c : cases) {
        const auto problems = problemsOf(readAddressPlan(c.text));
        if (c.problems.empty())
            EXPECT_EQ(problems, "") << c.name;
        else
            EXPECT_EQ(problems.substr(0, c.problems.size()), c.problems) << c.name << "\ngot: " << problems;
    }
}

TEST(AddressPlan, ASavedScanIsAPlanForTheSameConfiguration)
{
    std::vector<DeviceRecord> devices(3);
    devices[0].report = {"Brenk PLC", "A1", "", "02:00:00:00:00:01", 1, "192.168.0.10", "255.255.255.0", "10.77.1.2", ""};
    devices[1].report = {"Relay, \"8\"\nrev B", "-B2", "", "=mac", 0, "10.0.0.5", "255.0.0.0", "10.77.2.2", ""};
    devices[2].report = {"IO", "C3", "", "", 7, "", "", "10.77.2.3", ""};
    for (const auto format : {RecordFormat::Csv, RecordFormat::SemicolonCsv}) {
        const auto plan = readAddressPlan(deviceRecordTable(devices, format));
        ASSERT_EQ(problemsOf(plan), "");
        ASSERT_EQ(plan.rows.size(), 3u);
        for (size_t i = 0; i < devices.size(); ++i) {
            const auto& report = devices[i].report;
            const auto& row = plan.rows[i];
            EXPECT_EQ(std::tie(row.serial, row.address, row.netmask), std::tie(report.serialno, report.ipaddr, report.ipnetmask));
            EXPECT_EQ(row.dhcp, report.dhcpenable != 0);
        }
        EXPECT_EQ(plan.rows[2].line, 5);  // after a record of two lines
    }
}

// A spreadsheet with German settings reads '.' as its thousands separator and
// saves 192.168.100.200 as 192168100200. Such a number is read back, and said;
// any other number stays a bad address.
TEST(AddressPlan, AddressesThatLostTheirDotsAreReadBackAndNamed)
{
    const struct {
        std::string cell;
        std::string read;  // empty: refused
    } cases[] = {
        {"192168100200", "192.168.100.200"}, {"10100200100", "10.100.200.100"}, {"1100200254", "1.100.200.254"},
        {"223255255254", "223.255.255.254"}, {"192168000200", ""},                {"192168256200", ""},
        {"256100200100", ""},                {"0100200100", ""},                  {"100200100", ""},
        {"1921681002000", ""},               {"19216810020a", ""},
    };
    for (const auto& c : cases) {
        const auto plan = readAddressPlan(header + "A1,no," + c.cell + ",255.255.255.0\r\nA2,no,10.0.0.2," +
                                          (c.read.empty() ? "255.0.0.0" : "255255255192") + "\r\n");
        if (c.read.empty()) {
            EXPECT_EQ(problemsOf(plan).substr(0, 16 + c.cell.size()), "2: the address \"" + c.cell) << c.cell;
            continue;
        }
        ASSERT_EQ(problemsOf(plan), "") << c.cell;
        EXPECT_EQ(plan.rows[0].address, c.read);
        EXPECT_EQ(plan.rows[1].netmask, "255.255.255.192");
        ASSERT_EQ(plan.notes.size(), 2u) << c.cell;
        EXPECT_EQ(plan.notes[0].line, 2);
        EXPECT_EQ(plan.notes[0].text, "read " + c.cell + " as " + c.read + " (dots lost by a spreadsheet?)");
        EXPECT_EQ(plan.notes[1].line, 3);
    }
}
