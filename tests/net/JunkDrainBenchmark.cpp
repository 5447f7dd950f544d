// How many 20 ms ticks of the discovery task it takes to read reports that
// each sit behind an empty or an oversize datagram. Prints figures; run it
// through tests/netns/run-in-netns.

#include "UdpBroadcastPosix.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr uint16_t port = 50502;
const std::string report(160, 'r');

struct Drain
{
    int ticks;
    double ms;
};

// Ticks as the task does: every 20 ms, receive until length 0.
Drain drainReports(UdpBroadcast& transport, int expected)
{
    int received = 0;
    int ticks = 0;
    auto start = std::chrono::steady_clock::now();
    while (received < expected && ticks < 2000) {
        ++ticks;
        received += receiveOneTick(transport);
        if (received < expected)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {ticks, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
}

} // namespace

int main()
{
    std::freopen("/dev/null", "w", stdout);
    VirtualNetwork net;
    if (!net.refusal().empty() || !net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"))
        return 1;
    auto sender = net.openPeerSocket("a", "10.77.1.2", 0);
    if (sender < 0)
        return 1;
    waitUntil([] { return tableCount("10.77.1.1") == 1; });

    const int reports = 500;
    for (const auto& junk : {std::string(), std::string(300, 'x')}) {
        UdpBroadcastPosix transport(port);
        // Opens the sockets before anything is sent.
        receiveOneTick(transport);
        for (int i = 0; i < reports; ++i) {
            sendDatagram(sender, junk, "10.77.1.1", port);
            sendDatagram(sender, report, "10.77.1.1", port);
        }
        usleep(200 * 1000);
        auto drain = drainReports(transport, reports);
        std::fprintf(stderr, "%d reports, each behind a %zu-byte datagram: read in %d ticks, %.0f ms\n", reports,
                     junk.size(), drain.ticks, drain.ms);
    }
    close(sender);
    return 0;
}
