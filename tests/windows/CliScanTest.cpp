// brenk-discover-cli.exe under Wine, against a device played by this test
// in the namespace that wine-netns made.
#include "WinsockTestSupport.h"
// After Winsock's header, which must come before windows.h.
#include "ChildProcess.h"

#include "EncodedMessages.h"
#include "Instream_Ptr.h"

#include <atomic>
#include <thread>

namespace {

bool isScan(const std::string& bytes)
{
    Instream_Ptr in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return readScanRequest(in);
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
    const auto bytes = reportDatagram(device);
    const std::string answer(bytes.begin(), bytes.end());

    Peer peer("0.0.0.0", discoveryPort);
    ASSERT_TRUE(peer.isBound());
    std::atomic<bool> done{false};
    std::thread play([&] {
        while (!done) {
            for (const auto& datagram : peer.receiveAll(100)) {
                if (isScan(datagram.bytes))
                    peer.sendTo(datagram.sender.c_str(), discoveryPort, answer);
            }
        }
    });

    DWORD exitCode = 99;
    const auto output = runProgram("\"" + windowsPath(BRENK_CLI) + "\" scan --seconds 3 --json", exitCode);
    done = true;
    play.join();

    EXPECT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output,
              "{\"devicetype\":\"Brenk PLC \\\"<7>\\\"\",\"serialno\":\"WINE-1\",\"mac\":\"02:00:00:00:00:07\","
              "\"ip\":\"10.77.1.1\",\"dhcpenable\":true,\"ipaddr\":\"192.168.0.7\",\"ipnetmask\":\"255.255.255.0\"}\r\n");
}
