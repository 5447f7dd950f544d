#pragma once

#include "AddressPlan.h"

#include <string>
#include <vector>

// A plan that gives devices consecutive static addresses, the first one to
// the first device, all with one netmask: a rack commissioned without a
// file. Its rows name the devices by their serial numbers as they report
// them. It is checked as a plan's rows are, and more: the addresses must
// stay in the network that the first address and netmask make, before its
// broadcast address. A plan with problems has rows only as far as the
// addresses reach, and must not be sent.
AddressPlan assignAddresses(const std::vector<std::string>& serials, const std::string& firstAddress,
                            const std::string& netmask);
