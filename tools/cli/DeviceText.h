#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"
#include "PlanText.h"

#include <string>

// How the command line shows a device. Device strings are bytes from the
// network and may be anything: neither form lets them break a line, play
// terminal controls or corrupt the JSON.

// One line for people, its strings as printableText writes them.
std::string deviceLine(const BrenkDiscoverReportV0& report);
// "DHCP off, address 10.77.1.50, netmask 255.255.255.0", as requested or as
// a device reports it.
std::string configText(const BrenkDiscoverSetIpConfigV0& config);
std::string configText(const BrenkDiscoverReportV0& report);

// One JSON object without a line end. A byte sequence that is not valid
// UTF-8 is written as U+FFFD.
std::string deviceJson(const BrenkDiscoverReportV0& report, const std::string& through);
