#include "SocketTable.h"

#include "DottedQuad.h"
#include "FakeSockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

constexpr uint16_t port = 50502;
constexpr uint32_t wildcard = 0;

std::vector<uint32_t> addresses(std::initializer_list<int> lasts)
{
    std::vector<uint32_t> result;
    for (auto last : lasts)
        result.push_back(testAddress(last));
    return result;
}

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string creating(int last)
{
    return "creating socket for " + dottedQuad(testAddress(last)) + "\r\n";
}

std::string receiveOne(SocketTable& table)
{
    unsigned char buffer[256];
    const int length = table.receive(buffer, sizeof buffer, 0);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

void sendScan(SocketTable& table)
{
    const unsigned char scan[] = "BrenkDiscoverScanV0";
    table.send(scan, sizeof scan);
}

// What was written since the last call. Every line of a test is captured,
// so that none waits for a reader of the real standard output.
std::string takeOutput()
{
    auto output = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return output;
}

// Each test runs with and without the wildcard receiver that Linux needs.
class SocketTableTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override { testing::internal::GetCapturedStdout(); }

    // The open sockets the platform should have: one per address, and the
    // wildcard receiver while there is any.
    std::vector<uint32_t> withReceiver(std::vector<uint32_t> open) const
    {
        if (GetParam() && !open.empty())
            open.push_back(wildcard);
        std::sort(open.begin(), open.end());
        return open;
    }
    static std::vector<uint32_t> openOn(const FakeSockets& platform)
    {
        auto open = platform.openAddresses();
        std::sort(open.begin(), open.end());
        return open;
    }
};

INSTANTIATE_TEST_SUITE_P(Platforms, SocketTableTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithWildcardReceiver" : "UnicastOnly";
                         });

} // namespace

// Every socket of an address that has gone is closed in the same update, also
// when neighbours in the table go together; none is closed twice.
TEST_P(SocketTableTest, UpdateKeepsOneSocketPerListedAddress)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
        std::vector<uint32_t> open;
    };
    const Case cases[] = {
        {"two neighbours vanish", addresses({1, 2, 3, 4}), addresses({1, 4}), addresses({1, 4})},
        {"first two vanish", addresses({1, 2, 3}), addresses({3}), addresses({3})},
        {"last two vanish", addresses({1, 2, 3}), addresses({1}), addresses({1})},
        {"every address vanishes", addresses({1, 2, 3}), {}, {}},
        {"new ones join", addresses({1}), addresses({2, 1, 3}), addresses({1, 2, 3})},
        {"listed twice", addresses({1}), addresses({2, 1, 2, 1}), addresses({1, 2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSockets platform(GetParam());
        {
            SocketTable table(platform, port);
            table.update(c.before);
            table.update(c.after);
            EXPECT_EQ(openOn(platform), withReceiver(c.open));
            EXPECT_EQ(platform.openCount(), withReceiver(c.open).size()) << "a socket left half open";
            // Only addresses that have a socket take part in a broadcast.
            sendScan(table);
            auto sentFrom = platform.sentFrom;
            std::sort(sentFrom.begin(), sentFrom.end());
            EXPECT_EQ(sentFrom, c.open);
        }
        EXPECT_EQ(platform.openCount(), 0u) << "the table closes every socket when it goes";
        EXPECT_EQ(platform.unknownCloses, 0);
    }
}

// A failing step closes the socket it made and costs that address only; the
// address is tried again, once, at every later update.
TEST_P(SocketTableTest, FailedOpenIsRetriedWithoutHoldingUpOtherAddresses)
{
    struct Case
    {
        FakeSockets::Step step;
        const char* error;
    };
    const Case cases[] = {
        {FakeSockets::Create, "failed to create socket: 90"},
        {FakeSockets::Reuse, "failed to set sockopt SO_REUSEADDR, 91"},
        {FakeSockets::Broadcast, "failed to set sockopt SO_BROADCAST, 92"},
        {FakeSockets::Bind, "failed to bind socket to port 50502, 93"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        FakeSockets platform(GetParam());
        // Create, reuse and broadcast fail for every socket, bind for one address.
        platform.failing[c.step] = c.step == FakeSockets::Bind ? testAddress(2) : 0;
        SocketTable table(platform, port);
        takeOutput();
        table.update(addresses({1, 2, 2, 3}));
        auto output = takeOutput();
        EXPECT_STREQ(table.errorText(), c.error);
        EXPECT_EQ(occurrences(output, creating(2)), 1) << output;
        EXPECT_EQ(occurrences(output, creating(3)), 1) << output;
        EXPECT_EQ(platform.openCount(), platform.openAddresses().size());
        for (const auto& socket : platform.openAddresses())
            EXPECT_NE(socket, testAddress(2));

        platform.failing.clear();
        takeOutput();
        table.update(addresses({1, 2, 2, 3}));
        output = takeOutput();
        EXPECT_EQ(occurrences(output, creating(2)), 1) << output;
        EXPECT_EQ(openOn(platform), withReceiver(addresses({1, 2, 3})));
        EXPECT_EQ(platform.openCount(), withReceiver(addresses({1, 2, 3})).size());
    }
}

TEST_P(SocketTableTest, FailedSendClosesThatSocketOnlyAndTheNextUpdateReopensIt)
{
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1, 2, 3}));
    platform.sendFails = {testAddress(2)};
    takeOutput();
    sendScan(table);
    EXPECT_EQ(occurrences(takeOutput(), "send msg to 255.255.255.255\r\n"), 2);
    EXPECT_STREQ(table.errorText(), "failed to sendto, 1");
    EXPECT_EQ(platform.sentFrom, addresses({1, 3}));
    EXPECT_EQ(openOn(platform), withReceiver(addresses({1, 3})));
    EXPECT_EQ(platform.openCount(), withReceiver(addresses({1, 3})).size()) << "the failed socket stayed open";

    platform.sendFails.clear();
    takeOutput();
    table.update(addresses({1, 2, 3}));
    EXPECT_EQ(takeOutput(), creating(2));
    EXPECT_EQ(openOn(platform), withReceiver(addresses({1, 2, 3})));
}

// The error text tells the latest failure, also when a failed read comes
// again after another failure.
TEST_P(SocketTableTest, ErrorTextTellsTheLatestFailure)
{
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1, 2}));
    const std::string oversize(300, 'x');
    platform.queue(testAddress(1), oversize);
    receiveOne(table);
    EXPECT_STREQ(table.errorText(), "failed to recvfrom, 10040");
    platform.sendFails = {testAddress(2)};
    sendScan(table);
    EXPECT_STREQ(table.errorText(), "failed to sendto, 1");
    platform.queue(testAddress(1), oversize);
    receiveOne(table);
    EXPECT_STREQ(table.errorText(), "failed to recvfrom, 10040");
    takeOutput();
}

// What the table tells of each address: its netmask, a socket it could not
// open (and whether another socket holds the port), whether the latest send
// went out from it. An address that has left the computer is never named.
TEST_P(SocketTableTest, StatusTellsEachAddressItsOpeningAndLatestSend)
{
    struct Seen
    {
        uint32_t address, netmask;
        bool portInUse;
        std::string openError, sendError;
        bool sent;
        bool operator==(const Seen& o) const
        {
            return std::tie(address, netmask, portInUse, openError, sendError, sent) ==
                   std::tie(o.address, o.netmask, o.portInUse, o.openError, o.sendError, o.sent);
        }
    };
    auto seen = [](const TransportStatus& status) {
        std::vector<Seen> result;
        for (const auto& e : status.addresses)
            result.push_back({e.network.address, e.network.netmask, e.portInUse, e.openError, e.sendError, e.sent});
        return result;
    };
    const uint32_t mask = 0x00FFFFFFu;  // 255.255.255.0 as it lies in memory
    const std::vector<LocalNetwork> networks{{testAddress(1), mask}, {testAddress(2), mask}, {testAddress(3), mask},
                                             {testAddress(4), mask}};
    const std::string bindError = "error " + std::to_string(90 + FakeSockets::Bind);
    const std::string createError = "error " + std::to_string(90 + FakeSockets::Create);

    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    platform.failing[FakeSockets::Bind] = testAddress(2);
    platform.sendFails = {testAddress(3)};
    table.update(addresses({1, 2, 3, 1}));
    EXPECT_EQ(seen(table.status(networks)),
              (std::vector<Seen>{{testAddress(1), mask, false, "", "", false},
                                 {testAddress(2), mask, true, bindError, "", false},
                                 {testAddress(3), mask, false, "", "", false}}));
    sendScan(table);
    EXPECT_EQ(seen(table.status(networks)),
              (std::vector<Seen>{{testAddress(1), mask, false, "", "", true},
                                 {testAddress(2), mask, true, bindError, "", false},
                                 {testAddress(3), mask, false, "", "error 1", false}}));

    // Mended: the next update reopens, the next send clears the send error.
    platform.failing.clear();
    platform.sendFails.clear();
    table.update(addresses({1, 2, 3}));
    sendScan(table);
    for (const auto& e : seen(table.status(networks)))
        EXPECT_TRUE(e.sent && !e.portInUse && e.openError.empty() && e.sendError.empty()) << dottedQuad(e.address);

    // A send that fails after good ones: the address no longer counts as sent.
    platform.sendFails = {testAddress(1)};
    sendScan(table);
    EXPECT_EQ(seen(table.status(networks)),
              (std::vector<Seen>{{testAddress(1), mask, false, "", "error 1", false},
                                 {testAddress(2), mask, false, "", "", true},
                                 {testAddress(3), mask, false, "", "", true}}));
    platform.sendFails.clear();
    table.update(addresses({1, 2, 3}));

    // A new address that fails to open for another reason than the port.
    platform.failing[FakeSockets::Create] = 0;
    table.update(addresses({1, 4}));
    sendScan(table);
    EXPECT_EQ(seen(table.status(networks)),
              (std::vector<Seen>{{testAddress(1), mask, false, "", "", true},
                                 {testAddress(4), mask, false, createError, "", false}}));

    // Gone from the computer since the update: left out, not shown stale.
    EXPECT_EQ(seen(table.status({networks[3]})),
              (std::vector<Seen>{{testAddress(4), mask, false, createError, "", false}}));
}

// Where a bind was refused for the port, the system's table of sockets names
// the programs that hold it: those bound to the same address or to the
// wildcard address, never the table's own sockets. Where the system may
// also reserve ports (Windows), a refusal that no socket explains is the
// system's reservation; one it cannot tell about is not.
TEST_P(SocketTableTest, StatusNamesWhoHoldsARefusedPort)
{
    using Refusal = SocketPlatform::PortRefusal;
    const auto pid = FakeSockets::ownPid;
    struct Case
    {
        const char* name;
        Refusal refusal;
        std::vector<UdpSocketOwner> others;
        bool tableReadable;
        std::vector<unsigned long> named;
        bool inUse, reserved;
    };
    const Case cases[] = {
        {"same address", Refusal::InUse, {{testAddress(2), port, 77}}, true, {77}, true, false},
        {"wildcard address, and one of this process", Refusal::InUse,
         {{0, port, 77}, {testAddress(2), port, pid}, {testAddress(2), port, 77}}, true, {77, pid}, true, false},
        {"other address or port only", Refusal::InUse, {{testAddress(3), port, 77}, {testAddress(2), 50503, 78}},
         true, {}, true, false},
        {"owner out of sight", Refusal::InUseOrReserved, {{testAddress(2), port, 0}}, true, {}, true, false},
        {"held where the system also reserves", Refusal::InUseOrReserved, {{testAddress(2), port, 77}}, true, {77},
         true, false},
        {"reserved by the system", Refusal::InUseOrReserved, {{testAddress(3), port, 77}}, true, {}, false, true},
        {"table unreadable", Refusal::InUseOrReserved, {}, false, {}, true, false},
    };
    const std::vector<LocalNetwork> networks{{testAddress(1), 0x00FFFFFFu}, {testAddress(2), 0x00FFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSockets platform(GetParam());
        platform.bindRefusal = c.refusal;
        platform.otherSockets = c.others;
        platform.tableReadable = c.tableReadable;
        platform.programs = {{77, "nc"}, {pid, "brenk_discover"}};
        SocketTable table(platform, port);
        table.update(addresses({1}));
        platform.failing[FakeSockets::Bind] = testAddress(2);
        table.update(addresses({1, 2}));

        const auto status = table.status(networks);
        ASSERT_EQ(status.addresses.size(), 2u);
        EXPECT_TRUE(status.addresses[0].portHolders.empty() && !status.addresses[0].portInUse);
        const auto& refused = status.addresses[1];
        std::vector<unsigned long> named;
        for (const auto& holder : refused.portHolders) {
            named.push_back(holder.pid);
            EXPECT_EQ(holder.name, holder.pid == 77 ? "nc" : "brenk_discover");
        }
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(refused.portInUse, c.inUse);
        EXPECT_EQ(refused.portReserved, c.reserved);
        EXPECT_EQ(refused.openError, "error " + std::to_string(90 + FakeSockets::Bind));
    }

    // The table is read only for a refused port, and once for all of them.
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1, 2}));
    table.status(networks);
    EXPECT_EQ(platform.tableReads, 0);
    platform.failing[FakeSockets::Bind] = 0;
    table.update(addresses({1, 2, 3, 4}));
    table.update(addresses({1, 2, 4, 3}));
    table.status({{testAddress(3), 0}, {testAddress(4), 0}});
    EXPECT_EQ(platform.tableReads, 1);
}

// The owner of a refused port is looked up once per refusal, not at every
// status: with the holder out of sight (another user's), finding it costs a
// walk over every process, and the status is asked at every scan and send.
TEST_P(SocketTableTest, TheHolderOfARefusedPortIsLookedUpOncePerRefusal)
{
    FakeSockets platform(GetParam());
    platform.bindRefusal = SocketPlatform::PortRefusal::InUse;
    platform.otherSockets = {{testAddress(2), port, 0}};
    platform.failing[FakeSockets::Bind] = testAddress(2);
    const std::vector<LocalNetwork> networks{{testAddress(1), 0x00FFFFFFu}, {testAddress(2), 0x00FFFFFFu}};
    SocketTable table(platform, port);
    const unsigned char scan[] = {1};
    for (int round = 0; round < 5; ++round) {
        table.update(addresses({1, 2}));
        table.send(scan, sizeof scan);
        EXPECT_TRUE(table.status(networks).addresses[1].portInUse);
    }
    EXPECT_EQ(platform.tableReads, 1);

    // Another holder, one with a name, once the port was free in between,
    // even if no status was asked for meanwhile.
    platform.failing.clear();
    table.update(addresses({1, 2}));
    table.update(addresses({1}));
    platform.failing[FakeSockets::Bind] = testAddress(2);
    platform.otherSockets = {{testAddress(2), port, 77}};
    platform.programs = {{77, "nc"}};
    table.update(addresses({1, 2}));
    for (int round = 0; round < 3; ++round) {
        const auto status = table.status(networks);
        ASSERT_EQ(status.addresses[1].portHolders.size(), 1u);
        EXPECT_EQ(status.addresses[1].portHolders[0].name, "nc");
    }
    EXPECT_EQ(platform.tableReads, 2);
}

// Where the platform needs the wildcard receiver, its failure to open shows
// in the status with whoever holds the port, and it is tried again once per
// send, not at every receive.
TEST_P(SocketTableTest, WildcardReceiverFailureIsToldAndRetriedOncePerSend)
{
    FakeSockets platform(GetParam());
    platform.wildcardBindFails = true;
    platform.otherSockets = {{testAddress(127), port, 77}};
    platform.programs = {{77, "nc"}};
    SocketTable table(platform, port);
    table.update(addresses({1}));
    const std::string creatingReceiver = "creating socket for 0.0.0.0\r\n";
    EXPECT_EQ(takeOutput(), creating(1) + (GetParam() ? creatingReceiver : ""));
    for (int i = 0; i < 5; ++i) {
        table.update(addresses({1}));
        receiveOne(table);
    }
    EXPECT_EQ(takeOutput(), "");

    auto receiver = table.status({{testAddress(1), 0x00FFFFFFu}}).broadcastReceiver;
    EXPECT_EQ(receiver.network.address, wildcard);
    if (GetParam()) {
        EXPECT_EQ(receiver.openError, "error " + std::to_string(90 + FakeSockets::Bind));
        EXPECT_TRUE(receiver.portInUse);
        ASSERT_EQ(receiver.portHolders.size(), 1u);
        EXPECT_EQ(receiver.portHolders[0].pid, 77u);
        EXPECT_EQ(receiver.portHolders[0].name, "nc");
    } else {
        EXPECT_EQ(receiver.openError, "");
        EXPECT_TRUE(receiver.portHolders.empty());
    }

    sendScan(table);
    EXPECT_EQ(occurrences(takeOutput(), creatingReceiver), GetParam() ? 1 : 0);
    platform.wildcardBindFails = false;
    table.update(addresses({1}));
    receiveOne(table);
    EXPECT_EQ(takeOutput(), "");
    sendScan(table);
    EXPECT_EQ(occurrences(takeOutput(), creatingReceiver), GetParam() ? 1 : 0);
    EXPECT_EQ(openOn(platform), withReceiver(addresses({1})));
    receiver = table.status({{testAddress(1), 0x00FFFFFFu}}).broadcastReceiver;
    EXPECT_TRUE(receiver.openError.empty() && !receiver.portInUse && receiver.portHolders.empty());
}

// Empty datagrams and failed reads are consumed within the call, wherever
// they sit; the call returns the next datagram with content, and 0 only when
// nothing is left.
TEST_P(SocketTableTest, ReceiveConsumesJunkOnTheWayToTheNextDatagram)
{
    const std::string oversize(300, 'x');
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, std::string>> queued;
        std::vector<std::string> received;
        int errorLines;
    };
    const Case cases[] = {
        {"empty before", {{1, ""}, {1, "report"}}, {"report"}, 0},
        {"oversize before", {{1, oversize}, {1, "report"}}, {"report"}, 1},
        {"junk between", {{1, "one"}, {1, ""}, {1, oversize}, {1, ""}, {1, "two"}}, {"one", "two"}, 1},
        {"junk after", {{1, "one"}, {1, oversize}, {1, ""}}, {"one"}, 1},
        {"junk on another socket", {{2, ""}, {2, oversize}, {1, "one"}, {2, "two"}}, {"one", "two"}, 1},
        {"only junk", {{1, ""}, {2, oversize}, {3, ""}}, {}, 1},
        {"buffer edge", {{1, std::string(257, 'y')}, {1, std::string(256, 'z')}}, {std::string(256, 'z')}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSockets platform(GetParam());
        SocketTable table(platform, port);
        table.update(addresses({1, 2, 3}));
        for (const auto& datagram : c.queued)
            platform.queue(testAddress(datagram.first), datagram.second);

        takeOutput();
        std::vector<std::string> received;
        for (auto datagram = receiveOne(table); !datagram.empty(); datagram = receiveOne(table))
            received.push_back(datagram);
        const auto output = takeOutput();
        EXPECT_EQ(received, c.received);
        EXPECT_EQ(platform.waiting(), 0u);
        EXPECT_FALSE(table.moreWaiting());
        EXPECT_EQ(occurrences(output, "failed to recvfrom, 10040\r\n"), c.errorLines) << output;
        EXPECT_EQ(occurrences(output, "received msg from 10.0.0.200\r\n"),
                  static_cast<int>(c.queued.size()) - c.errorLines)
            << output;
    }
}

// A flood of junk cannot hold one call: it returns once its time is up,
// with few lines about the junk, and says that more is waiting until the
// flood is read to its end.
TEST_P(SocketTableTest, JunkFloodEndsTheCallAfterItsTimeWithFewLines)
{
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1}));
    takeOutput();

    platform.readTime = std::chrono::milliseconds(1);
    const size_t flood = 200;
    for (size_t i = 0; i < flood; ++i)
        platform.queue(testAddress(1), i % 2 ? "" : std::string(300, 'x'));
    EXPECT_EQ(receiveOne(table), "");
    const auto output = takeOutput();
    EXPECT_GT(platform.waiting(), 0u);
    EXPECT_LT(platform.waiting(), flood);
    EXPECT_LE(occurrences(output, "\r\n"), 10) << output;
    EXPECT_TRUE(table.moreWaiting());

    platform.queue(testAddress(1), "report");
    size_t calls = 1;
    std::string received;
    for (; table.moreWaiting() && calls < flood; ++calls)
        received += receiveOne(table);
    EXPECT_EQ(received, "report");
    EXPECT_EQ(platform.waiting(), 0u);
    EXPECT_EQ(receiveOne(table), "");
    EXPECT_FALSE(table.moreWaiting());
}

// Ready sockets take turns, so a flood on one network cannot keep the reply
// on another waiting; every socket is waited on, also beyond the 64th.
TEST_P(SocketTableTest, ReadySocketsTakeTurnsAcrossEveryAddress)
{
    std::vector<uint32_t> many;
    for (int last = 1; last <= 100; ++last)
        many.push_back(testAddress(last));
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(many);
    for (int i = 0; i < 200; ++i)
        platform.queue(testAddress(1), "flood");
    platform.queue(testAddress(100), "reply");

    std::vector<std::string> received;
    for (int call = 0; call < 3; ++call)
        received.push_back(receiveOne(table));
    EXPECT_NE(std::find(received.begin(), received.end(), "reply"), received.end());
}

// The table holds at most its bound of sockets; the addresses beyond wait
// until others have gone.
TEST_P(SocketTableTest, HoldsAtMostItsBoundOfSockets)
{
    std::vector<uint32_t> many;
    for (uint32_t i = 1; i <= SocketTable::maxSockets + 10; ++i)
        many.push_back(i);
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(many);
    table.update(many);
    EXPECT_EQ(platform.openCount(), SocketTable::maxSockets);

    // Five go; the next five in table order take their places.
    many.erase(many.begin(), many.begin() + 5);
    table.update(many);
    EXPECT_EQ(platform.openCount(), SocketTable::maxSockets);
    const auto room = SocketTable::maxSockets - (GetParam() ? 1 : 0);
    const auto open = platform.openAddresses();
    EXPECT_NE(std::find(open.begin(), open.end(), many[room - 1]), open.end());
    EXPECT_EQ(std::find(open.begin(), open.end(), many[room]), open.end());
}

// A unicast send leaves from the wildcard socket, so that the system picks the
// route; it is opened for it where the platform needs it for nothing else. A
// destination without a route fails alone. Each datagram read tells its
// sender and the socket it came in on.
TEST_P(SocketTableTest, UnicastLeavesByTheWildcardSocketAndArrivalsNameTheirSocket)
{
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1, 2}));
    const unsigned char scan[] = "BrenkDiscoverScanV0";
    const auto remote = testAddress(77);
    platform.unicastFails.insert(testAddress(78));

    EXPECT_TRUE(table.sendTo(scan, sizeof scan, remote));
    EXPECT_FALSE(table.sendTo(scan, sizeof scan, testAddress(78)));
    EXPECT_EQ(platform.unicastFrom, std::vector<uint32_t>({wildcard, wildcard}));
    ASSERT_EQ(platform.unicastTo.size(), 2u);
    EXPECT_EQ(platform.unicastTo[0], std::make_pair(remote, port));
    std::vector<uint32_t> all = addresses({1, 2});
    all.push_back(wildcard);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(openOn(platform), all) << "a failed unicast closes no socket";

    platform.queue(testAddress(2), "reply");
    EXPECT_EQ(receiveOne(table), "reply");
    EXPECT_EQ(table.lastArrival().sender, testAddress(200));
    EXPECT_EQ(table.lastArrival().localAddress, testAddress(2));
    platform.queue(wildcard, "broadcast reply");
    EXPECT_EQ(receiveOne(table), "broadcast reply");
    EXPECT_EQ(table.lastArrival().localAddress, wildcard);
}

namespace {

// Keeps the sockets it is told of, and checks that each is still open at the
// platform when it hears that it will close.
class WatchedSockets : public SocketWatch
{
public:
    explicit WatchedSockets(const FakeSockets& platform) : platform(platform) {}

    void opened(SocketHandle handle) override { EXPECT_TRUE(watched.insert(handle).second) << "told twice"; }
    void closing(SocketHandle handle) override
    {
        EXPECT_EQ(watched.erase(handle), 1u) << "never told of it";
        EXPECT_EQ(platform.openHandles().count(handle), 1u) << "told after it closed";
    }

    std::set<SocketHandle> open() const { return platform.openHandles(); }

    const FakeSockets& platform;
    std::set<SocketHandle> watched;
};

} // namespace

// An event loop waits on exactly the table's open sockets, however they come
// and go, and lets go of each before it closes.
TEST_P(SocketTableTest, WatchIsToldOfEverySocketBeforeItCloses)
{
    FakeSockets platform(GetParam());
    WatchedSockets watch(platform);
    {
        SocketTable table(platform, port);
        table.update(addresses({1, 2}));
        table.setWatch(&watch);
        EXPECT_EQ(watch.watched, watch.open()) << "the sockets open before the watch came";
        table.update(addresses({2, 3, 4}));
        EXPECT_EQ(watch.watched, watch.open());
        platform.sendFails = {testAddress(3)};
        sendScan(table);
        EXPECT_EQ(watch.watched, watch.open()) << "after a failed send";
        table.update({});
        EXPECT_TRUE(watch.watched.empty());
        table.update(addresses({5}));
        EXPECT_EQ(watch.watched.size(), GetParam() ? 2u : 1u);
    }
    EXPECT_TRUE(watch.watched.empty()) << "the table went with sockets still watched";

    WatchedSockets dropped(platform);
    SocketTable table(platform, port);
    table.setWatch(&dropped);
    table.update(addresses({1}));
    table.setWatch(nullptr);
    EXPECT_TRUE(dropped.watched.empty()) << "a watch taken away is told that its sockets are no longer its";
    table.update({});
}

// The table adds up what each socket dropped since it was last asked, also
// across the counter's wrap, by the address it is bound to; a socket opened
// again for its address counts on from what the address had.
TEST_P(SocketTableTest, CountsTheDatagramsTheSystemDroppedOnEachSocket)
{
    FakeSockets platform(GetParam());
    SocketTable table(platform, port);
    table.update(addresses({1, 2}));
    auto dropsAt = [&](uint32_t address, uint32_t drops) {
        platform.setDrops(address, drops);
        table.lostDatagrams();
    };
    auto lostOn = [&](uint32_t address) {
        const auto& lost = table.lostDatagrams();
        const auto found = lost.find(address);
        return found == lost.end() ? uint64_t(0) : found->second;
    };
    EXPECT_EQ(lostOn(testAddress(1)), 0u);
    dropsAt(testAddress(1), 5);
    dropsAt(testAddress(2), 3);
    EXPECT_EQ(lostOn(testAddress(1)), 5u);
    EXPECT_EQ(lostOn(testAddress(2)), 3u);
    dropsAt(testAddress(1), 5);
    EXPECT_EQ(lostOn(testAddress(1)), 5u) << "a count told again is no new loss";
    dropsAt(testAddress(2), 0xFFFFFFFEu);
    dropsAt(testAddress(2), 1);
    EXPECT_EQ(lostOn(testAddress(2)), 3u + (0xFFFFFFFEull - 3) + 3);

    table.update(addresses({1}));
    table.update(addresses({1, 2}));
    dropsAt(testAddress(2), 4);
    EXPECT_EQ(lostOn(testAddress(2)), 3u + (0xFFFFFFFEull - 3) + 3 + 4) << "a new socket counts from 0";
    EXPECT_EQ(lostOn(testAddress(1)), 5u);
    if (GetParam()) {
        dropsAt(0, 2);
        EXPECT_EQ(lostOn(0), 2u) << "the wildcard receiver's own";
    }
}
