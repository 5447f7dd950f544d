#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <vector>

// A static address for one device that another device already has: the other
// answers at it, or keeps it as its static address with DHCP off and takes
// it at its next start. Two devices on one address reach neither reliably.
struct AddressConflict
{
    // The request whose address is taken.
    BrenkDiscoverSetIpConfigV0 request;
    // The device that has the address.
    BrenkDiscoverReportV0 holder;
    // The holder answers at the address; else it keeps it stored.
    bool answersAtIt = false;
};

// The conflicts of `requests`, which go out together, with `devices`, the
// latest reports of those that answered. Requests name devices by their own
// serial numbers. A device that one of the requests moves away is no
// conflict: one given another static address, or DHCP where it has the
// address statically, so that addresses can be swapped. A request with DHCP
// on, or whose address is no a.b.c.d, has no conflict.
std::vector<AddressConflict> addressConflicts(const std::vector<BrenkDiscoverSetIpConfigV0>& requests,
                                              const std::vector<BrenkDiscoverReportV0>& devices);
