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

// A dual-stack socket on [::] takes the IPv4 port too, yet the system lists
// it among the IPv6 sockets only: it counts as bound to 0.0.0.0.
TEST(UdpOwnerTableWindowsTest, ListsADualStackSocketAsTheWildcard)
{
    REQUIRE_TEST_NETWORKS();
    const SOCKET dual = socket(AF_INET6, SOCK_DGRAM, IPPROTO_UDP);
    ASSERT_NE(dual, INVALID_SOCKET);
    const DWORD off = 0;
    setsockopt(dual, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&off), sizeof off);
    sockaddr_in6 local = {};
    local.sin6_family = AF_INET6;
    local.sin6_port = htons(50502);
    ASSERT_EQ(bind(dual, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0) << WSAGetLastError();

    UdpOwnerTableWindows table;
    std::vector<UdpSocketOwner> sockets;
    ASSERT_TRUE(table.list(50502, &sockets));
    EXPECT_TRUE(std::any_of(sockets.begin(), sockets.end(), [](const UdpSocketOwner& s) {
        return s.address == 0 && s.port == 50502 && s.pid == GetCurrentProcessId();
    }));
    closesocket(dual);
}
