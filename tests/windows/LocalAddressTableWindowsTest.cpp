#include "LocalAddressTable.h"

#include "WinsockTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint32_t> listCapturing(std::string* output)
{
    testing::internal::CaptureStdout();
    auto addresses = listLocalAddresses();
    *output = testing::internal::GetCapturedStdout();
    return addresses;
}

// The table is process-wide, so the steps run in one test, in order. Wine
// accepts the interface-change registration but never calls back; the test
// reports each change itself with onIpInterfaceChange.
TEST(LocalAddressTableWindowsTest, ReadsTheTableFirstThenOnlyAfterAReportedChange)
{
    REQUIRE_TEST_NETWORKS();
    const std::vector<uint32_t> initial = {ipv4("10.77.1.1"), ipv4("10.77.2.1"), ipv4("127.0.0.1")};

    std::string output;
    testing::internal::CaptureStdout();
    startInterfaceWatch();
    startInterfaceWatch();
    output = testing::internal::GetCapturedStdout();
    // No notification has come, yet the first call reads the table.
    EXPECT_EQ(countOf(output, "updating ip adress list\r"), 1) << output;
    EXPECT_EQ(countOf(output, "0: 10.77.1.1\r"), 1) << output;
    EXPECT_EQ(countOf(output, "1: 10.77.2.1\r"), 1) << output;
    EXPECT_EQ(countOf(output, "2: 127.0.0.1\r"), 1) << output;

    EXPECT_EQ(listCapturing(&output), initial);
    EXPECT_EQ(output, "");

    // An address that sorts first, unseen until a change is reported.
    runIp("addr add 10.77.0.9/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return isLocalAddress("10.77.0.9"); }));
    EXPECT_EQ(listCapturing(&output), initial);
    EXPECT_EQ(output, "");

    onIpInterfaceChange();
    onIpInterfaceChange();
    onIpInterfaceChange();
    const std::vector<uint32_t> grown = {ipv4("10.77.0.9"), ipv4("10.77.1.1"), ipv4("10.77.2.1"),
                                         ipv4("127.0.0.1")};
    EXPECT_EQ(listCapturing(&output), grown);
    EXPECT_EQ(countOf(output, "updating ip adress list\r"), 1) << output;
    EXPECT_EQ(countOf(output, "0: 10.77.0.9\r"), 1) << output;
    EXPECT_EQ(countOf(output, "3: 127.0.0.1\r"), 1) << output;
    EXPECT_EQ(listCapturing(&output), grown);
    EXPECT_EQ(output, "");

    runIp("addr del 10.77.0.9/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return !isLocalAddress("10.77.0.9"); }));
    onIpInterfaceChange();
    EXPECT_EQ(listCapturing(&output), initial);
}

} // namespace
