#include "StaticAddressCheck.h"

#include <gtest/gtest.h>

TEST(StaticAddressCheck, NamesWhatWouldCutADeviceOff)
{
    using R = std::vector<CutOff>;
    const struct
    {
        const char* address;
        const char* netmask;
        R reasons;
    } cases[] = {
        {"192.168.0.50", "255.255.255.0", {}},
        {"10.77.1.1", "255.255.0.0", {}},
        {"0.0.0.0", "255.255.255.0", {CutOff::Unspecified}},
        {"255.255.255.255", "255.255.255.0", {CutOff::LimitedBroadcast}},
        {"127.0.0.1", "255.0.0.0", {CutOff::Loopback}},
        {"127.200.3.4", "255.255.255.0", {CutOff::Loopback}},
        {"224.0.0.1", "255.255.255.0", {CutOff::MulticastOrReserved}},
        {"239.255.255.250", "255.255.255.0", {CutOff::MulticastOrReserved}},
        {"240.0.0.1", "255.255.255.0", {CutOff::MulticastOrReserved}},
        {"223.255.255.1", "255.255.255.0", {}},
        {"126.255.255.1", "255.255.255.0", {}},
        {"192.168.0.50", "0.0.0.0", {CutOff::ZeroNetmask}},
        {"192.168.0.50", "255.255.255.255", {CutOff::HostNetmask}},
        {"192.168.0.50", "255.0.255.0", {CutOff::NotANetmask}},
        {"192.168.0.50", "255.255.255.1", {CutOff::NotANetmask}},
        {"192.168.0.0", "255.255.255.0", {CutOff::NetworkAddress}},
        {"192.168.0.255", "255.255.255.0", {CutOff::SubnetBroadcast}},
        {"10.77.255.255", "255.255.0.0", {CutOff::SubnetBroadcast}},
        {"10.77.0.255", "255.255.0.0", {}},
        {"10.77.1.4", "255.255.255.252", {CutOff::NetworkAddress}},
        {"10.77.1.7", "255.255.255.252", {CutOff::SubnetBroadcast}},
        {"10.77.1.5", "255.255.255.252", {}},
        // A /31 link has two usable addresses and neither is its network's.
        {"10.77.1.4", "255.255.255.254", {}},
        {"10.77.1.5", "255.255.255.254", {}},
        {"0.0.0.0", "0.0.0.0", {CutOff::Unspecified, CutOff::ZeroNetmask}},
        {"127.0.0.0", "255.0.0.0", {CutOff::Loopback}},
        // Free text is not judged, and the other field still is.
        {"device-7", "255.255.255.0", {}},
        {"192.168.0.50", "", {}},
        {"", "0.0.0.0", {CutOff::ZeroNetmask}},
        {"0.0.0.0 ", "255.255.255.0", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutOffReasons(c.address, c.netmask), c.reasons) << c.address << " " << c.netmask;
}

TEST(StaticAddressCheck, SubnetText)
{
    EXPECT_EQ(subnetText("192.168.0.255", "255.255.255.0"), "192.168.0.0/24");
    // The mask leaves two host bits, so the last byte 7 (binary 111) becomes 4 (binary 100) and
    // the prefix length is 32 - 2 = 30.
    EXPECT_EQ(subnetText("10.77.1.7", "255.255.255.252"), "10.77.1.4/30");
    EXPECT_EQ(subnetText("device-7", "255.255.255.0"), "");
}
