#pragma once

#include "AddressConflict.h"
#include "StaticAddressCheck.h"

#include <string>

// The words in which a plan's problems are told.

// Device strings and plan cells are bytes and may be anything: valid UTF-8
// text stays as it is; control characters, bytes that are not UTF-8 and the
// backslash are written as \xNN and \\, so that they break no line and play
// no terminal controls.
std::string printableText(const std::string& bytes);
// Why a static address and netmask would cut a device off, as a clause:
// "127.0.0.1 is a loopback address, which never leaves a device".
std::string cutOffText(CutOff reason, const std::string& address, const std::string& netmask);
// "10.77.1.60 is taken: the device B2 (Brenk PLC) answers at it".
std::string conflictText(const AddressConflict& conflict);
