#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Empty when this process runs in a private network namespace that holds no
// interface besides lo and those named in `own`; otherwise why it must not
// open sockets. The rule lives once, in check-isolation, for the scripts and
// the C++ harnesses alike.
inline std::string isolationProblem(const std::vector<std::string>& own)
{
    std::string command = BRENK_SUPPORT_DIR "/check-isolation";
    for (const auto& name : own)
        command += " " + name;
    auto* check = popen(command.c_str(), "r");
    if (!check)
        return "cannot run " + command;
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, check))
        output += chunk;
    const auto status = pclose(check);
    if (status == 0)
        return {};
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output.empty() ? "check-isolation failed" : output;
}
