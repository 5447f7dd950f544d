// Plays Brenk devices on the discovery port. Meant for private network
// namespaces: it answers every scan it hears.
#include "MessageEncoding.h"
#include "SimulatedDevices.h"
#include "SimulatorOptions.h"
#include "SimulatorSocket.h"

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <queue>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

volatile sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

struct PendingReply
{
    Clock::time_point due;
    Datagram bytes;
    Destination to;
    std::string serial;
    bool operator>(const PendingReply& other) const { return due > other.due; }
};

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool isSilent(const SimulatorOptions& options, double elapsed)
{
    if (options.silentAfterS < 0 || elapsed < options.silentAfterS)
        return false;
    return options.returnAfterS < 0 || elapsed < options.silentAfterS + options.returnAfterS;
}

const char* replyName(ReplyTarget target)
{
    switch (target) {
    case ReplyTarget::Directed:
        return "directed";
    case ReplyTarget::Limited:
        return "limited";
    case ReplyTarget::Unicast:
        break;
    }
    return "unicast";
}

std::uniform_int_distribution<int> junkLengths(JunkKind kind)
{
    switch (kind) {
    case JunkKind::Empty:
        return std::uniform_int_distribution<int>(0, 0);
    case JunkKind::Short:
        return std::uniform_int_distribution<int>(1, 20);
    case JunkKind::Oversize:
        return std::uniform_int_distribution<int>(257, 1400);
    case JunkKind::Mixed:
        break;
    }
    return std::uniform_int_distribution<int>(1, 300);
}

int flood(const SimulatorOptions& options)
{
    SimulatorSocket socket;
    std::string error;
    if (!socket.open(false, error)) {
        std::fprintf(stderr, "brenk_device_simulator: %s\n", error.c_str());
        return 1;
    }
    std::printf("flooding %s:%d with junk for %.1f s\n", options.floodTo.c_str(), discoveryPort, options.floodForS);
    std::mt19937 random(50502);
    auto length = junkLengths(options.floodKind);
    std::uniform_int_distribution<int> byte(0, 255);
    Datagram junk;
    long sent = 0;
    long failed = 0;
    const auto start = Clock::now();
    while (!stopRequested && secondsSince(start) < options.floodForS) {
        junk.resize(static_cast<size_t>(length(random)));
        for (auto& b : junk)
            b = static_cast<uint8_t>(byte(random));
        // Some junk starts like a report, so the receiver must read past the tag.
        if (sent % 4 == 0)
            std::copy(reportTag, reportTag + std::min(sizeof reportTag, junk.size()), junk.begin());
        if (socket.sendTo(junk, Destination{options.floodTo, discoveryPort, 0, ""}))
            ++sent;
        else
            ++failed;
    }
    std::printf("summary: junk %ld sent, %ld failed in %.1f s\n", sent, failed, secondsSince(start));
    return 0;
}

void printApplied(const SimulatedDevices& devices, const std::string& serial, const std::string& from)
{
    for (const auto& device : devices.devices()) {
        const auto& r = device.report;
        if (r.serialno == serial)
            std::printf("applied set-ip-config from %s to %s: dhcp %d ipaddr %s netmask %s\n", from.c_str(),
                        r.serialno.c_str(), r.dhcpenable, r.ipaddr.c_str(), r.ipnetmask.c_str());
    }
}

int simulate(const SimulatorOptions& options)
{
    SimulatorSocket socket;
    std::string error;
    if (!socket.open(true, error)) {
        std::fprintf(stderr, "brenk_device_simulator: %s\n", error.c_str());
        return 1;
    }
    const auto applyAfter = options.applyAfterMs > 0
                                ? ", applying set-ip-config after " + std::to_string(options.applyAfterMs) + " ms"
                                : std::string();
    std::printf("simulating %zu devices on port %d, reply %s%s%s%s%s\n", options.devices.size(), discoveryPort,
                replyName(options.reply), options.malformed ? ", malformed" : "",
                options.ignoreSetIp ? ", ignoring set-ip-config" : "",
                options.dropFirstSetIp ? ", dropping the first set-ip-config" : "", applyAfter.c_str());
    SimulatedDevices devices(options.devices, options.malformed, options.ignoreSetIp, options.dropFirstSetIp,
                             std::chrono::milliseconds(options.applyAfterMs));
    // Who sent each pending request, for the line when it is taken.
    std::map<std::string, std::string> requestedBy;
    std::priority_queue<PendingReply, std::vector<PendingReply>, std::greater<>> pending;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> jitter(0, options.jitterMs);
    long scans = 0;
    long reports = 0;
    bool wasSilent = false;
    const auto start = Clock::now();
    Datagram buffer(2048);

    while (!stopRequested) {
        const auto silent = isSilent(options, secondsSince(start));
        if (silent != wasSilent) {
            std::printf(silent ? "falling silent\n" : "answering again\n");
            wasSilent = silent;
        }
        while (!pending.empty() && pending.top().due <= Clock::now()) {
            const auto& reply = pending.top();
            if (socket.sendTo(reply.bytes, reply.to)) {
                ++reports;
                if (!options.quiet)
                    std::printf("sent report %s to %s\n", reply.serial.c_str(), reply.to.address.c_str());
            } else {
                std::printf("failed to send report %s to %s\n", reply.serial.c_str(), reply.to.address.c_str());
            }
            pending.pop();
        }
        for (const auto& serial : devices.applyDue(Clock::now()))
            printApplied(devices, serial, requestedBy[serial]);
        int waitMs = 100;
        auto next = devices.nextApply();
        if (!pending.empty())
            next = std::min(next, pending.top().due);
        if (next != Clock::time_point::max()) {
            const auto untilDue = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
            waitMs = std::max<int>(0, std::min<int>(waitMs, static_cast<int>(untilDue.count()) + 1));
        }
        pollfd fd{socket.handle(), POLLIN, 0};
        if (poll(&fd, 1, waitMs) <= 0)
            continue;

        Received in;
        if (!socket.receive(buffer, in))
            continue;
        auto outcome = devices.handle(buffer.data(), in.length, in.localAddress);
        switch (outcome.kind) {
        case SimulatedDevices::Kind::Scan: {
            ++scans;
            if (!options.quiet)
                std::printf("received scan from %s on %s%s\n", in.from.c_str(), in.localAddress.c_str(),
                            silent ? " (silent, not answering)" : "");
            if (silent)
                break;
            Destination to{in.from, in.fromPort, in.interfaceIndex, in.localAddress};
            if (options.reply == ReplyTarget::Directed)
                to = Destination{in.broadcastAddress, discoveryPort, in.interfaceIndex, in.localAddress};
            else if (options.reply == ReplyTarget::Limited)
                to = Destination{"255.255.255.255", discoveryPort, in.interfaceIndex, in.localAddress};
            for (size_t i = 0; i < outcome.replies.size(); ++i) {
                const auto due = Clock::now() + std::chrono::milliseconds(options.delayMs + jitter(random));
                pending.push(PendingReply{due, std::move(outcome.replies[i]), to, outcome.serials[i]});
            }
            break;
        }
        case SimulatedDevices::Kind::SetIpConfig: {
            // Every request leaves a line, so that a test can tell that none came.
            const auto& serial = outcome.requested;
            if (silent) {
                std::printf("received set-ip-config from %s (silent, ignored): serial %s\n", in.from.c_str(),
                            serial.c_str());
                break;
            }
            if (!outcome.ours) {
                std::printf("received set-ip-config from %s for another device: serial %s\n", in.from.c_str(),
                            serial.c_str());
                break;
            }
            if (outcome.dropped) {
                std::printf("dropped set-ip-config from %s as if lost: serial %s\n", in.from.c_str(), serial.c_str());
                break;
            }
            if (!outcome.pending.empty()) {
                // Resends count down to the same moment; a different request starts anew.
                requestedBy[serial] = in.from;
                const auto wait = std::chrono::ceil<std::chrono::milliseconds>(outcome.takesAt - Clock::now());
                std::printf("received set-ip-config from %s: serial %s, applying it in %lld ms\n", in.from.c_str(),
                            serial.c_str(), static_cast<long long>(std::max<long long>(wait.count(), 0)));
                break;
            }
            if (outcome.hasIt) {
                std::printf("received set-ip-config from %s: serial %s, has it in use already\n", in.from.c_str(),
                            serial.c_str());
                break;
            }
            if (outcome.applied.empty()) {
                std::printf("received set-ip-config from %s (ignored): serial %s\n", in.from.c_str(), serial.c_str());
                break;
            }
            printApplied(devices, outcome.applied, in.from);
            break;
        }
        case SimulatedDevices::Kind::Report:
            if (!options.quiet)
                std::printf("received report from %s (ignored)\n", in.from.c_str());
            break;
        case SimulatedDevices::Kind::Foreign:
            if (!options.quiet)
                std::printf("received %zu bytes of foreign data from %s (ignored)\n", in.length, in.from.c_str());
            break;
        }
    }
    std::printf("summary: scans %ld reports %ld\n", scans, reports);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    SimulatorOptions options;
    std::string message;
    switch (parseSimulatorOptions(std::vector<std::string>(argv + 1, argv + argc), options, message)) {
    case ParseOutcome::Help:
        std::printf("%s", message.c_str());
        return 0;
    case ParseOutcome::Error:
        std::fprintf(stderr, "brenk_device_simulator: %s\nRun with --help for more information.\n", message.c_str());
        return 2;
    case ParseOutcome::Run:
        break;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return options.floodTo.empty() ? simulate(options) : flood(options);
}
