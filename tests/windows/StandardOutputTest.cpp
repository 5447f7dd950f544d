#include "ChildProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the writer in the given mode with its standard output on the handle.
// False if it is still running after a generous while; it is stopped then.
bool runWriter(const std::string& mode, HANDLE output, DWORD* exitCode = nullptr)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "windows_debug_line_writer.exe " + mode;
    const bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    EXPECT_TRUE(started) << GetLastError();
    if (!started)
        return false;
    CloseHandle(process.hThread);
    const bool ended = WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    if (exitCode)
        GetExitCodeProcess(process.hProcess, exitCode);
    CloseHandle(process.hProcess);
    return ended;
}

// Runs the writer with its standard output sent to a file and returns the
// file's bytes.
std::string writtenToFile(const std::string& mode)
{
    const std::string path = "debug-lines-" + mode + ".txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    runWriter(mode, file);
    CloseHandle(file);
    return fileText(path);
}

} // namespace

// Without the switch the runtime's text mode turns "\r\n" into "\r\r\n";
// with it, a file gets the lines exactly.
TEST(StandardOutputTest, DebugLinesReachAFileExactlyAfterTheSwitch)
{
    struct Case
    {
        const char* mode;
        const char* expected;
    };
    const Case cases[] = {
        {"binary", "creating socket for 10.77.1.1\r\nsend msg to 255.255.255.255\r\n"},
        {"text", "creating socket for 10.77.1.1\r\r\nsend msg to 255.255.255.255\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(writtenToFile(c.mode), c.expected);
    }
}

// Through a pipe, where the room left cannot be asked, every line still goes
// out before the writer's next step: a line written while standard output is
// sent elsewhere for a moment lands there, and the pipe gets the rest in order.
TEST(StandardOutputTest, LinesThroughAPipeKeepTheirPlaceAroundARedirection)
{
    std::remove("captured.txt");
    DWORD exitCode = 1;
    const auto piped = runProgram("windows_debug_line_writer.exe captured", exitCode);
    EXPECT_EQ(exitCode, 0u);

    std::string expected;
    for (int i = 0; i < 200; ++i)
        expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(piped, expected + "after\r\n");
    EXPECT_EQ(fileText("captured.txt"), "captured\r\n");
}

// The end of the program never waits for its standard output: neither for a
// pipe that nobody reads, where the log's writer sits in a write that fills
// it, nor for one whose reader has left.
TEST(StandardOutputTest, ProgramEndsWhateverBecameOfItsReader)
{
    for (const bool readerLeft : {false, true}) {
        SCOPED_TRACE(readerLeft ? "pipe whose reader has left" : "pipe that nobody reads");
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        if (readerLeft) {
            CloseHandle(readEnd);
            readEnd = nullptr;
        }
        DWORD exitCode = 1;
        const bool ended = runWriter("many", writeEnd, &exitCode);
        CloseHandle(writeEnd);
        if (readEnd)
            CloseHandle(readEnd);
        EXPECT_TRUE(ended) << "still running long after its last line";
        EXPECT_EQ(exitCode, 0u);
    }
}
