// brenk-discover-cli.exe under Wine, against a device played by this test
// in the namespace that wine-netns made.
#include "WinsockTestSupport.h"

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

// Runs a program to its end and returns what it wrote to standard output.
std::string runProgram(std::string commandLine, DWORD& exitCode)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "CreatePipe failed";
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[512];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            output.append(chunk, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        output = "CreateProcess failed: " + commandLine;
    }
    CloseHandle(readEnd);
    return output;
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
