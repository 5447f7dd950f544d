#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"
#include "StaticAddressCheck.h"

#include <string>

// How the command line shows a device. Device strings are bytes from the
// network and may be anything: neither form lets them break a line, play
// terminal controls or corrupt the JSON.

// One line for people: valid UTF-8 text stays as it is; control characters,
// bytes that are not UTF-8 and the backslash are written as \xNN and \\.
std::string deviceLine(const BrenkDiscoverReportV0& report);
std::string printableText(const std::string& bytes);
// "DHCP off, address 10.77.1.50, netmask 255.255.255.0", as requested or as
// a device reports it.
std::string configText(const BrenkDiscoverSetIpConfigV0& config);
std::string configText(const BrenkDiscoverReportV0& report);
// Why a static address and netmask would cut a device off, as a clause:
// "127.0.0.1 is a loopback address, which never leaves a device".
std::string cutOffText(CutOff reason, const std::string& address, const std::string& netmask);

// One JSON object without a line end. A byte sequence that is not valid
// UTF-8 is written as U+FFFD.
std::string deviceJson(const BrenkDiscoverReportV0& report, const std::string& through);
