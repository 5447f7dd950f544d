#pragma once

#include "ApplyCommand.h"
#include "LocalNetworks.h"
#include "NetworkSelection.h"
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
    // --network and --exclude-network, for every command.
    NetworkSelection networks;
};

// Parses the arguments after the program name. Returns -1 when the command
// is to run; otherwise the exit code after the help (0) or a usage error (2)
// has been written.
int parseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::ostream& out, std::ostream& err);

// False, with the networks that exist written to `err`, when a --network or
// --exclude-network names none of the computer's `networks`.
bool checkNetworkOptions(const NetworkSelection& selection, const std::vector<LocalNetwork>& networks,
                         std::ostream& err);
