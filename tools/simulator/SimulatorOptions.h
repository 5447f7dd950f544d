#pragma once

#include "BrenkDiscoverReportV0.h"

#include <string>
#include <vector>

enum class ReplyTarget { Unicast, Directed, Limited };

// Sizes of flood datagrams: a mix, or all empty, all shorter than a report's
// tag, or all longer than the receiver's 256-byte buffer.
enum class JunkKind { Mixed, Empty, Short, Oversize };

struct SimulatedDevice
{
    BrenkDiscoverReportV0 report;
    // Without an own `ip`, a device answers with the address of the interface
    // that received the scan, as a real device does.
    bool fixedIp = false;
};

struct SimulatorOptions
{
    std::vector<SimulatedDevice> devices;
    ReplyTarget reply = ReplyTarget::Unicast;
    int delayMs = 0;
    int jitterMs = 0;
    double silentAfterS = -1;  // negative: never falls silent
    double returnAfterS = -1;  // negative: stays silent
    bool malformed = false;
    bool ignoreSetIp = false;
    bool dropFirstSetIp = false;
    int applyAfterMs = 0;  // a set-IP request is taken this long after it came
    bool quiet = false;
    std::string floodTo;  // non-empty: send junk there instead of playing devices
    double floodForS = 10;
    JunkKind floodKind = JunkKind::Mixed;
};

enum class ParseOutcome { Run, Help, Error };

// Parses the command line (without the program name). `message` receives
// the help text or, for a bad command line, what is wrong with it.
ParseOutcome parseSimulatorOptions(const std::vector<std::string>& args, SimulatorOptions& options,
                                   std::string& message);
