#include "UdpBroadcastWinsock.h"

#include "LocalAddressTable.h"
#include "WinsockTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>

namespace {

// The bind error expected in BindFailureSkipsOnlyThatAddressAndIsRetried spells this number out,
// so the two change together.
constexpr int port = 50502;
// Peers that stand for devices send from another port of the same network.
constexpr int devicePort = 50600;
// The name has 19 characters; the length of 20 takes in the terminating zero, which is part of the
// datagram. Without the explicit length the string would stop before it.
const std::string scan("BrenkDiscoverScanV0", 20);

struct Received
{
    int length;
    std::string bytes;
};

// One datagram with content, read on as the task does while a receive that
// spent its time on junk says more is waiting: on a busy machine the junk
// before a datagram can outlast that time.
Received receiveOne(UdpBroadcast& transport, unsigned int timeoutMs, int capacity = 256)
{
    // Nothing checks capacity against this size, so a caller must not pass more than 256.
    unsigned char buffer[256];
    int length = 0;
    do {
        // The length goes in as the room in the buffer and comes out as the bytes received. A pass
        // that met only junk leaves 0 in it, so it is set again before each call.
        length = capacity;
        transport.receive(buffer, &length, timeoutMs);
    } while (length == 0 && transport.moreWaiting());
    // Built from the length, not from a terminator, so zero bytes inside a datagram survive. After
    // a time-out the length is 0 and the string is empty.
    return {length, std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length))};
}

// The transport opens its sockets at its first operation; datagrams that
// arrive before that reach no socket.
void openSockets(UdpBroadcast& transport)
{
    // The result is dropped, so a datagram already waiting would be lost here: call this before
    // the peers send. The tests also use it after an address change or a released port, to make
    // the transport bring its sockets up to date.
    receiveOne(transport, 0);
}

void sendScan(UdpBroadcast& transport)
{
    transport.send(reinterpret_cast<const unsigned char*>(scan.data()), static_cast<int>(scan.size()));
}

// A set drops repeats, so comparing its size with the number of datagrams shows whether a sender
// was heard twice.
std::set<std::string> senders(const std::vector<Datagram>& datagrams)
{
    std::set<std::string> result;
    for (const auto& datagram : datagrams)
        result.insert(datagram.sender);
    return result;
}

// Wine accepts the interface-change registration but never calls back, so
// each test reports the state it changed itself.
class UdpBroadcastWinsockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_NETWORKS();
        // Takes no transport, so what it marks is shared by the process. Called here, it makes a
        // new transport read the addresses as they are now, not as an earlier test left them.
        onIpInterfaceChange();
    }
};

TEST_F(UdpBroadcastWinsockTest, OpensASocketPerAddressAndBroadcastsFromEach)
{
    // Bound to the same port on the wildcard address, this peer hears the broadcasts the transport
    // itself sends.
    Peer listener("0.0.0.0", port);
    ASSERT_TRUE(listener.isBound());

    testing::internal::CaptureStdout();
    UdpBroadcastWinsock transport(port);
    // Copied into a string before the scan, so the later check still sees the text of a transport
    // that has done nothing yet.
    const std::string freshError = transport.errorText();
    sendScan(transport);
    const auto output = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(transport.isOk());
    EXPECT_EQ(freshError, "");
    EXPECT_STREQ(transport.errorText(), "");
    const auto addresses = platformAddresses();
    for (const auto address : addresses)
        EXPECT_EQ(countOf(output, "creating socket for " + dottedText(address) + "\r"), 1) << output;
    EXPECT_EQ(countOf(output, "send msg to 255.255.255.255\r"), static_cast<int>(addresses.size())) << output;

    const auto datagrams = listener.receiveAll();
    for (const auto& datagram : datagrams)
        EXPECT_EQ(datagram.bytes, scan);
    EXPECT_EQ(senders(datagrams).size(), datagrams.size()) << "a datagram arrived twice";
    EXPECT_EQ(senders(datagrams).count("10.77.1.1"), 1u);
    EXPECT_EQ(senders(datagrams).count("10.77.2.1"), 1u);
}

// An unchecked network, named by the adapter's friendly name as the window
// keeps it, gets no scan; checked again, it gets the next one.
TEST_F(UdpBroadcastWinsockTest, UncheckedNetworkGetsNoScan)
{
    Peer listener("0.0.0.0", port);
    ASSERT_TRUE(listener.isBound());
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    NetworkSelection selection;
    selection.setLeftOutTexts({"bwb0 10.77.2.0/24"});
    transport.setNetworkSelection(selection);
    sendScan(transport);
    auto from = senders(listener.receiveAll());
    EXPECT_EQ(from.count("10.77.1.1"), 1u);
    EXPECT_EQ(from.count("10.77.2.1"), 0u);
    ASSERT_EQ(transport.status().unchecked.size(), 1u);
    EXPECT_EQ(transport.status().unchecked[0].adapter, "bwb0");

    transport.setNetworkSelection({});
    sendScan(transport);
    from = senders(listener.receiveAll());
    EXPECT_EQ(from.count("10.77.2.1"), 1u);
    EXPECT_TRUE(transport.status().unchecked.empty());
}

// The three destinations are a plain address, the broadcast address of one network and the limited
// broadcast address. For each, two datagrams are queued before the first receive, so a call that
// merged them or dropped the second would show in the lengths 5 and 12.
TEST_F(UdpBroadcastWinsockTest, ReceivesOneDatagramPerCallForEveryKindOfAddressing)
{
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    Peer device("10.77.1.1", devicePort);
    ASSERT_TRUE(device.isBound());

    for (const char* destination : {"10.77.1.1", "10.77.1.255", "255.255.255.255"}) {
        SCOPED_TRACE(destination);
        ASSERT_TRUE(device.sendTo(destination, port, "first"));
        ASSERT_TRUE(device.sendTo(destination, port, "second reply"));

        testing::internal::CaptureStdout();
        const auto first = receiveOne(transport, 5000);
        const auto second = receiveOne(transport, 5000);
        // A time-out of 0 only looks. A broadcast handed over a second time through another socket
        // would turn up here.
        const auto none = receiveOne(transport, 0);
        const auto output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(first.length, 5);
        EXPECT_EQ(first.bytes, "first");
        EXPECT_EQ(second.length, 12);
        EXPECT_EQ(second.bytes, "second reply");
        EXPECT_EQ(none.length, 0);
        EXPECT_EQ(countOf(output, "received msg from 10.77.1.1\r"), 2) << output;
    }
    EXPECT_TRUE(transport.isOk());
}

// A host flooding one network must not keep the replies on another waiting
// behind its datagrams: ready sockets take turns.
TEST_F(UdpBroadcastWinsockTest, FloodOnOneNetworkDoesNotStarveAnother)
{
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    Peer flooder("10.77.1.1", devicePort);
    Peer device("10.77.2.1", devicePort);
    ASSERT_TRUE(flooder.isBound());
    ASSERT_TRUE(device.isBound());
    // The whole flood is queued ahead of the reply. Read in order of arrival, the reply would come
    // at call 201, and the loop below gives up after 200.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(flooder.sendTo("10.77.1.1", port, "flood"));
    ASSERT_TRUE(device.sendTo("10.77.2.1", port, "reply"));

    testing::internal::CaptureStdout();
    int calls = 0;
    bool replied = false;
    while (!replied && calls < 200) {
        replied = receiveOne(transport, 5000).bytes == "reply";
        ++calls;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(replied);
    // With three sockets taking turns the reply comes within the first few calls; a socket drained
    // before the next gets its turn would go far past 4.
    EXPECT_LE(calls, 4);
}

// An oversize and an empty datagram are consumed within the call that meets
// them; the call goes on to the datagram behind them.
TEST_F(UdpBroadcastWinsockTest, JunkIsConsumedOnTheWayToTheNextDatagram)
{
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    Peer device("10.77.2.1", devicePort);
    // The receive capacity is 256, so 257 bytes are one too many, while the 256 sent last just
    // fit. The pair pins the limit from both sides.
    ASSERT_TRUE(device.sendTo("10.77.2.1", port, std::string(257, 'x')));
    ASSERT_TRUE(device.sendTo("10.77.2.1", port, ""));
    ASSERT_TRUE(device.sendTo("10.77.2.1", port, std::string(256, 'y')));
    // Lets all three datagrams arrive first, so that one call meets the junk and the good datagram
    // together.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    testing::internal::CaptureStdout();
    const auto full = receiveOne(transport, 5000);
    const auto none = receiveOne(transport, 0);
    const auto output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(full.bytes, std::string(256, 'y'));
    EXPECT_EQ(none.length, 0);
    // 10040 is WSAEMSGSIZE. The text outlives the good datagram read after it: a successful
    // receive does not clear the last error.
    EXPECT_STREQ(transport.errorText(), "failed to recvfrom, 10040");
    EXPECT_EQ(countOf(output, "failed to recvfrom, 10040\r"), 1) << output;
    // Three datagrams came in and one failed as oversize; the empty one is logged as received
    // although no call returns it.
    EXPECT_EQ(countOf(output, "received msg from 10.77.2.1\r"), 2) << output;
    EXPECT_TRUE(transport.isOk());
}

// Empty and oversize datagrams from any host cannot throttle reading: the
// reports among them drain in one tick, one receive call per report.
TEST_F(UdpBroadcastWinsockTest, ReportsAmongJunkDrainInOneTick)
{
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    Peer first("10.77.1.1", devicePort);
    Peer second("10.77.2.1", devicePort);
    // Few enough to fit the sockets' default receive buffers.
    const int rounds = 40;
    // Each round queues two reports among three junk datagrams. The second network carries the
    // most: 40 times 1000 + 13 bytes, or 40520.
    for (int i = 0; i < rounds; ++i) {
        ASSERT_TRUE(first.sendTo("10.77.1.1", port, ""));
        ASSERT_TRUE(first.sendTo("10.77.1.1", port, "report on one"));
        ASSERT_TRUE(first.sendTo("10.77.1.1", port, std::string(300, 'x')));
        ASSERT_TRUE(second.sendTo("10.77.2.255", port, std::string(1000, 'y')));
        ASSERT_TRUE(second.sendTo("10.77.2.255", port, "report on two"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    testing::internal::CaptureStdout();
    int reports = 0;
    int calls = 0;
    // A call stopped by the bound on junk on a slow machine is not counted.
    for (int length = 1; length != 0 || transport.moreWaiting();) {
        // The length starts at 1 just to enter the loop. With a time-out of 0, a length of 0 and
        // nothing more waiting mean the queues are empty.
        length = receiveOne(transport, 0).length;
        reports += length > 0;
        calls += transport.moreWaiting() ? 0 : 1;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(reports, 2 * rounds);
    // 80 calls return a report and one more finds nothing, which makes 81. Junk that used up a
    // call of its own would push the count higher.
    EXPECT_EQ(calls, 2 * rounds + 1);
}

TEST_F(UdpBroadcastWinsockTest, BindFailureSkipsOnlyThatAddressAndIsRetried)
{
    // The last argument, false, binds without address reuse, which shuts the transport out of this
    // address. Held by pointer so that the port can be freed in the middle of the test.
    auto blocker = std::make_unique<Peer>("10.77.1.1", port, false);
    ASSERT_TRUE(blocker->isBound());

    testing::internal::CaptureStdout();
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    auto output = testing::internal::GetCapturedStdout();
    // WSAEACCES: the blocker holds the port exclusively.
    EXPECT_EQ(std::string(transport.errorText()), "failed to bind socket to port 50502, 10013");
    EXPECT_EQ(countOf(output, "creating socket for 10.77.1.1\r"), 1) << output;
    EXPECT_EQ(countOf(output, "creating socket for 10.77.2.1\r"), 1) << output;

    Peer device("10.77.2.1", devicePort);
    ASSERT_TRUE(device.sendTo("10.77.2.1", port, "behind the blocked one"));
    EXPECT_EQ(receiveOne(transport, 5000).bytes, "behind the blocked one");

    blocker.reset();
    testing::internal::CaptureStdout();
    openSockets(transport);
    output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "creating socket for 10.77.1.1\r"), 1) << output;
    EXPECT_EQ(countOf(output, "creating socket for 10.77.2.1\r"), 0) << output;

    Peer firstDevice("10.77.1.1", devicePort);
    ASSERT_TRUE(firstDevice.sendTo("10.77.1.1", port, "now reachable"));
    EXPECT_EQ(receiveOne(transport, 5000).bytes, "now reachable");
    EXPECT_TRUE(transport.isOk());
}

// The status names the address whose port another program holds, with the
// system's text, and gives every address its netmask from the address table.
TEST_F(UdpBroadcastWinsockTest, StatusNamesTheHeldPortAndEachNetmask)
{
    auto blocker = std::make_unique<Peer>("10.77.1.1", port, false);
    ASSERT_TRUE(blocker->isBound());
    UdpBroadcastWinsock transport(port);
    testing::internal::CaptureStdout();
    sendScan(transport);
    auto status = transport.status();
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(status.addresses.size(), 3u);
    // The addresses are in ascending order, with loopback last. This reference and the next point
    // into status, so neither may be used once status is assigned again below.
    const auto& held = status.addresses[0];
    EXPECT_EQ(held.network.address, ipv4("10.77.1.1"));
    EXPECT_EQ(held.network.netmask, ipv4("255.255.255.0"));
    EXPECT_TRUE(held.portInUse);
    EXPECT_FALSE(held.portReserved);
    EXPECT_FALSE(held.openError.empty());
    EXPECT_FALSE(held.sent);
    ASSERT_EQ(held.portHolders.size(), 1u);
    // The blocker lives in this test process, so the holder found must be this process and its own
    // executable.
    EXPECT_EQ(held.portHolders[0].pid, GetCurrentProcessId());
    EXPECT_EQ(held.portHolders[0].name, "windows_transport_test.exe");
    const auto& free = status.addresses[1];
    EXPECT_EQ(free.network.address, ipv4("10.77.2.1"));
    EXPECT_EQ(free.network.netmask, ipv4("255.255.255.0"));
    EXPECT_TRUE(free.sent && !free.portInUse && free.openError.empty() && free.sendError.empty());
    EXPECT_EQ(status.addresses[2].network.netmask, ipv4("255.0.0.0"));

    blocker.reset();
    testing::internal::CaptureStdout();
    // The next scan retries the freed address; a success must also wipe the port and error details
    // left by the failure.
    sendScan(transport);
    status = transport.status();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(status.addresses[0].sent && !status.addresses[0].portInUse && status.addresses[0].openError.empty());
}

TEST_F(UdpBroadcastWinsockTest, FailedSendClosesOnlyThatSocketAndDiscoveryResumes)
{
    UdpBroadcastWinsock transport(port);
    Peer listener("0.0.0.0", port);
    sendScan(transport);
    // Proves that the second network works before it is taken down, and empties the listener.
    ASSERT_EQ(senders(listener.receiveAll()).count("10.77.2.1"), 1u);

    runIp("link set bwb0 down");
    const auto sendFailed = [&] {
        sendScan(transport);
        // Matches only the start of the text, since the error number that follows may vary.
        return std::string(transport.errorText()).rfind("failed to sendto, ", 0) == 0;
    };
    ASSERT_TRUE(waitFor(sendFailed)) << transport.errorText();
    // Throws away what the repeated scans above sent, so that the senders counted below belong to
    // one scan.
    listener.receiveAll();

    // The socket is reopened, fails again, and the sockets after it in the
    // list still send.
    testing::internal::CaptureStdout();
    sendScan(transport);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(transport.isOk());
    EXPECT_EQ(countOf(output, "creating socket for 10.77.2.1\r"), 1) << output;
    // Two, not three: a send that fails is not logged as sent, and the scan goes on to loopback
    // after it.
    EXPECT_EQ(countOf(output, "send msg to 255.255.255.255\r"), 2) << output;
    const auto duringFailure = senders(listener.receiveAll());
    EXPECT_EQ(duringFailure.count("10.77.1.1"), 1u);
    EXPECT_EQ(duringFailure.count("127.0.0.1"), 1u);
    EXPECT_EQ(duringFailure.count("10.77.2.1"), 0u);

    runIp("link set bwb0 up");
    // The link may need a while to carry datagrams again, so scans are repeated until one arrives.
    // The capture starts and ends within each try, because GoogleTest allows one capture of
    // standard output at a time.
    const bool resumed = waitFor([&] {
        testing::internal::CaptureStdout();
        sendScan(transport);
        output += testing::internal::GetCapturedStdout();
        return senders(listener.receiveAll(100)).count("10.77.2.1") == 1;
    });
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(transport.isOk());
}

// Only a closed socket lets another take its address without address reuse.
// Wine binds a socket to its interface, and the loopback socket stands in the
// way of every address, so loopback's address goes for the test.
TEST_F(UdpBroadcastWinsockTest, ClosesTheSocketOfAVanishedAddressAndOfAFailedSend)
{
    // The probing peer is a temporary, gone when the lambda returns, so a successful probe does
    // not itself keep the port from the transport.
    const auto exclusiveBindSucceeds = [] { return Peer("10.77.2.1", port, false).isBound(); };
    runIp("addr del 127.0.0.1/8 dev lo");
    ASSERT_TRUE(waitFor([] { return !isLocalAddress("127.0.0.1"); }));
    onIpInterfaceChange();
    UdpBroadcastWinsock transport(port);
    openSockets(transport);
    // The control for the checks below: if the probe could bind beside an open socket, its later
    // successes would prove nothing.
    EXPECT_FALSE(exclusiveBindSucceeds()) << "an open socket must stand in the way";

    runIp("addr del 10.77.2.1/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return !isLocalAddress("10.77.2.1"); }));
    onIpInterfaceChange();
    openSockets(transport);
    // The probe can bind only to an address the machine has, so the address returns first. The
    // change is not reported until the probe is done; otherwise the transport could open a new
    // socket there and hide whether the old one was closed.
    runIp("addr add 10.77.2.1/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return isLocalAddress("10.77.2.1"); }));
    EXPECT_TRUE(waitFor(exclusiveBindSucceeds)) << "the socket of the vanished address stayed open";

    onIpInterfaceChange();
    openSockets(transport);
    EXPECT_FALSE(exclusiveBindSucceeds()) << "the address has a socket again";
    // Taking the link down leaves the address in place, so here the failed send, not a vanished
    // address, must close the socket. No operation may come between that send and the probe, as
    // the next one would open the socket again.
    runIp("link set bwb0 down");
    EXPECT_TRUE(waitFor([&] {
        sendScan(transport);
        return std::string(transport.errorText()).rfind("failed to sendto, ", 0) == 0;
    }));
    EXPECT_TRUE(waitFor(exclusiveBindSucceeds)) << "the socket that failed to send stayed open";

    runIp("link set bwb0 up");
    runIp("addr add 127.0.0.1/8 dev lo");
    ASSERT_TRUE(waitFor([] { return isLocalAddress("127.0.0.1"); }));
}

TEST_F(UdpBroadcastWinsockTest, FollowsAnAddressAddedAndRemovedWhileRunning)
{
    UdpBroadcastWinsock transport(port);
    openSockets(transport);

    runIp("addr add 10.77.3.1/24 dev bwa0");
    ASSERT_TRUE(waitFor([] { return isLocalAddress("10.77.3.1"); }));
    onIpInterfaceChange();
    testing::internal::CaptureStdout();
    openSockets(transport);
    auto output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "creating socket for 10.77.3.1\r"), 1) << output;
    // Searched without an address, this counts new sockets of any kind: exactly one means that the
    // existing ones were left alone.
    EXPECT_EQ(countOf(output, "creating socket for"), 1) << output;

    Peer device("10.77.3.1", devicePort);
    ASSERT_TRUE(device.sendTo("10.77.3.1", port, "new network"));
    EXPECT_EQ(receiveOne(transport, 5000).bytes, "new network");

    runIp("addr del 10.77.3.1/24 dev bwa0");
    ASSERT_TRUE(waitFor([] { return !isLocalAddress("10.77.3.1"); }));
    onIpInterfaceChange();
    testing::internal::CaptureStdout();
    sendScan(transport);
    output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "send msg to 255.255.255.255\r"), static_cast<int>(platformAddresses().size()))
        << output;
    // A send tried on the removed address would leave an error here, so its socket must go before
    // the scan is sent.
    EXPECT_STREQ(transport.errorText(), "");
}

// A Winsock fd_set holds 64 sockets unless FD_SETSIZE is raised, so waiting on 73 needs more than
// one default set. One datagram goes to the first socket and one to the last, and both must be
// found.
TEST_F(UdpBroadcastWinsockTest, WaitsOnEverySocketBeyondThe64th)
{
    // 70 more addresses sort between the two networks, so that 127.0.0.1,
    // always last, ends up beyond the 64th socket. They sit on bwb0: Wine
    // binds a socket to its interface, and a unicast datagram for an
    // interface with several sockets goes to one of them only.
    for (int i = 101; i <= 170; ++i)
        runIp("addr add 10.77.1." + std::to_string(i) + "/32 dev bwb0");
    // The three standing addresses and the 70 added ones.
    ASSERT_TRUE(waitFor([] { return platformAddresses().size() == 73; }));
    onIpInterfaceChange();

    UdpBroadcastWinsock transport(port);
    testing::internal::CaptureStdout();
    openSockets(transport);
    const auto output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "creating socket for"), 73) << output;

    Peer lateDevice("127.0.0.1", devicePort);
    Peer earlyDevice("10.77.1.1", devicePort);
    ASSERT_TRUE(lateDevice.sendTo("127.0.0.1", port, "behind the last"));
    ASSERT_TRUE(earlyDevice.sendTo("10.77.1.1", port, "behind the first"));
    std::set<std::string> received;
    testing::internal::CaptureStdout();
    // Which of the two comes first is left open, so the results go into a set.
    for (int call = 0; call < 2; ++call)
        received.insert(receiveOne(transport, 5000).bytes);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(received, (std::set<std::string>{"behind the first", "behind the last"}));

    for (int i = 101; i <= 170; ++i)
        runIp("addr del 10.77.1." + std::to_string(i) + "/32 dev bwb0");
    ASSERT_TRUE(waitFor([] { return platformAddresses().size() == 3; }));
}

TEST_F(UdpBroadcastWinsockTest, WaitsForTheWholeTimeOut)
{
    UdpBroadcastWinsock transport(port);
    // Opened beforehand, so that the time spent on it cannot pass for waiting.
    openSockets(transport);
    // 1200 ms is one whole second and 200000 microseconds.
    const auto start = std::chrono::steady_clock::now();
    const auto none = receiveOne(transport, 1200);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(none.length, 0);
    // Losing the microseconds would give about 1000 ms, and losing the second about 200 ms; both
    // fail. The 50 ms of slack allow for coarse timers, and there is no upper limit, so a busy
    // machine does not fail the test.
    EXPECT_GE(waited, std::chrono::milliseconds(1150));
}

TEST_F(UdpBroadcastWinsockTest, AddressListedTwiceGetsOneSocket)
{
    // The same address on a second interface makes the system list four entries for three distinct
    // addresses. A second socket for it would show as an extra creation line and a fourth send.
    runIp("addr add 10.77.1.1/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return platformAddresses().size() == 4; }));
    onIpInterfaceChange();

    UdpBroadcastWinsock transport(port);
    testing::internal::CaptureStdout();
    sendScan(transport);
    const auto output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "creating socket for 10.77.1.1\r"), 1) << output;
    EXPECT_EQ(countOf(output, "send msg to 255.255.255.255\r"), 3) << output;
    EXPECT_STREQ(transport.errorText(), "");

    runIp("addr del 10.77.1.1/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return platformAddresses().size() == 3; }));
}

TEST_F(UdpBroadcastWinsockTest, NoAddressAtAllSendsNothingAndRecovers)
{
    runIp("addr flush dev bwa0");
    runIp("addr flush dev bwb0");
    runIp("addr flush dev lo");
    ASSERT_TRUE(waitFor([] { return platformAddresses().empty(); }));
    onIpInterfaceChange();

    UdpBroadcastWinsock transport(port);
    testing::internal::CaptureStdout();
    sendScan(transport);
    unsigned char buffer[256];
    // Filled with a value other than zero, so the 256 zeros counted below can only come from the
    // receive, which clears the buffer even when there is no socket to read.
    std::memset(buffer, 0xAA, sizeof buffer);
    int length = sizeof buffer;
    transport.receive(buffer, &length, 0);
    auto output = testing::internal::GetCapturedStdout();
    // Once for the send and the receive together: an empty list counts as up to date and is not
    // read again until a change is reported.
    EXPECT_EQ(countOf(output, "updating ip adress list\r"), 1) << output;
    EXPECT_EQ(countOf(output, "creating socket"), 0) << output;
    EXPECT_EQ(countOf(output, "send msg"), 0) << output;
    EXPECT_EQ(length, 0);
    EXPECT_EQ(std::count(buffer, buffer + sizeof buffer, 0), 256);
    EXPECT_TRUE(transport.isOk());

    // Restores what the flushes removed, and at the same time shows that the same transport picks
    // up work again once addresses exist.
    runIp("addr add 127.0.0.1/8 dev lo");
    runIp("addr add 10.77.1.1/24 dev bwa0");
    runIp("addr add 10.77.2.1/24 dev bwb0");
    ASSERT_TRUE(waitFor([] { return platformAddresses().size() == 3; }));
    onIpInterfaceChange();
    testing::internal::CaptureStdout();
    sendScan(transport);
    output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(output, "send msg to 255.255.255.255\r"), 3) << output;
}

} // namespace
