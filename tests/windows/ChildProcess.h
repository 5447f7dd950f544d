#pragma once

#include <windows.h>

#include <string>
#include <utility>

// Starts a program with its standard output into a new pipe, whose read end
// it gives; its standard error is ours. False when the pipe or the process
// could not be made.
inline bool startWithOutputPipe(std::string commandLine, HANDLE& readEnd, PROCESS_INFORMATION& process)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        readEnd = nullptr;
        return false;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    const bool started = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(writeEnd);
    return started;
}

// Runs a program to its end and returns what it wrote to standard output.
inline std::string runProgram(std::string commandLine, DWORD& exitCode)
{
    HANDLE readEnd = nullptr;
    PROCESS_INFORMATION process = {};
    const bool started = startWithOutputPipe(commandLine, readEnd, process);
    if (!readEnd)
        return "CreatePipe failed";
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

// A program kept running until this object goes, which ends it.
class RunningProgram
{
public:
    explicit RunningProgram(std::string commandLine)
    {
        startWithOutputPipe(std::move(commandLine), readEnd, process);
    }
    ~RunningProgram()
    {
        if (process.hProcess) {
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, INFINITE);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        if (readEnd)
            CloseHandle(readEnd);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD pid() const { return process.dwProcessId; }

    // Its first line of standard output, without the line end; empty once
    // it ended without one.
    std::string firstLine()
    {
        std::string line;
        char c = 0;
        DWORD got = 0;
        while (readEnd && ReadFile(readEnd, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
            if (c != '\r')
                line += c;
        }
        return line;
    }

private:
    HANDLE readEnd = nullptr;
    PROCESS_INFORMATION process = {};
};
