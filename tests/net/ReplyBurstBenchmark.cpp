// How many replies of a burst reach the transport when it is drained the way
// the discovery task drains it: everything waiting, every 20 ms. Prints
// figures; run it through tests/netns/run-in-netns.

#include "UdpBroadcastPosix.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

constexpr uint16_t port = 50502;
// About the size of a device's report.
const std::string reply(160, 'r');

// Returns the total once quietTicks ticks in a row brought nothing; a tick that brings a datagram
// sets the idle count back to 0. With 5 quiet ticks it ends after about 100 ms of silence.
int drainUntilQuiet(UdpBroadcast& transport, int quietTicks)
{
    int received = 0;
    for (int idle = 0; idle < quietTicks;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto before = received;
        received += receiveOneTick(transport);
        idle = received == before ? idle + 1 : 0;
    }
    return received;
}

} // namespace

int main()
{
    // The address table and the transport print to stdout, so the figures go to stderr instead.
    std::freopen("/dev/null", "w", stdout);
    VirtualNetwork net;
    if (!net.refusal().empty() || !net.addTwoNetworks())
        return 1;
    auto unicastSender = net.openPeerSocket("a", "10.77.1.2", 0);
    auto broadcastSender = net.openPeerSocket("b", "10.77.2.2", 0);
    if (unicastSender < 0 || broadcastSender < 0)
        return 1;
    // The kernel's events reach the address table with a delay, so the new addresses may not be
    // listed yet.
    waitUntil([] { return tableCount("10.77.1.1") == 1 && tableCount("10.77.2.1") == 1; });

    std::string rmemMax;
    // The kernel normally caps the receive buffer a socket can ask for at this value, which
    // affects how much of a burst survives.
    std::ifstream("/proc/sys/net/core/rmem_max") >> rmemMax;
    std::fprintf(stderr, "net.core.rmem_max %s, reply %zu bytes, drained every 20 ms\n", rmemMax.c_str(),
                 reply.size());
    for (int burst : {100, 500, 1000, 2000}) {
        UdpBroadcastPosix transport(port);
        // Lets the transport open its sockets before the clock starts.
        drainUntilQuiet(transport, 2);
        auto start = std::chrono::steady_clock::now();
        // Nothing is read while this loop sends, so replies the socket buffers cannot hold are
        // lost. A burst of 100 makes 200 datagrams, hence 2 * burst below.
        for (int i = 0; i < burst; ++i) {
            sendDatagram(unicastSender, reply, "10.77.1.1", port);
            sendDatagram(broadcastSender, reply, "255.255.255.255", port);
        }
        auto sent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        auto received = drainUntilQuiet(transport, 5);
        std::fprintf(stderr, "burst of %d unicast + %d broadcast replies sent in %.1f ms: %d of %d received\n",
                     burst, burst, sent, received, 2 * burst);
    }
    close(unicastSender);
    close(broadcastSender);
    return 0;
}
