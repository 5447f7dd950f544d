#include "UdpBroadcastPosix.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The expected bind error text in BindFailureSkipsOneAddressAndIsRetried repeats this number, so
// the two must change together.
constexpr uint16_t port = 50502;
// The text has 19 characters; the length of 20 takes in the terminating zero, which is therefore
// part of the datagram and of every comparison with it.
const std::string scan("BrenkDiscoverScanV0", 20);

// One device on a peer network: it hears broadcasts and unicasts on the port
// and answers from its own address, as the real devices do.
struct Device
{
    // -1 marks a socket that was not opened, so the destructor also works when SetUp stops early.
    int listener = -1;
    int sender = -1;

    ~Device()
    {
        if (listener >= 0)
            close(listener);
        if (sender >= 0)
            close(sender);
    }
};

class UdpBroadcastPosixTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(net.refusal(), "");
        // The default route points at network a, as a laptop's points at its
        // Wi-Fi while a device sits on the wired network b.
        ASSERT_TRUE(net.addTwoNetworks());
        openDevice("a", "10.77.1.2", &deviceA);
        openDevice("b", "10.77.2.2", &deviceB);
        // The addresses must be in the system's table before a test creates its transport, or the
        // first update could miss one and open too few sockets.
        ASSERT_TRUE(waitUntil([] { return tableCount("10.77.1.1") == 1 && tableCount("10.77.2.1") == 1; }));
    }

    void openDevice(const std::string& name, const char* address, Device* device)
    {
        device->listener = net.openPeerSocket(name, "0.0.0.0", port);
        device->sender = net.openPeerSocket(name, address, 0);
        ASSERT_GE(device->listener, 0);
        ASSERT_GE(device->sender, 0);
    }

    // Calls receive until a datagram with these bytes comes (returns the
    // captured debug output then) or the time is up.
    static bool receiveUntil(UdpBroadcast& transport, const std::string& bytes, std::string* output = nullptr)
    {
        // Only one capture of stdout can be active at a time in GoogleTest, so a caller must have
        // ended its own before calling this.
        CaptureStdout();
        auto found = waitUntil([&] {
            unsigned char buffer[256];
            // len goes in as the room in the buffer and comes back as the number of bytes
            // received, so it has to be set again before each call.
            int len = sizeof buffer;
            transport.receive(buffer, &len, 50);
            // Datagrams with other bytes are read and dropped here. Empty bytes would match a
            // receive that merely timed out, since that gives length 0 too.
            return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(len)) == bytes;
        });
        auto captured = GetCapturedStdout();
        if (output)
            *output = captured;
        return found;
    }

    // How many datagrams with these bytes arrive within the given time.
    static int countReceived(UdpBroadcast& transport, const std::string& bytes, int forMs)
    {
        int count = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(forMs);
        // Runs for the whole time even after a match, so that late copies are counted. Called
        // after receiveUntil has taken the first copy, a result of 0 means that no duplicate
        // followed.
        while (std::chrono::steady_clock::now() < deadline) {
            unsigned char buffer[256];
            int len = sizeof buffer;
            transport.receive(buffer, &len, 20);
            if (std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(len)) == bytes)
                ++count;
        }
        return count;
    }

    // Opening and closing sockets to match the current addresses happens inside receive, so a call
    // with zero timeout is enough to trigger it. A datagram read on the way is discarded, so call
    // this before sending anything that matters.
    static void update(UdpBroadcast& transport)
    {
        unsigned char buffer[256];
        int len = sizeof buffer;
        transport.receive(buffer, &len, 0);
    }

    // Same as update, but returns the debug lines, from which tests count the sockets created in
    // this one step.
    static std::string updateOutput(UdpBroadcast& transport)
    {
        CaptureStdout();
        update(transport);
        return GetCapturedStdout();
    }

    // Declared before the devices and so destroyed after them: their sockets are closed while the
    // network object still exists.
    VirtualNetwork net;
    Device deviceA;
    Device deviceB;
};

// Keeps one entry per matching datagram, duplicates included. Comparing the result with a list of
// one address thus checks the source and the count together.
std::vector<std::string> senders(const std::vector<Datagram>& datagrams, const std::string& bytes)
{
    std::vector<std::string> from;
    for (const auto& datagram : datagrams) {
        if (datagram.bytes == bytes)
            from.push_back(datagram.from);
    }
    return from;
}

} // namespace

TEST_F(UdpBroadcastPosixTest, ScanLeavesEveryNetworkByItsOwnInterface)
{
    UdpBroadcastPosix transport(port);
    // Opens the sockets before the capture starts, so the output below belongs to the send alone.
    update(transport);
    CaptureStdout();
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    auto output = GetCapturedStdout();

    EXPECT_EQ(senders(drain(deviceA.listener, 300), scan), std::vector<std::string>{"10.77.1.1"});
    // The default route leads to network a, so a scan sent without regard to the interface would
    // be missing here or carry the wrong source address.
    EXPECT_EQ(senders(drain(deviceB.listener, 300), scan), std::vector<std::string>{"10.77.2.1"});
    // One broadcast from each address: 10.77.1.1, 10.77.2.1 and 127.0.0.1.
    EXPECT_EQ(occurrences(output, "send msg to 255.255.255.255\r\n"), 3);
    EXPECT_STREQ(transport.errorText(), "");
    EXPECT_TRUE(transport.isOk());
}

// Devices answer to the program's address, to their network's broadcast
// address or to the limited broadcast address: each reply arrives once.
TEST_F(UdpBroadcastPosixTest, EveryKindOfReplyArrivesExactlyOnce)
{
    struct Case
    {
        const char* device;
        const char* destination;
    };
    const Case cases[] = {
        {"a", "10.77.1.1"}, {"a", "10.77.1.255"}, {"a", "255.255.255.255"},
        {"b", "10.77.2.1"}, {"b", "10.77.2.255"}, {"b", "255.255.255.255"},
    };
    UdpBroadcastPosix transport(port);
    update(transport);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " to " + c.destination);
        // A reference, not a copy: a copied Device would close the same descriptors a second time
        // when it goes out of scope.
        auto& device = std::string(c.device) == "a" ? deviceA : deviceB;
        auto reply = std::string("reply from ") + c.device + " to " + c.destination;
        ASSERT_TRUE(sendDatagram(device.sender, reply, c.destination, port));
        std::string output;
        EXPECT_TRUE(receiveUntil(transport, reply, &output));
        auto sender = std::string(c.device) == "a" ? "10.77.1.2" : "10.77.2.2";
        // The output spans all receive calls up to the match, so a reply that came in on two
        // sockets and was logged twice on the way would be noticed.
        EXPECT_EQ(occurrences(output, std::string("received msg from ") + sender + "\r\n"), 1);
        // Catches a second copy that is still queued on another socket, such as the broadcast
        // receiver beside the one for the address.
        EXPECT_EQ(countReceived(transport, reply, 300), 0);
    }
}

TEST_F(UdpBroadcastPosixTest, LoopbackAddressSendsAndReceives)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_STREQ(transport.errorText(), "");

    auto local = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(local, 0);
    EXPECT_TRUE(sendDatagram(local, "reply on loopback", "127.0.0.1", port));
    EXPECT_TRUE(receiveUntil(transport, "reply on loopback"));
    EXPECT_EQ(countReceived(transport, "reply on loopback", 300), 0);
    close(local);
}

TEST_F(UdpBroadcastPosixTest, FollowsAnAddressAddedAndRemoved)
{
    // Puts the peer into the same /24 as the address added later, which gives it a route for the
    // datagram sent there.
    ASSERT_TRUE(net.runInPeer("a", "ip addr add 10.77.3.2/24 dev pa"));
    UdpBroadcastPosix transport(port);
    update(transport);

    // Taken after the update, when the sockets for the existing addresses are open, so that the
    // later counts differ by the new address only.
    const auto withoutAddress = openDescriptors();
    ASSERT_TRUE(net.run("ip addr add 10.77.3.1/24 dev va"));
    std::string output;
    // The output is gathered over several updates because the new address need not be seen by the
    // first one. The count must be exactly one, so two sockets created in the same update would
    // never satisfy it.
    ASSERT_TRUE(waitUntil([&] {
        output += updateOutput(transport);
        return occurrences(output, "creating socket for 10.77.3.1\r\n") == 1;
    })) << output << tableCount("10.77.3.1");
    EXPECT_EQ(openDescriptors(), withoutAddress + 1);
    ASSERT_TRUE(sendDatagram(deviceA.sender, "to the new address", "10.77.3.1", port));
    EXPECT_TRUE(receiveUntil(transport, "to the new address"));

    ASSERT_TRUE(net.run("ip addr del 10.77.3.1/24 dev va"));
    // Waits for the system's table, not for the transport: once the address is gone from there,
    // the single update that follows has to close its socket.
    ASSERT_TRUE(waitUntil([] { return tableCount("10.77.3.1") == 0; }));
    // Closed with the address: adding it back opens a new socket.
    update(transport);
    EXPECT_EQ(openDescriptors(), withoutAddress) << "the socket of the vanished address stayed open";
    // Without this, the line from the first creation would already satisfy the count of one and
    // the wait would prove nothing.
    output.clear();
    ASSERT_TRUE(net.run("ip addr add 10.77.3.1/24 dev va"));
    EXPECT_TRUE(waitUntil([&] {
        output += updateOutput(transport);
        return occurrences(output, "creating socket for 10.77.3.1\r\n") == 1;
    }));
}

// The same address on two interfaces appears twice in the table, yet a second bind to it on the
// same port would fail or split the datagrams between two sockets. The transport has to treat both
// entries as one.
TEST_F(UdpBroadcastPosixTest, AddressListedTwiceGetsOneSocket)
{
    ASSERT_TRUE(net.run("ip addr add 10.77.9.9/32 dev va"));
    ASSERT_TRUE(net.run("ip addr add 10.77.9.9/32 dev vb"));
    // A /32 address brings no subnet route with it, so the peer needs this one to reach it.
    ASSERT_TRUE(net.runInPeer("a", "ip route add 10.77.9.9/32 dev pa"));
    ASSERT_TRUE(waitUntil([] { return tableCount("10.77.9.9") == 2; }));

    UdpBroadcastPosix transport(port);
    auto output = updateOutput(transport);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.9.9\r\n"), 1);
    ASSERT_TRUE(sendDatagram(deviceA.sender, "to the shared address", "10.77.9.9", port));
    EXPECT_TRUE(receiveUntil(transport, "to the shared address"));
    EXPECT_EQ(countReceived(transport, "to the shared address", 300), 0);
}

// Another program holds the port on the first address: the addresses after it
// still get their sockets, and the first is retried until it succeeds. The
// broadcast receiver cannot open either; the status says so, naming the
// holder (this test), and it is tried again with each scan only.
TEST_F(UdpBroadcastPosixTest, BindFailureSkipsOneAddressAndIsRetried)
{
    auto blocker = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in held{};
    held.sin_family = AF_INET;
    held.sin_addr.s_addr = ipv4("10.77.1.1");
    held.sin_port = htons(port);
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&held), sizeof held), 0);

    UdpBroadcastPosix transport(port);
    auto output = updateOutput(transport);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.1.1\r\n"), 1);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.2.1\r\n"), 1);
    EXPECT_EQ(occurrences(output, "creating socket for 127.0.0.1\r\n"), 1);
    // 98 is EADDRINUSE on Linux. The error text is set although the other two addresses got their
    // sockets.
    EXPECT_STREQ(transport.errorText(), "failed to bind socket to port 50502, 98");
    ASSERT_TRUE(sendDatagram(deviceB.sender, "to b while a is held", "10.77.2.1", port));
    EXPECT_TRUE(receiveUntil(transport, "to b while a is held"));
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_EQ(senders(drain(deviceB.listener, 300), scan), std::vector<std::string>{"10.77.2.1"});
    EXPECT_TRUE(senders(drain(deviceA.listener, 300), scan).empty());

    output = updateOutput(transport);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.1.1\r\n"), 1);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.2.1\r\n"), 0);
    EXPECT_EQ(occurrences(output, "creating socket for 0.0.0.0\r\n"), 0);

    const auto status = transport.status();
    // Both entries must show the same cause and holder. The loop variable hides the sockaddr_in of
    // the same name, which is not needed any more at this point.
    for (const auto& held : {status.addresses.at(0), status.broadcastReceiver}) {
        SCOPED_TRACE(dottedQuad(held.network.address));
        EXPECT_TRUE(held.portInUse);
        ASSERT_EQ(held.portHolders.size(), 1u);
        // The blocker belongs to this very process, so the holder found must have its own pid and
        // name.
        EXPECT_EQ(held.portHolders[0].pid, static_cast<unsigned long>(getpid()));
        EXPECT_EQ(held.portHolders[0].name, program_invocation_short_name);
    }
    EXPECT_EQ(status.addresses.at(0).network.address, ipv4("10.77.1.1"));
    EXPECT_FALSE(status.addresses.at(1).portInUse);

    close(blocker);
    output = updateOutput(transport);
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.1.1\r\n"), 1);
    ASSERT_TRUE(sendDatagram(deviceA.sender, "to a once freed", "10.77.1.1", port));
    EXPECT_TRUE(receiveUntil(transport, "to a once freed"));
    // The update above reopened only the address. The send is what opens the broadcast receiver
    // again, so its creation line is looked for in this output.
    CaptureStdout();
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_EQ(occurrences(GetCapturedStdout(), "creating socket for 0.0.0.0\r\n"), 1);
    EXPECT_EQ(senders(drain(deviceA.listener, 300), scan), std::vector<std::string>{"10.77.1.1"});
    ASSERT_TRUE(sendDatagram(deviceA.sender, "broadcast once freed", "10.77.1.255", port));
    EXPECT_TRUE(receiveUntil(transport, "broadcast once freed"));
    EXPECT_TRUE(transport.status().broadcastReceiver.openError.empty());
}

// With 70 more addresses, 73 sockets and the broadcast receiver: devices
// behind the last addresses in table order are heard as well as the first.
TEST_F(UdpBroadcastPosixTest, WaitsOnEverySocketBeyondThe64th)
{
    // The host number 200 lies outside the range 1 to 70 used below, so the peer does not collide
    // with one of the local addresses.
    ASSERT_TRUE(net.runInPeer("a", "ip addr add 10.77.4.200/24 dev pa"));
    for (int i = 1; i <= 70; ++i)
        ASSERT_TRUE(net.run("ip addr add 10.77.4." + std::to_string(i) + "/24 dev va"));
    ASSERT_TRUE(waitUntil([] { return tableCount("10.77.4.70") == 1; }));

    UdpBroadcastPosix transport(port);
    std::string output;
    ASSERT_TRUE(waitUntil([&] {
        output += updateOutput(transport);
        return occurrences(output, "creating socket for 10.77.4.70\r\n") == 1;
    }));
    // The text ends after the third number, so it matches the lines of all 70 added addresses: one
    // socket each, none created twice during the repeated updates.
    EXPECT_EQ(occurrences(output, "creating socket for 10.77.4."), 70);

    auto local = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(local, 0);
    ASSERT_TRUE(sendDatagram(deviceA.sender, "to the last network address", "10.77.4.70", port));
    EXPECT_TRUE(receiveUntil(transport, "to the last network address"));
    // The three sends cover the last added address, the loopback address and the broadcast
    // receiver, so a wait that left out sockets past some limit would miss at least one of them.
    ASSERT_TRUE(sendDatagram(local, "to the last address", "127.0.0.1", port));
    EXPECT_TRUE(receiveUntil(transport, "to the last address"));
    ASSERT_TRUE(sendDatagram(deviceA.sender, "broadcast", "255.255.255.255", port));
    EXPECT_TRUE(receiveUntil(transport, "broadcast"));
    close(local);
}

// Descriptors above 1023 are out of reach of select(); the wait must not care.
TEST_F(UdpBroadcastPosixTest, WorksWithDescriptorsAbove1023)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // The soft limit can be raised only as far as the hard one without privileges, so a hard limit
    // below 2048 leaves no way to run this test.
    if (limit.rlim_max < 2048)
        GTEST_SKIP() << "the descriptor limit is too low here";
    auto previous = limit;
    limit.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> filler;
    // dup returns the lowest free descriptor, so once it reaches 1100 all lower numbers are taken
    // and each socket the transport opens lies above 1023.
    for (int fd = dup(0); fd >= 0 && fd < 1100; fd = dup(0))
        filler.push_back(fd);

    {
        // The inner scope closes the transport's sockets before the fillers are released and the
        // old limit returns.
        UdpBroadcastPosix transport(port);
        update(transport);
        ASSERT_TRUE(sendDatagram(deviceB.sender, "high descriptor", "10.77.2.1", port));
        EXPECT_TRUE(receiveUntil(transport, "high descriptor"));
        ASSERT_TRUE(sendDatagram(deviceB.sender, "high broadcast", "255.255.255.255", port));
        EXPECT_TRUE(receiveUntil(transport, "high broadcast"));
    }
    for (auto fd : filler)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &previous);
}

// A host flooding one network must not keep the replies on another waiting
// behind its datagrams: ready sockets take turns, one batch each.
TEST_F(UdpBroadcastPosixTest, FloodOnOneNetworkDoesNotStarveAnother)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(sendDatagram(deviceA.sender, "flood", "10.77.1.1", port));
    ASSERT_TRUE(sendDatagram(deviceB.sender, "reply", "10.77.2.1", port));
    // Give the kernel time to queue all of them before the first read.
    usleep(200 * 1000);

    int calls = 0;
    bool replied = false;
    // The bound of 200 ends the loop if the reply never comes. Each call hands out at most one
    // datagram, so the number of calls tells how many were served before the reply.
    while (!replied && calls < 200) {
        unsigned char buffer[256];
        int len = sizeof buffer;
        transport.receive(buffer, &len, 50);
        ++calls;
        replied = std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(len)) == "reply";
    }
    EXPECT_TRUE(replied);
    // In the worst case the flooded socket is read first and its whole batch is handed out before
    // the other socket gets its turn. With a batch of 16, for example, the reply would have to
    // come by call 17.
    EXPECT_LE(calls, SocketPlatform::maxBatch + 1);
}

// Empty and oversize datagrams from any host cannot throttle reading: the
// reports among them drain in one tick, one receive call per report.
TEST_F(UdpBroadcastPosixTest, ReportsAmongJunkDrainInOneTick)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    const int rounds = 300;
    // Each round sends five datagrams, two of them reports and three junk, on both the unicast and
    // the broadcast path. In 300 rounds that makes 600 reports among 1500 datagrams.
    for (int i = 0; i < rounds; ++i) {
        ASSERT_TRUE(sendDatagram(deviceA.sender, "", "10.77.1.1", port));
        ASSERT_TRUE(sendDatagram(deviceA.sender, "unicast report", "10.77.1.1", port));
        ASSERT_TRUE(sendDatagram(deviceA.sender, std::string(300, 'x'), "10.77.1.1", port));
        ASSERT_TRUE(sendDatagram(deviceB.sender, std::string(1000, 'y'), "255.255.255.255", port));
        ASSERT_TRUE(sendDatagram(deviceB.sender, "broadcast report", "255.255.255.255", port));
    }
    usleep(200 * 1000);

    CaptureStdout();
    int calls = 0;
    const int reports = receiveOneTick(transport, &calls);
    GetCapturedStdout();
    EXPECT_EQ(reports, 2 * rounds);
    // 600 calls return a report and one more finds nothing left. A call that came back
    // empty-handed for a junk datagram would raise the count above 601.
    EXPECT_EQ(calls, 2 * rounds + 1);
}

// Datagrams are read from the kernel in batches and handed out one per call:
// every one with content comes out once, in order, with its own sender and
// socket, across batch ends, and no junk among them passes as a datagram.
TEST_F(UdpBroadcastPosixTest, BatchesHandOutEveryDatagramInOrder)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    // Not a multiple of a batch, so that a batch ends on a datagram, on junk
    // and part-way.
    const int count = 3 * SocketPlatform::maxBatch + 7;
    for (int i = 0; i < count; ++i) {
        const auto number = std::to_string(i);
        ASSERT_TRUE(sendDatagram(deviceA.sender, "a" + number, "10.77.1.1", port));
        if (i % 3 == 0) {
            // At least 257 bytes, one more than the receive buffer below holds, so each of these
            // is junk whatever i is. With i = 0 or 15, an empty datagram follows as well.
            ASSERT_TRUE(sendDatagram(deviceA.sender, std::string(257 + i, 'x'), "10.77.1.1", port));
        }
        if (i % 5 == 0) {
            ASSERT_TRUE(sendDatagram(deviceA.sender, "", "10.77.1.1", port));
        }
        ASSERT_TRUE(sendDatagram(deviceB.sender, "b" + number, "255.255.255.255", port));
    }
    usleep(200 * 1000);

    std::vector<std::string> fromA;
    std::vector<std::string> fromB;
    CaptureStdout();
    // There are 2 * count datagrams with content, so twice that many calls leave room for empty
    // results and still end the loop if moreWaiting stays true.
    for (int calls = 0; calls < 4 * count; ++calls) {
        unsigned char buffer[256];
        int len = sizeof buffer;
        transport.receive(buffer, &len, 20);
        // Length 0 alone does not mean the end, because a call may return nothing while other
        // datagrams are known to wait. Only both conditions together stop the loop.
        if (len == 0 && !transport.moreWaiting())
            break;
        if (len == 0)
            continue;
        const std::string bytes(reinterpret_cast<char*>(buffer), static_cast<size_t>(len));
        const auto arrival = transport.lastArrival();
        if (bytes[0] == 'a') {
            EXPECT_EQ(dotted(arrival.sender), "10.77.1.2") << bytes;
            EXPECT_EQ(dotted(arrival.localAddress), "10.77.1.1") << bytes;
            fromA.push_back(bytes.substr(1));
        } else {
            EXPECT_EQ(dotted(arrival.sender), "10.77.2.2") << bytes;
            EXPECT_EQ(arrival.localAddress, 0u) << bytes;
            fromB.push_back(bytes.substr(1));
        }
    }
    GetCapturedStdout();
    std::vector<std::string> expected;
    for (int i = 0; i < count; ++i)
        expected.push_back(std::to_string(i));
    // Each list must run from 0 to count - 1, which shows a loss, a duplicate or a swap at once.
    // How the two sockets interleave is left open.
    EXPECT_EQ(fromA, expected);
    EXPECT_EQ(fromB, expected);
}

// The event loop tells which socket it saw readable: that one is read first,
// without asking the system, and once it is read to the end a receive says
// nothing more is known until it may ask again; then the others come.
TEST_F(UdpBroadcastPosixTest, SocketSeenReadableIsReadFirst)
{
    struct Handles : SocketWatch
    {
        std::vector<SocketHandle> open;
        void opened(SocketHandle handle) override { open.push_back(handle); }
        void closing(SocketHandle) override {}
    } watch;
    UdpBroadcastPosix transport(port);
    // Set before the first update, since that is when the sockets are opened and their handles
    // reported.
    transport.setSocketWatch(&watch);
    update(transport);
    SocketHandle unicast = 0;
    for (auto handle : watch.open) {
        sockaddr_in bound{};
        socklen_t size = sizeof bound;
        // The handles come without addresses, so the kernel is asked what each is bound to. 0
        // stays as the mark for not found.
        getsockname(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&bound), &size);
        unicast = bound.sin_addr.s_addr == ipv4("10.77.1.1") ? handle : unicast;
    }
    ASSERT_NE(unicast, 0u);
    // The broadcast is sent first, so order of arrival cannot explain why the unicast is read
    // first below.
    ASSERT_TRUE(sendDatagram(deviceB.sender, "broadcast", "255.255.255.255", port));
    ASSERT_TRUE(sendDatagram(deviceA.sender, "unicast", "10.77.1.1", port));
    usleep(100 * 1000);

    auto next = [&] {
        unsigned char buffer[256];
        int len = sizeof buffer;
        transport.receive(buffer, &len, 0);
        return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(len));
    };
    CaptureStdout();
    transport.noteReadable(unicast);
    EXPECT_EQ(next(), "unicast");
    EXPECT_EQ(dotted(transport.lastArrival().localAddress), "10.77.1.1");
    // The noted socket is read to the end here. The empty result comes although a broadcast is
    // waiting, which the next call finds after asking the system.
    EXPECT_EQ(next(), "");
    EXPECT_EQ(next(), "broadcast");
    EXPECT_EQ(next(), "");
    GetCapturedStdout();
    transport.setSocketWatch(nullptr);
}

// A datagram of 256 bytes just fits. One of 257 is refused as a whole with error 90, EMSGSIZE on
// Linux, instead of being cut to 256, and the socket must go on working afterwards.
TEST_F(UdpBroadcastPosixTest, DatagramLengthsAtTheBufferEdge)
{
    struct Case
    {
        size_t size;
        int expectedLen;
        const char* debug;
        const char* error;
    };
    const Case cases[] = {
        {0, 0, "received msg from 10.77.1.2\r\n", ""},
        {255, 255, "received msg from 10.77.1.2\r\n", ""},
        {256, 256, "received msg from 10.77.1.2\r\n", ""},
        {257, 0, "failed to recvfrom, 90\r\n", "failed to recvfrom, 90"},
        {1000, 0, "failed to recvfrom, 90\r\n", "failed to recvfrom, 90"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A new transport for each case, so that errorText starts empty and cannot carry over from
        // the case before.
        UdpBroadcastPosix transport(port);
        update(transport);
        std::string datagram(c.size, 'x');
        ASSERT_TRUE(sendDatagram(deviceA.sender, datagram, "10.77.1.1", port));
        unsigned char buffer[256];
        int len = 0;
        std::string output;
        // A zero-length datagram also yields length 0: the debug line tells.
        ASSERT_TRUE(waitUntil([&] {
            // The fill value shows which bytes receive has written: those past the returned length
            // must come back as zeros, one byte for a length of 255 and all 256 for a refused
            // datagram.
            std::memset(buffer, 0xAA, sizeof buffer);
            len = sizeof buffer;
            CaptureStdout();
            transport.receive(buffer, &len, 50);
            output += GetCapturedStdout();
            return occurrences(output, "received msg from") + occurrences(output, "failed to recvfrom") > 0;
        }));
        EXPECT_EQ(len, c.expectedLen);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(len)),
                  datagram.substr(0, static_cast<size_t>(len)));
        EXPECT_EQ(occurrences(output, c.debug), 1);
        EXPECT_STREQ(transport.errorText(), c.error);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer) + len, sizeof buffer - static_cast<size_t>(len)),
                  std::string(sizeof buffer - static_cast<size_t>(len), '\0'));
        ASSERT_TRUE(sendDatagram(deviceA.sender, "next", "10.77.1.1", port));
        EXPECT_TRUE(receiveUntil(transport, "next"));
    }
}

// Does without the fixture, whose networks would supply addresses. With the loopback address
// removed too, the transport has nothing to open a socket for, and that must not count as an
// error.
TEST(UdpBroadcastPosixNoAddress, SendsNothingAndReceivesNothing)
{
    VirtualNetwork net;
    ASSERT_EQ(net.refusal(), "");
    ASSERT_TRUE(net.run("ip addr flush dev lo"));
    ASSERT_TRUE(waitUntil([] { return listLocalAddresses().empty(); }));

    UdpBroadcastPosix transport(port);
    CaptureStdout();
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    unsigned char buffer[256];
    std::memset(buffer, 0xAA, sizeof buffer);
    int len = sizeof buffer;
    transport.receive(buffer, &len, 0);
    // The capture covers the send and the receive, so empty output means that neither tried to
    // create a socket or to send.
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(len, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), sizeof buffer), std::string(sizeof buffer, '\0'));
    EXPECT_TRUE(transport.isOk());
    EXPECT_STREQ(transport.errorText(), "");

    ASSERT_TRUE(net.run("ip addr add 127.0.0.1/8 dev lo"));
    ASSERT_TRUE(waitUntil([] { return tableCount("127.0.0.1") == 1; }));
}

// The kernel grants a receive buffer up to net.core.rmem_max, which only the
// administrator raises; the log tells when it granted less than asked for.
TEST(PosixSocketsReceiveBuffer, CapIsLogged)
{
    VirtualNetwork net;
    ASSERT_EQ(net.refusal(), "");
    std::ifstream limit("/proc/sys/net/core/rmem_max");
    int rmemMax = 0;
    ASSERT_TRUE(limit >> rmemMax);

    struct Case
    {
        int asked;
        std::string line;
    };
    // One request below the cap, which must log nothing, and one 4096 bytes above it, so the test
    // fits whatever limit the machine has.
    const Case cases[] = {
        {rmemMax / 2, ""},
        {rmemMax + 4096, "receive buffer: " + std::to_string(rmemMax) + " bytes of the " +
                             std::to_string(rmemMax + 4096) + " asked for; net.core.rmem_max caps it\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        PosixSockets platform(c.asked);
        SocketHandle handle = 0;
        CaptureStdout();
        ASSERT_TRUE(platform.create(&handle));
        EXPECT_EQ(GetCapturedStdout(), c.line);
        int granted = 0;
        socklen_t size = sizeof granted;
        ASSERT_EQ(getsockopt(static_cast<int>(handle), SOL_SOCKET, SO_RCVBUF, &granted, &size), 0);
        // Linux doubles the requested size for its own bookkeeping and reports the doubled value.
        // With a cap of 212992, asking for 106496 gives 212992, and asking for 217088 is cut to
        // the cap and gives 425984.
        EXPECT_EQ(granted, 2 * std::min(c.asked, rmemMax));
        platform.close(handle);
    }
}

// What the kernel dropped for a full buffer is counted as its own counter
// has it, before anything is read.
TEST_F(UdpBroadcastPosixTest, CountsDatagramsDroppedForAFullBuffer)
{
    auto rcvbufErrors = [] {
        std::ifstream snmp("/proc/self/net/snmp");
        std::string names, values, line;
        while (std::getline(snmp, line)) {
            if (line.rfind("Udp: ", 0) == 0)
                (names.empty() ? names : values) = line;
        }
        std::istringstream nameWords(names), valueWords(values);
        std::string name, value;
        while (nameWords >> name && valueWords >> value) {
            if (name == "RcvbufErrors")
                return std::stol(value);
        }
        return -1L;
    };
    UdpBroadcastPosix transport(port);
    update(transport);
    const auto before = rcvbufErrors();
    // Far more than a 2 MiB buffer holds, sent while nothing reads.
    for (int i = 0; i < 30000; ++i)
        sendDatagram(deviceA.sender, "junk", "10.77.1.1", port);
    const auto dropped = rcvbufErrors() - before;
    ASSERT_GT(dropped, 0);
    uint32_t flooded = 0;
    parseDottedQuad("10.77.1.1", &flooded);
    EXPECT_EQ(transport.lostDatagrams()[flooded], static_cast<uint64_t>(dropped));
}

// A refused send costs only that socket, and only until the next update.
TEST_F(UdpBroadcastPosixTest, SendFailureIsNotPermanent)
{
    ASSERT_TRUE(net.run("nft add table ip brenktest"));
    ASSERT_TRUE(net.run("nft 'add chain ip brenktest out { type filter hook output priority 0; }'"));
    // Dropping in the output hook makes the send call itself fail with EPERM, unlike a loss on the
    // way, which the sender would not notice. Only interface va is hit, so network b keeps
    // working.
    ASSERT_TRUE(net.run("nft add rule ip brenktest out oifname va drop"));

    UdpBroadcastPosix transport(port);
    update(transport);
    const auto withEverySocket = openDescriptors();
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_EQ(openDescriptors(), withEverySocket - 1) << "the socket that failed to send stayed open";
    EXPECT_STREQ(transport.errorText(), "failed to sendto, 1");
    EXPECT_TRUE(transport.isOk());
    EXPECT_TRUE(senders(drain(deviceA.listener, 300), scan).empty());
    EXPECT_EQ(senders(drain(deviceB.listener, 300), scan), std::vector<std::string>{"10.77.2.1"});
    EXPECT_EQ(occurrences(updateOutput(transport), "creating socket for 10.77.1.1\r\n"), 1);

    ASSERT_TRUE(net.run("nft delete table ip brenktest"));
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_EQ(senders(drain(deviceA.listener, 300), scan), std::vector<std::string>{"10.77.1.1"});
    EXPECT_EQ(senders(drain(deviceB.listener, 300), scan), std::vector<std::string>{"10.77.2.1"});
    ASSERT_TRUE(sendDatagram(deviceA.sender, "after recovery", "10.77.1.1", port));
    EXPECT_TRUE(receiveUntil(transport, "after recovery"));
}

// poll() refuses more descriptors than the process may open: one failed wait
// is reported for that call only.
TEST_F(UdpBroadcastPosixTest, WaitFailureIsNotPermanent)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    ASSERT_TRUE(sendDatagram(deviceA.sender, "waiting", "10.77.1.1", port));

    rlimit previous{};
    getrlimit(RLIMIT_NOFILE, &previous);
    auto tight = previous;
    // poll refuses a set with more entries than the soft limit allows, here 1, while sockets that
    // are already open stay usable. The transport waits on several sockets, so the call fails with
    // 22, EINVAL.
    tight.rlim_cur = 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    unsigned char buffer[256];
    int len = sizeof buffer;
    transport.receive(buffer, &len, 0);
    // Restored before the checks, so that a failing one does not leave the process unable to open
    // files.
    setrlimit(RLIMIT_NOFILE, &previous);

    EXPECT_EQ(len, 0);
    EXPECT_STREQ(transport.errorText(), "poll() failed, 22");
    EXPECT_TRUE(transport.isOk());
    // The failed wait read nothing, so the datagram sent before it is still queued in the kernel
    // and must come out now.
    EXPECT_TRUE(receiveUntil(transport, "waiting"));
}

TEST_F(UdpBroadcastPosixTest, InterruptedWaitIsNoFailure)
{
    struct sigaction action{};
    // The handler does nothing but has to exist: by default SIGUSR1 ends the process, and an
    // ignored signal would not interrupt the wait.
    action.sa_handler = [](int) {};
    struct sigaction previous{};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    UdpBroadcastPosix transport(port);
    update(transport);
    std::atomic<bool> done{false};
    // Taken here because pthread_kill has to hit the thread that sits in receive; a signal handled
    // by another thread would not interrupt it.
    auto waiter = pthread_self();
    std::thread interrupter([&] {
        // Repeats every 20 ms because a single signal could arrive before the wait has begun and
        // miss it.
        while (!done) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    unsigned char buffer[256];
    int len = sizeof buffer;
    transport.receive(buffer, &len, 2000);
    done = true;
    // The thread must have ended before the old handler returns, or a late signal could meet the
    // default action and end the process.
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_EQ(len, 0);
    // An interrupted wait gives EINTR, which must not appear as an error; the call simply returns
    // no data.
    EXPECT_STREQ(transport.errorText(), "");
    ASSERT_TRUE(sendDatagram(deviceA.sender, "after the signal", "10.77.1.1", port));
    EXPECT_TRUE(receiveUntil(transport, "after the signal"));
}

// An unchecked network gets no scan and no hearing: nothing leaves for the
// device on it, as its own listener counts, and nothing it sends is taken
// in, whether to the computer's address there or by broadcast, which the
// wildcard receiver of the other network would hear. Checked again, it is
// scanned at the next send.
TEST_F(UdpBroadcastPosixTest, UncheckedNetworkIsNeitherScannedNorHeard)
{
    UdpBroadcastPosix transport(port);
    update(transport);
    NetworkSelection selection;
    selection.setChecked({ipv4("10.77.2.1"), ipv4("255.255.255.0"), "vb"}, false);
    transport.setNetworkSelection(selection);
    for (int i = 0; i < 3; ++i)
        transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));

    EXPECT_EQ(senders(drain(deviceA.listener, 300), scan).size(), 3u);
    EXPECT_EQ(drain(deviceB.listener, 300).size(), 0u);
    const auto status = transport.status();
    ASSERT_EQ(status.unchecked.size(), 1u);
    EXPECT_EQ(status.unchecked[0].adapter, "vb");
    EXPECT_FALSE(status.outsideEveryNetwork("10.77.2.9"));
    for (const auto& entry : status.addresses)
        EXPECT_NE(dotted(entry.network.address), "10.77.2.1");

    for (const char* destination : {"10.77.2.1", "10.77.2.255", "255.255.255.255"})
        ASSERT_TRUE(sendDatagram(deviceB.sender, std::string("unheard to ") + destination, destination, port));
    ASSERT_TRUE(sendDatagram(deviceA.sender, "heard", "255.255.255.255", port));
    std::string output;
    EXPECT_TRUE(receiveUntil(transport, "heard", &output));
    EXPECT_EQ(occurrences(output, "received msg from 10.77.2.2\r\n"), 0) << output;
    EXPECT_EQ(countReceived(transport, "unheard to 255.255.255.255", 300), 0);

    transport.setNetworkSelection({});
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
    EXPECT_EQ(senders(drain(deviceB.listener, 300), scan), std::vector<std::string>{"10.77.2.1"});
}
