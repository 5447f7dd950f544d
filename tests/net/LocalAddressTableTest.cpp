#include "LocalAddressTable.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Calls until one call finds nothing new to read, so that the kernel's events
// from earlier set-up have all been taken in.
void settle()
{
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CaptureStdout();
        listLocalAddresses();
        if (GetCapturedStdout().empty())
            return;
    }
}

// Makes every new descriptor fail with EMFILE until the returned limit is put back.
rlimit exhaustDescriptors()
{
    rlimit previous{};
    getrlimit(RLIMIT_NOFILE, &previous);
    auto lowestFree = dup(0);
    close(lowestFree);
    rlimit tight = previous;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &tight);
    return previous;
}

class LocalAddressTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(net.refusal(), "");
        startInterfaceWatch();
    }

    VirtualNetwork net;
};

} // namespace

// In a fresh process, before any watcher exists: the first call reads the
// table, so a watcher that never reports cannot leave the program blind.
TEST(LocalAddressTableStart, FirstCallReadsTheTableWithoutAnyNotification)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto list = listLocalAddresses();
            std::_Exit(list == std::vector<uint32_t>{ipv4("127.0.0.1")} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LocalAddressTableStart, FailedRegistrationIsReportedAndTheTableStillRead)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            auto previous = exhaustDescriptors();
            startInterfaceWatch();
            setrlimit(RLIMIT_NOFILE, &previous);
            auto list = listLocalAddresses();
            std::_Exit(list == std::vector<uint32_t>{ipv4("127.0.0.1")} ? 0 : 1);
        },
        testing::ExitedWithCode(0), "failed to watch ip interfaces, error 24\r\n");
}

TEST_F(LocalAddressTableTest, CachedUntilAChangeIsReported)
{
    settle();
    CaptureStdout();
    auto first = listLocalAddresses();
    auto second = listLocalAddresses();
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, std::vector<uint32_t>{ipv4("127.0.0.1")});

    onIpInterfaceChange();
    onIpInterfaceChange();
    onIpInterfaceChange();
    CaptureStdout();
    listLocalAddresses();
    listLocalAddresses();
    EXPECT_EQ(GetCapturedStdout(), "updating ip adress list\r\n0: 127.0.0.1\r\n");
}

// Every IPv4 address of every interface, ascending: also an address listed on
// two interfaces (twice) and the address of an interface that is down.
TEST_F(LocalAddressTableTest, ListsEveryAddressInAscendingOrder)
{
    ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
    ASSERT_TRUE(net.addLink("bx"));
    ASSERT_TRUE(net.run("ip addr add 10.77.9.9/32 dev va"));
    ASSERT_TRUE(net.run("ip addr add 10.77.9.9/32 dev bx"));
    ASSERT_TRUE(net.run("ip addr add 10.77.0.5/24 dev bx"));
    ASSERT_TRUE(net.run("ip link set bx down"));
    ASSERT_TRUE(waitUntil([] { return tableCount("10.77.9.9") == 2 && tableCount("10.77.0.5") == 1; }));

    onIpInterfaceChange();
    CaptureStdout();
    auto list = listLocalAddresses();
    EXPECT_EQ(GetCapturedStdout(),
              "updating ip adress list\r\n"
              "0: 10.77.0.5\r\n"
              "1: 10.77.1.1\r\n"
              "2: 10.77.9.9\r\n"
              "3: 10.77.9.9\r\n"
              "4: 127.0.0.1\r\n");
    EXPECT_EQ(list, (std::vector<uint32_t>{ipv4("10.77.0.5"), ipv4("10.77.1.1"), ipv4("10.77.9.9"),
                                           ipv4("10.77.9.9"), ipv4("127.0.0.1")}));
}

TEST_F(LocalAddressTableTest, FollowsAddressesAddedAndRemoved)
{
    ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
    EXPECT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 1; }));
    ASSERT_TRUE(net.run("ip addr add 10.77.3.1/24 dev va"));
    EXPECT_TRUE(waitUntil([] { return tableCount("10.77.3.1") == 1; }));
    ASSERT_TRUE(net.run("ip addr del 10.77.3.1/24 dev va"));
    EXPECT_TRUE(waitUntil([] { return tableCount("10.77.3.1") == 0; }));
    ASSERT_TRUE(net.run("ip link del va"));
    EXPECT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 0; }));
}

// A failed read returns the previous list (not an empty one, which would
// close every socket) and leaves the change pending for the next call.
TEST_F(LocalAddressTableTest, FailedReadKeepsThePreviousListAndTriesAgain)
{
    ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
    ASSERT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 1; }));
    settle();
    auto before = listLocalAddresses();
    onIpInterfaceChange();

    CaptureStdout();
    auto previous = exhaustDescriptors();
    auto failed = listLocalAddresses();
    setrlimit(RLIMIT_NOFILE, &previous);
    EXPECT_EQ(GetCapturedStdout(), "failed to list ip adresses error 24\r\n");
    EXPECT_EQ(failed, before);

    CaptureStdout();
    auto after = listLocalAddresses();
    EXPECT_EQ(GetCapturedStdout(), "updating ip adress list\r\n0: 10.77.1.1\r\n1: 127.0.0.1\r\n");
    EXPECT_EQ(after, before);
}

// A forked child that ends normally must not stop the parent's watcher.
TEST_F(LocalAddressTableTest, ChildProcessExitLeavesTheWatcherRunning)
{
    auto child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        std::exit(0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
    EXPECT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 1; }));
}
