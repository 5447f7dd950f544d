// The yardstick for the program's figures in scripts/bench: a minimal reader
// without a window that waits on its sockets with epoll and reads whatever is
// waiting at once. Its sockets are the program's (one per local IPv4 address
// on the discovery port, and one on the wildcard address), with the kernel's
// default receive buffer; it scans every 2 s as the program does and prints
// on standard error, as lab_bench does:
//   lab_reference_reader --devices N --seconds S
// the datagrams it read, the serial numbers it saw, how long until N of them
// were seen, its CPU time, and how many fell silent for more than 2.5 s although they had
// answered before (the program's red rows).
#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "NetnsIsolation.h"
#include "Outstream_Ptr.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Longer than one scan interval but shorter than two: answers 2 s apart are fine, while a single
// missed answer makes a gap of about 4 s and counts as silence.
constexpr auto silentAfter = std::chrono::milliseconds(2500);
constexpr auto scanEvery = std::chrono::milliseconds(scanIntervalMs);

struct UdpCounters
{
    long in = 0;
    long dropped = 0;
};

// The kernel prints two lines that start with "Udp: ", first the column names, then the values.
// Both are read word by word in step, so the result doesn't depend on the position of a column. If
// the lines are missing, both counters stay 0.
UdpCounters udpCounters()
{
    std::ifstream snmp("/proc/self/net/snmp");
    std::string names;
    std::string line;
    while (std::getline(snmp, line)) {
        if (line.rfind("Udp: ", 0) != 0)
            continue;
        if (names.empty()) {
            names = line;
            continue;
        }
        std::istringstream nameWords(names);
        std::istringstream valueWords(line);
        std::string name;
        std::string value;
        UdpCounters counters;
        while (nameWords >> name && valueWords >> value) {
            if (name == "InDatagrams")
                counters.in = std::atol(value.c_str());
            if (name == "RcvbufErrors")
                counters.dropped = std::atol(value.c_str());
        }
        return counters;
    }
    return {};
}

// Entries without an address are skipped, as getifaddrs() may return such interfaces. The loopback
// address is included. The values stay in network byte order, as bind() needs them.
std::vector<in_addr_t> localAddresses()
{
    std::vector<in_addr_t> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return addresses;
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET)
            addresses.push_back(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
    }
    freeifaddrs(list);
    return addresses;
}

int openSocket(in_addr_t address)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    // Has to come before bind(): the wildcard socket and the sockets on single addresses share one
    // port, and without address reuse the later ones would be refused.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Without this option the kernel rejects the broadcast in scan().
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address;
    local.sin_port = htons(discoveryPort);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Encodes the request once and sends the same bytes from each socket, so a scan leaves with each
// local address as its source. Only out.size() bytes of the buffer are filled and sent.
void scan(const std::vector<int>& senders)
{
    unsigned char buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeScanRequest(out);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    to.sin_port = htons(discoveryPort);
    for (int fd : senders)
        sendto(fd, buffer, out.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

} // namespace

int main(int argc, char** argv)
{
    int devices = 0;
    double seconds = 0;
    // Stops one short of the last argument, so a value always follows the option being compared.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--devices") == 0)
            devices = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::atof(argv[i + 1]);
    }
    const auto refusal = std::getenv("LAB_OUTER_NETNS") ? isolationProblem({"bdh1", "bdh2"})
                                                        : std::string("not started in a lab");
    if (!refusal.empty() || seconds <= 0) {
        std::fprintf(stderr, "lab_reference_reader: %s\n",
                     refusal.empty() ? "usage: lab_reference_reader --devices N --seconds S"
                                     : ("refusing: " + refusal).c_str());
        return 1;
    }

    const int poll = epoll_create1(EPOLL_CLOEXEC);
    std::vector<int> senders;
    std::vector<int> sockets;
    for (auto address : localAddresses()) {
        const int fd = openSocket(address);
        if (fd >= 0)
            senders.push_back(fd);
    }
    sockets = senders;
    // On Linux a socket bound to a single address doesn't receive broadcasts; the wildcard socket
    // picks up devices that answer that way. It isn't among the senders, so it adds no further
    // scan.
    sockets.push_back(openSocket(htonl(INADDR_ANY)));
    for (int fd : sockets) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        epoll_ctl(poll, EPOLL_CTL_ADD, fd, &event);
    }

    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The kernel's counters run on from before this program, so the figures printed at the end are
    // differences from this reading.
    const auto udpAtStart = udpCounters();
    std::unordered_map<std::string, Clock::time_point> lastSeen;
    std::set<std::string> silent;
    long reads = 0;
    long long allSeenMs = -1;
    auto nextScan = start;
    auto lastSilenceCheck = start;
    unsigned char buffer[messageBufferSize];
    epoll_event ready[64];
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        if (now >= nextScan) {
            scan(senders);
            // Advances from the planned time, not from now, so small delays don't add up and
            // stretch the scan interval.
            nextScan += scanEvery;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(nextScan, end) - now);
        // The cast drops fractions of a millisecond. With 0.4 ms left it gives 0, and the added 1
        // makes the call sleep instead of spinning until the scan is due.
        const int count = epoll_wait(poll, ready, 64, static_cast<int>(wait.count()) + 1);
        for (int i = 0; i < count; ++i) {
            for (;;) {
                // MSG_TRUNC makes recv() return the datagram's real length even when it is larger
                // than the buffer, which is how oversized datagrams are recognised below.
                const auto length = recv(ready[i].data.fd, buffer, sizeof buffer, MSG_TRUNC);
                // The sockets don't block, so a negative result ends the draining of this socket.
                // An empty datagram returns 0 and doesn't end it.
                if (length < 0)
                    break;
                // Counted before decoding, so junk and the host's own scans are among the reads.
                ++reads;
                BrenkDiscoverReportV0 report;
                // The length is capped at the buffer size, since the reported one may exceed the
                // bytes really stored.
                Instream_Ptr in(buffer, static_cast<uint32_t>(std::min<ssize_t>(length, sizeof buffer)));
                if (length > static_cast<ssize_t>(sizeof buffer) || !readReport(in, report))
                    continue;
                const auto at = Clock::now();
                // A serial number not seen before gets a default time point here, which the next
                // line takes as "no earlier answer", so a first answer never counts as the end of
                // a silence.
                auto& seen = lastSeen[report.serialno];
                // Catches a gap that began and ended between two of the periodic checks below. The
                // set holds a serial number once however often the device falls silent, and
                // nothing is removed from it.
                if (seen != Clock::time_point() && at - seen > silentAfter)
                    silent.insert(report.serialno);
                seen = at;
                if (allSeenMs < 0 && devices > 0 && static_cast<int>(lastSeen.size()) >= devices)
                    allSeenMs = std::chrono::duration_cast<std::chrono::milliseconds>(at - start).count();
            }
        }
        // Silence is noticed as it happens, not only when the device is back.
        now = Clock::now();
        // Walks all devices at most about ten times a second; doing it after every wake-up would
        // add to the CPU time being measured.
        if (now - lastSilenceCheck > std::chrono::milliseconds(100)) {
            lastSilenceCheck = now;
            for (const auto& seen : lastSeen) {
                if (now - seen.second > silentAfter)
                    silent.insert(seen.first);
            }
        }
    }
    const auto udp = udpCounters();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time of the whole process, with the microseconds of both added as a fraction
    // of a second.
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                       + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr,
                 "reference: devices %d serials %zu all_seen_ms %lld reads %ld reads_per_s %.0f silent %zu "
                 "udp_in %ld udp_dropped %ld cpu_s %.2f wall_s %.1f\n",
                 devices, lastSeen.size(), allSeenMs, reads, reads / wall, silent.size(), udp.in - udpAtStart.in,
                 udp.dropped - udpAtStart.dropped, cpu, wall);
    return 0;
}
