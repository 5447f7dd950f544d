/*
 * Checks how a report is traced to the network or scan target it came through, given its sender's
 * address and the address of the socket that received it.
 */
#include "ReportPath.h"

#include "DottedAddress.h"

#include <gtest/gtest.h>

TEST(ReportPathTest, NamesTheNetworkOrTargetTheReportCameThrough)
{
    const std::vector<LocalNetwork> networks{{address("127.0.0.1"), address("255.0.0.0")},
                                             {address("10.77.1.1"), address("255.255.255.0")},
                                             {address("10.77.2.1"), address("255.255.255.0")}};
    std::vector<ScanTarget> targets;
    addScanTarget("10.50.0.0/24", &targets);
    // A target that overlaps a network of the computer's own.
    addScanTarget("10.77.2.0/24", &targets);
    struct Case
    {
        const char* sender;
        const char* socket;
        std::string text;
        bool router;
    };
    const Case cases[] = {
        {"10.77.2.9", "0.0.0.0", "network 10.77.2.1/255.255.255.0", false},
        {"10.77.2.9", "10.77.1.1", "network 10.77.2.1/255.255.255.0", false},
        {"10.50.0.17", "10.77.1.1", "target 10.50.0.0/24", true},
        // A device with a stray address, answering by broadcast.
        {"192.168.0.10", "10.77.1.1", "network 10.77.1.1/255.255.255.0", false},
        {"192.168.0.10", "0.0.0.0", "", false},
        {"127.0.0.1", "127.0.0.1", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " on " + c.socket);
        const auto path = reportPath({address(c.sender), address(c.socket)}, networks, targets);
        EXPECT_EQ(path.text(), c.text);
        EXPECT_EQ(path.throughRouter(), c.router);
        EXPECT_EQ(path.sender, address(c.sender));
    }
}
