// Takes the place of netsh.exe in the Wine prefix of tests/windows/installer-in-lab,
// where Wine's own netsh does nothing. It appends its command line, as the
// caller wrote it after the program's name, to C:\netsh-calls.txt, and
// answers as Windows' netsh does: deleting a rule that was never added fails
// with "No rules match the specified criteria." With BRENK_NETSH_REFUSE set
// it refuses to add a rule, as netsh does without admin rights.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

const char* const callsFile = "C:\\netsh-calls.txt";

// The command line after the program's name, quoted or not, in UTF-8.
std::string arguments()
{
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        line = std::wcschr(line + 1, L'"');
        line = line ? line + 1 : L"";
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size > 0 ? size : 1), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, line, -1, &text[0], size, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

// The name="..." of a rule command, or an empty text.
std::string ruleName(const std::string& command)
{
    const auto start = command.find("name=\"");
    if (start == std::string::npos)
        return {};
    const auto end = command.find('"', start + 6);
    return end == std::string::npos ? std::string() : command.substr(start, end + 1 - start);
}

std::string recordedCalls()
{
    std::string calls;
    if (std::FILE* in = std::fopen(callsFile, "rb")) {
        char buffer[1024];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            calls.append(buffer, read);
        std::fclose(in);
    }
    return calls;
}

} // namespace

int main()
{
    const std::string command = arguments();
    // Added and not deleted since: what the rule list would hold now.
    const std::string calls = recordedCalls();
    const std::string name = ruleName(command);
    const auto added = calls.rfind("advfirewall firewall add rule " + name);
    const auto deleted = calls.rfind("advfirewall firewall delete rule " + name);
    const bool exists = !name.empty() && added != std::string::npos && (deleted == std::string::npos || deleted < added);

    std::FILE* out = std::fopen(callsFile, "ab");
    if (!out)
        return 1;
    std::fprintf(out, "%s\n", command.c_str());
    if (std::fclose(out) != 0)
        return 1;

    if (command.rfind("advfirewall firewall add rule ", 0) == 0 && std::getenv("BRENK_NETSH_REFUSE")) {
        std::printf("The requested operation requires elevation (Run as administrator).\n\n");
        return 1;
    }
    if (command.rfind("advfirewall firewall delete rule ", 0) == 0 && !exists) {
        std::printf("\nNo rules match the specified criteria.\n\n");
        return 1;
    }
    std::printf("Ok.\n\n");
    return 0;
}
