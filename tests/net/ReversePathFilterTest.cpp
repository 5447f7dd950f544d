/*
 * Runs the transport on virtual links and checks its warning about Linux reverse path filtering
 * against what the kernel really does. The fixture provides the links va and vb and a device
 * socket behind va; the tests change rp_filter, routes or links with system commands. They then
 * compare the warnings captured from stdout with the number of replies read, or with the number of
 * interfaces present.
 */
#include "UdpBroadcastPosix.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

constexpr uint16_t port = 50502;
constexpr int replies = 20;

// Two networks; on network a sits a device whose own address lies outside
// every local network, as a device with a wrong static address does.
class ReversePathFilterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(net.refusal(), "");
        ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
        ASSERT_TRUE(net.addPeer("b", "10.77.2.1/24", "10.77.2.2/24"));
        ASSERT_TRUE(net.runInPeer("a", "ip addr add 192.168.99.5/24 dev pa"));
        device = net.openPeerSocket("a", "192.168.99.5", 0);
        ASSERT_GE(device, 0);
        ASSERT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 1 && tableCount("10.77.2.1") == 1; }));
    }
    // Also runs when SetUp stopped at a failed assertion, in which case device may still be -1.
    void TearDown() override
    {
        if (device >= 0)
            close(device);
    }

    bool setRpFilter(const std::string& scope, int value)
    {
        return net.run("sysctl -qw net.ipv4.conf." + scope + ".rp_filter=" + std::to_string(value));
    }

    // How many of the device's replies to the limited broadcast address the
    // transport reads.
    int repliesReceived(UdpBroadcast& transport)
    {
        for (int i = 0; i < replies; ++i)
            sendDatagram(device, "reply from outside", "255.255.255.255", port);
        // Gives the datagrams time to arrive, since the tick that follows reads with time-out 0
        // and does not wait for them.
        usleep(200 * 1000);
        // Output from this read is thrown away; the caller has already taken the part it checks.
        CaptureStdout();
        const int received = receiveOneTick(transport);
        GetCapturedStdout();
        return received;
    }

    VirtualNetwork net;
    int device = -1;
};

} // namespace

// The line warns exactly where the kernel drops the replies. Prints the
// figures as it goes.
TEST_F(ReversePathFilterTest, WarnsForTheInterfacesWhereRepliesFromOutsideAreDropped)
{
    struct Case
    {
        int all;
        int link;
        const char* defaultVia;
        bool dropped;
        // Network b has rp_filter 0 of its own, so only `all` can make it drop.
        bool droppedOnB;
    };
    const Case cases[] = {
        {0, 0, "", false, false},
        {0, 0, "10.77.2.2", false, false},
        {0, 1, "", true, false},
        {0, 1, "10.77.2.2", true, false},
        {0, 1, "10.77.1.2", false, false},
        {0, 2, "", true, false},
        {0, 2, "10.77.2.2", false, false},
        {0, 2, "10.77.1.2", false, false},
        // The stricter of the two settings counts.
        {2, 0, "", true, true},
        {1, 0, "10.77.2.2", true, false},
        {1, 0, "10.77.1.2", false, true},
        {1, 2, "10.77.2.2", false, false},
    };
    for (const auto& c : cases) {
        const auto name = "all " + std::to_string(c.all) + ", va " + std::to_string(c.link) + ", default route "
            + (*c.defaultVia ? std::string("via ") + c.defaultVia : std::string("none"));
        SCOPED_TRACE(name);
        ASSERT_TRUE(setRpFilter("all", c.all));
        ASSERT_TRUE(setRpFilter("va", c.link));
        ASSERT_TRUE(setRpFilter("vb", 0));
        // The namespace lasts for the whole test, so the previous row's default route has to go
        // first. The exact match leaves the links' own routes in place.
        ASSERT_TRUE(net.run("ip route flush exact 0.0.0.0/0"));
        if (*c.defaultVia) {
            ASSERT_TRUE(net.run(std::string("ip route add default via ") + c.defaultVia));
        }

        CaptureStdout();
        // Built only after the settings and the route are in place, because the warning comes
        // once, at start. One tick gives it the chance to appear before the output is taken.
        UdpBroadcastPosix transport(port);
        receiveOneTick(transport);
        const auto output = GetCapturedStdout();
        const int received = repliesReceived(transport);
        std::fprintf(stderr, "%s: %d of %d replies from outside arrived\n", name.c_str(), received, replies);

        EXPECT_EQ(received, c.dropped ? 0 : replies);
        // The warning names the mode in force, the larger of the two values: all 1 with va 0 reads
        // "rp_filter 1 on va".
        const auto mode = std::to_string(std::max(c.all, c.link));
        EXPECT_EQ(occurrences(output, "rp_filter " + mode + " on va drops broadcast replies from devices outside its "
                                      "networks\r\n"),
                  c.dropped ? 1 : 0)
            << output;
        // The device sends only through network a, so vb is judged by the warning alone.
        EXPECT_EQ(occurrences(output, "on vb drops"), c.droppedOnB ? 1 : 0) << output;
    }
}

// Once per interface: at start, and for an interface that appears later.
TEST_F(ReversePathFilterTest, WarnsOnceAtStartAndAgainOnlyForANewInterface)
{
    // Without a default route, 2 makes both va and vb drop replies from outside, so each has a
    // reason to warn.
    ASSERT_TRUE(setRpFilter("all", 2));
    UdpBroadcastPosix transport(port);
    CaptureStdout();
    // The later ticks would show a repeated warning; the total has to stay at one line per link.
    for (int tick = 0; tick < 5; ++tick)
        receiveOneTick(transport);
    auto output = GetCapturedStdout();
    EXPECT_EQ(occurrences(output, " drops broadcast replies"), 2) << output;
    EXPECT_EQ(occurrences(output, "rp_filter 2 on va "), 1) << output;
    EXPECT_EQ(occurrences(output, "rp_filter 2 on vb "), 1) << output;

    ASSERT_TRUE(net.addPeer("c", "10.77.3.1/24", "10.77.3.2/24"));
    // Emptied so that the counts below cover only what is printed after the new link was added.
    output.clear();
    // The new address reaches the table with a delay, so ticks go on until its socket is reported.
    // Each pass appends its output, since the warning need not come in the last one.
    ASSERT_TRUE(waitUntil([&] {
        CaptureStdout();
        receiveOneTick(transport);
        output += GetCapturedStdout();
        return occurrences(output, "creating socket for 10.77.3.1") == 1;
    }));
    for (int tick = 0; tick < 5; ++tick) {
        CaptureStdout();
        receiveOneTick(transport);
        output += GetCapturedStdout();
    }
    // One line in total, and it is for vc, so va and vb were not warned about again.
    EXPECT_EQ(occurrences(output, " drops broadcast replies"), 1) << output;
    EXPECT_EQ(occurrences(output, "rp_filter 2 on vc "), 1) << output;
}
