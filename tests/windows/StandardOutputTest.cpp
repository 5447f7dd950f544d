#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the writer with its standard output sent to a file and returns the
// file's bytes.
std::string writtenToFile(const std::string& mode)
{
    const std::string path = "debug-lines-" + mode + ".txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string commandLine = "windows_debug_line_writer.exe " + mode;
    const bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    EXPECT_TRUE(started) << GetLastError();
    if (started) {
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(file);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
