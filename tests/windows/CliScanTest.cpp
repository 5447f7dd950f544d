// brenk-discover-cli.exe under Wine, against a device played by this test
// in the namespace that wine-netns made.
#include "WinsockTestSupport.h"
// After Winsock's header, which must come before windows.h.
#include "ChildProcess.h"

#include "EncodedMessages.h"
#include "Instream_Ptr.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

bool isScan(const std::string& bytes)
{
    Instream_Ptr in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return readScanRequest(in);
}

bool isSetIpConfig(const std::string& bytes, BrenkDiscoverSetIpConfigV0& config)
{
    Instream_Ptr in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return readSetIpConfig(in, config);
}

std::string asString(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The program's path as the build wrote it, in Wine's view of this machine.
std::string windowsPath(std::string path)
{
    for (auto& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path[0] == '\\' ? "Z:" + path : path;
}

} // namespace

namespace {

// What `brenk-discover-cli <args>` writes while the device answers every scan
// that reaches it on the network where this computer has `network`. A device
// on a cable hears the scan sent on its network only: neither the other
// network's nor the copy from this computer's loopback address, which the
// peer here, on this computer itself, hears as well.
std::string scanOutput(const BrenkDiscoverReportV0& device, const std::string& args, DWORD& exitCode,
                       const std::string& network = "10.77.1.1")
{
    const auto bytes = reportDatagram(device);
    const std::string answer(bytes.begin(), bytes.end());

    Peer peer("0.0.0.0", discoveryPort);
    if (!peer.isBound())
        return "cannot bind the device's port";
    std::atomic<bool> done{false};
    std::thread play([&] {
        while (!done) {
            for (const auto& datagram : peer.receiveAll(100)) {
                if (isScan(datagram.bytes) && datagram.sender == network)
                    peer.sendTo(datagram.sender.c_str(), discoveryPort, answer);
            }
        }
    });
    const auto output = runProgram("\"" + windowsPath(BRENK_CLI) + "\" " + args, exitCode);
    done = true;
    play.join();
    return output;
}

} // namespace

TEST(CliUnderWine, ScanListsTheDeviceOnceAsJson)
{
    REQUIRE_TEST_NETWORKS();
    BrenkDiscoverReportV0 device;
    device.devicetype = "Brenk PLC \"<7>\"";
    device.serialno = "WINE-1";
    device.mac = "02:00:00:00:00:07";
    device.dhcpenable = 1;
    device.ipaddr = "192.168.0.7";
    device.ipnetmask = "255.255.255.0";
    device.ip = "10.77.1.1";

    DWORD exitCode = 99;
    const auto output = scanOutput(device, "scan --seconds 3 --json", exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output,
              "{\"devicetype\":\"Brenk PLC \\\"<7>\\\"\",\"serialno\":\"WINE-1\",\"mac\":\"02:00:00:00:00:07\","
              "\"ip\":\"10.77.1.1\",\"dhcpenable\":true,\"ipaddr\":\"192.168.0.7\",\"ipnetmask\":\"255.255.255.0\","
              "\"through\":\"network 10.77.1.1/255.255.255.0\"}\r\n");
}

// A network named by its adapter's friendly name, as Windows gives it: left
// out, its device is not found; kept alone, it is. A name that no adapter
// has is refused.
TEST(CliUnderWine, NetworksAreChosenByTheAdaptersFriendlyName)
{
    REQUIRE_TEST_NETWORKS();
    BrenkDiscoverReportV0 device;
    device.devicetype = "Brenk PLC";
    device.serialno = "WINE-2";
    device.ip = "10.77.1.1";
    const struct
    {
        const char* args;
        DWORD exitCode;
        bool found;
    } cases[] = {
        {"--network bwa0", 0, true},
        {"--exclude-network bwa0", 1, false},
        {"--network bwb0", 1, false},
        {"--exclude-network \"bwb0 10.77.2.0/24\"", 0, true},
        {"--network \"No Such Adapter\"", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        DWORD exitCode = 99;
        const auto output = scanOutput(device, std::string("scan --seconds 2.5 ") + c.args, exitCode);
        EXPECT_EQ(exitCode, c.exitCode) << output;
        EXPECT_EQ(output.find("WINE-2") != std::string::npos, c.found) << output;
    }
}

// CSV brings its own CRLF line ends: standard output must not add a CR to
// each, which a spreadsheet would show as an empty line after every row.
TEST(CliUnderWine, ScanCsvIsWrittenByteForByte)
{
    REQUIRE_TEST_NETWORKS();
    BrenkDiscoverReportV0 device;
    device.devicetype = "Ger\xc3\xa4t; 7";
    device.serialno = "0815";
    device.mac = "02:00:00:00:00:07";
    device.ipaddr = "192.168.0.7";
    device.ipnetmask = "255.255.255.0";
    device.ip = "10.77.1.1";

    for (const std::string separator : {",", ";"}) {
        DWORD exitCode = 99;
        // On the other network than the JSON's.
        const auto output =
            scanOutput(device, "scan --seconds 3 --csv --separator " + separator, exitCode, "10.77.2.1");
        EXPECT_EQ(exitCode, 0u) << output;
        const auto line = [&](const std::vector<std::string>& cells) {
            std::string text;
            for (size_t i = 0; i < cells.size(); ++i)
                text += (i > 0 ? separator : "") + cells[i];
            return text;
        };
        const auto type = separator == "," ? "Ger\xc3\xa4t; 7" : "\"Ger\xc3\xa4t; 7\"";
        const auto expected =
            "\xef\xbb\xbf" +
            line({"devicetype", "serialno", "mac", "ip", "dhcp", "address", "netmask", "answering", "lastanswer",
                  "through"}) +
            "\r\n" +
            line({type, "0815", "02:00:00:00:00:07", "10.77.1.1", "no", "192.168.0.7", "255.255.255.0", "yes", ""});
        // The rest is the time of the answer, 2026-12-17T14:02:31+01:00, and
        // the network it came through.
        const auto through = separator + "network 10.77.2.1/255.255.255.0\r\n";
        ASSERT_EQ(output.size(), expected.size() + 25 + through.size()) << output;
        EXPECT_EQ(output.substr(0, expected.size()), expected);
        EXPECT_EQ(output.substr(expected.size() + 4, 1), "-") << output;
        EXPECT_EQ(output.substr(expected.size() + 25), through) << output;
    }
}

// Without --separator, the CSV is split as the spreadsheet of the regional
// settings splits it: ';' with German ones. ctest runs this once more in a
// German Wine.
TEST(CliUnderWine, ScanCsvSeparatesAsTheRegionalSettingsDo)
{
    REQUIRE_TEST_NETWORKS();
    BrenkDiscoverReportV0 device;
    device.devicetype = "PLC";
    device.serialno = "0815";
    DWORD exitCode = 99;
    const auto output = scanOutput(device, "scan --seconds 2 --csv", exitCode);
    const auto* lang = std::getenv("LC_ALL");
    const auto german = lang && std::string(lang).rfind("de_", 0) == 0;
    EXPECT_EQ(output.substr(0, 23), german ? "\xef\xbb\xbf" "devicetype;serialno;" : "\xef\xbb\xbf" "devicetype,serialno,")
        << output;
    EXPECT_NE(output.find(german ? "\r\nPLC;0815;" : "\r\nPLC,0815,"), std::string::npos) << output;
}

TEST(CliUnderWine, ApplyConfirmsAPlanAndSendsALostRequestAgain)
{
    REQUIRE_TEST_NETWORKS();
    // W1 loses its first request (every copy of it, one per local address);
    // W2 has its planned configuration already.
    std::map<std::string, BrenkDiscoverReportV0> devices;
    for (const auto* serial : {"W1", "W2"}) {
        auto& device = devices[serial];
        device.devicetype = "Brenk PLC";
        device.serialno = serial;
        device.ipaddr = "192.168.0.7";
        device.ipnetmask = "255.255.255.0";
        device.ip = "10.77.1.1";
    }
    {
        std::ofstream plan("wine-apply-plan.csv", std::ios::binary);
        plan << "serialno,dhcp,address,netmask\r\nW1,no,10.77.1.60,255.255.255.0\r\nW2,no,192.168.0.7,255.255.255.0\r\n";
    }

    Peer peer("0.0.0.0", discoveryPort);
    ASSERT_TRUE(peer.isBound());
    std::atomic<bool> done{false};
    int w1Requests = 0;
    std::chrono::steady_clock::time_point firstW1;
    std::thread play([&] {
        while (!done) {
            for (const auto& datagram : peer.receiveAll(50)) {
                BrenkDiscoverSetIpConfigV0 config;
                if (isScan(datagram.bytes)) {
                    for (const auto& device : devices)
                        peer.sendTo(datagram.sender.c_str(), discoveryPort, asString(reportDatagram(device.second)));
                } else if (isSetIpConfig(datagram.bytes, config) && devices.count(config.serialno)) {
                    const auto now = std::chrono::steady_clock::now();
                    if (config.serialno == "W1" && w1Requests++ == 0)
                        firstW1 = now;
                    if (config.serialno == "W1" && now - firstW1 < std::chrono::seconds(1))
                        continue;
                    auto& device = devices[config.serialno];
                    device.dhcpenable = config.dhcpenable;
                    device.ipaddr = config.ipaddr;
                    device.ipnetmask = config.ipnetmask;
                }
            }
        }
    });

    DWORD exitCode = 99;
    const auto output =
        runProgram("\"" + windowsPath(BRENK_CLI) + "\" apply wine-apply-plan.csv --json --seconds 10", exitCode);
    done = true;
    play.join();

    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output,
              "{\"line\":3,\"serialno\":\"W2\",\"outcome\":\"already had it\",\"dhcp\":false,"
              "\"address\":\"192.168.0.7\",\"netmask\":\"255.255.255.0\",\"sends\":0,\"ip\":\"10.77.1.1\"}\r\n"
              "{\"line\":2,\"serialno\":\"W1\",\"outcome\":\"confirmed\",\"dhcp\":false,"
              "\"address\":\"10.77.1.60\",\"netmask\":\"255.255.255.0\",\"sends\":2,\"ip\":\"10.77.1.1\"}\r\n");
    EXPECT_GT(w1Requests, 2) << "one copy per local address, sent twice";
}
