// Consecutive addresses for chosen devices, and the series that must be
// refused before anything is sent.
#include "AddressAssignment.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> serials(int count)
{
    std::vector<std::string> list;
    for (int i = 1; i <= count; ++i)
        list.push_back("S" + std::to_string(i));
    return list;
}

// "S1 10.0.0.5/255.255.255.0 S2 ..." of the rows.
std::string rowsOf(const AddressPlan& plan)
{
    std::string text;
    for (const auto& row : plan.rows)
        text += (text.empty() ? "" : " ") + row.serial + " " + row.address + "/" + row.netmask +
                (row.dhcp || row.zerosMayBeLost ? "?" : "");
    return text;
}

std::string problemsOf(const AddressPlan& plan)
{
    std::string text;
    for (const auto& problem : plan.problems)
        text += (text.empty() ? "" : " | ") + problem.text;
    return text;
}

} // namespace

TEST(AddressAssignment, ConsecutiveAddressesWithinTheNetworkOrTheSeriesIsRefused)
{
    const struct {
        const char* name;
        int devices;
        const char* first;
        const char* netmask;
        const char* rows;
        const char* problems;
    } cases[] = {
        {"a series", 3, "10.0.0.5", "255.255.255.0",
         "S1 10.0.0.5/255.255.255.0 S2 10.0.0.6/255.255.255.0 S3 10.0.0.7/255.255.255.0", ""},
        {"over an octet's end within the network", 2, "10.0.0.255", "255.255.254.0",
         "S1 10.0.0.255/255.255.254.0 S2 10.0.1.0/255.255.254.0", ""},
        {"up to the last address before the broadcast address", 2, "10.0.0.253", "255.255.255.0",
         "S1 10.0.0.253/255.255.255.0 S2 10.0.0.254/255.255.255.0", ""},
        {"past the broadcast address", 3, "10.0.0.253", "255.255.255.0",
         "S1 10.0.0.253/255.255.255.0 S2 10.0.0.254/255.255.255.0",
         "3 addresses from 10.0.0.253 run past the end of the network 10.0.0.0/24, which has room for 2 from there"},
        {"a /31 has both of its addresses", 2, "10.0.0.4", "255.255.255.254",
         "S1 10.0.0.4/255.255.255.254 S2 10.0.0.5/255.255.255.254", ""},
        {"the network's own address", 2, "10.0.0.0", "255.255.255.0", "S1 10.0.0.0/255.255.255.0",
         "10.0.0.0 for S1: 10.0.0.0 is the address of the network 10.0.0.0/24 itself; the device would be cut off"},
        {"the broadcast address", 1, "10.0.0.255", "255.255.255.0", "S1 10.0.0.255/255.255.255.0",
         "10.0.0.255 for S1: 10.0.0.255 is the broadcast address of the network 10.0.0.0/24; the device would be "
         "cut off"},
        {"past the end of the addresses a device can have", 3, "223.255.255.254", "128.0.0.0",
         "S1 223.255.255.254/128.0.0.0 S2 223.255.255.255/128.0.0.0 S3 224.0.0.0/128.0.0.0",
         "224.0.0.0 for S3: 224.0.0.0 is a multicast or reserved address (224.0.0.0 and above); the device would be "
         "cut off"},
        {"a host netmask", 2, "10.0.0.5", "255.255.255.255", "S1 10.0.0.5/255.255.255.255",
         "10.0.0.5 for S1: the netmask 255.255.255.255 leaves the device no network; the device would be cut off"},
        {"no address", 2, "10.0.0", "255.255.255.0", "S1 10.0.0/255.255.255.0",
         "10.0.0 for S1: the address \"10.0.0\" is no IPv4 address (a.b.c.d)"},
        {"no netmask", 2, "10.0.0.5", "255.0.255.0", "S1 10.0.0.5/255.0.255.0",
         "10.0.0.5 for S1: the netmask \"255.0.255.0\" is no netmask (such as 255.255.255.0)"},
        {"nobody chosen", 0, "10.0.0.5", "255.255.255.0", "", "no device is chosen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = assignAddresses(serials(c.devices), c.first, c.netmask);
        EXPECT_EQ(rowsOf(plan), c.rows);
        EXPECT_EQ(problemsOf(plan), c.problems);
    }
}
