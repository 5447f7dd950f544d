#pragma once

#include "ApplyCommand.h"
#include "ScanCommand.h"
#include "SetIpCommand.h"

#include <iosfwd>
#include <string>
#include <vector>

struct CliOptions
{
    enum class Command { Scan, SetIp, Apply };
    Command command = Command::Scan;
    ScanOptions scan;
    SetIpOptions setIp;
    ApplyOptions apply;
};

// Parses the arguments after the program name. Returns -1 when the command
// is to run; otherwise the exit code after the help (0) or a usage error (2)
// has been written.
int parseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::ostream& out, std::ostream& err);
