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

// Two cards on one subnet (Wi-Fi and cable), or a /16 beside a /24: a report
// that a card's own socket read came through that card, even where an earlier
// network of the list holds the sender too. Only the wildcard socket, or a
// socket whose network does not hold the sender, leaves the list's order.
TEST(ReportPathTest, PrefersTheNetworkOfTheSocketThatReadTheReport)
{
    const std::vector<LocalNetwork> networks{{address("192.168.1.10"), address("255.255.255.0")},
                                             {address("192.168.1.20"), address("255.255.255.0")},
                                             {address("10.0.0.1"), address("255.255.0.0")},
                                             {address("10.0.5.1"), address("255.255.255.0")}};
    struct Case
    {
        const char* sender;
        const char* socket;
        std::string text;
    };
    const Case cases[] = {
        {"192.168.1.50", "192.168.1.20", "network 192.168.1.20/255.255.255.0"},
        {"192.168.1.50", "192.168.1.10", "network 192.168.1.10/255.255.255.0"},
        {"192.168.1.50", "0.0.0.0", "network 192.168.1.10/255.255.255.0"},
        {"10.0.5.7", "10.0.5.1", "network 10.0.5.1/255.255.255.0"},
        {"10.0.5.7", "10.0.0.1", "network 10.0.0.1/255.255.0.0"},
        // The /24's socket read a sender beyond the /24, which only the /16 holds.
        {"10.0.9.7", "10.0.5.1", "network 10.0.0.1/255.255.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " on " + c.socket);
        EXPECT_EQ(reportPath({address(c.sender), address(c.socket)}, networks, {}).text(), c.text);
    }
}
