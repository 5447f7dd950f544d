#include "UdpOwnerTableWindows.h"

#include "WinsockTestSupport.h"

// After Winsock, which must come before windows.h.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

// What the window's naming of the program that holds the port draws on: the
// system's table of UDP sockets with their owners, and the names of the
// processes. Wine lists a socket bound to an address as bound to 0.0.0.0
// (it binds it so, to the address's device) and tells no owner of another
// process's socket; which sockets clash and whom the window then names is
// checked against the table's rules in the socket table test.
TEST(UdpOwnerTableWindowsTest, ListsThePortsSocketsAndNamesTheirPrograms)
{
    REQUIRE_TEST_NETWORKS();
    RunningProgram holder(std::string(BRENK_PORT_HOLDER) + " 10.77.2.1");
    ASSERT_EQ(holder.firstLine(), "holding");
    Peer own("10.77.1.1", 50502);
    ASSERT_TRUE(own.isBound());

    UdpOwnerTableWindows table;
    std::vector<UdpSocketOwner> sockets;
    ASSERT_TRUE(table.list(50502, &sockets));
    EXPECT_EQ(sockets.size(), 2u);
    EXPECT_TRUE(std::all_of(sockets.begin(), sockets.end(), [](const UdpSocketOwner& s) { return s.port == 50502; }));
    EXPECT_TRUE(std::any_of(sockets.begin(), sockets.end(),
                            [](const UdpSocketOwner& s) { return s.pid == GetCurrentProcessId(); }));

    EXPECT_EQ(table.programName(holder.pid()), BRENK_PORT_HOLDER);
    EXPECT_EQ(table.programName(GetCurrentProcessId()), "windows_udp_owner_table_test.exe");
    EXPECT_EQ(table.programName(0xFFFFFFF0), "");
}
