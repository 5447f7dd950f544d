/*
 * Sends scan requests when they fall due and decodes incoming datagrams into reports, all on the
 * caller's thread. start() sends the first request; after that a loop over nextReport() drives the
 * scanning, since the periodic scans and the unicast requests to targets go out from inside it.
 * nextScan is the shared timer: sendScan() sets it one interval ahead, and sendSetIpConfig() may
 * pull it closer.
 */
#include "Scanner.h"

#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"
#include "UdpBroadcast.h"

#include <algorithm>
#include <cstdint>
#include <thread>

Scanner::Scanner(UdpBroadcast& transport, const std::vector<ScanTarget>& targets)
    : transport(transport), targetScans(transport)
{
    targetScans.setTargets(targets, Clock::now());
}

std::string Scanner::start()
{
    sendScan();
    return transport.errorText();
}

void Scanner::sendScan()
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeScanRequest(out);
    transport.send(buffer, static_cast<int>(out.size()));
    nextScan = Clock::now() + std::chrono::milliseconds(scanIntervalMs);
    networks = transport.status().networks();
}

void Scanner::sendTargetScans(Clock::time_point now)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeScanRequest(out);
    targetScans.sendDue(buffer, static_cast<int>(out.size()), now);
}

bool Scanner::sendSetIpConfig(const BrenkDiscoverSetIpConfigV0& config)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeSetIpConfig(out, config);
    transport.send(buffer, static_cast<int>(out.size()));
    // No broadcast gets through a router.
    const bool sentToRemote = targetScans.sendToRemoteDevice(config.serialno, buffer, static_cast<int>(out.size()));
    // Only ever moves the scan forward: one due in 50 ms stays where it is, one due in 900 ms
    // moves to 200 ms from now.
    nextScan = std::min(nextScan, Clock::now() + scanAfterSetIp);
    return transport.status().sentOnANetwork() || sentToRemote;
}

bool Scanner::nextReport(Clock::time_point deadline, BrenkDiscoverReportV0& report)
{
    while (transport.isOk()) {
        auto now = Clock::now();
        if (now >= deadline)
            return false;
        // Starts over after a scan, because sending takes time and may have stopped the transport.
        if (now >= nextScan) {
            sendScan();
            continue;
        }
        auto waitUntil = std::min(deadline, nextScan);
        if (targetScans.any()) {
            sendTargetScans(now);
            // Held at now at the least: a due time already past would make the wait negative, and
            // the cast to unsigned below would turn that into a very long timeout.
            waitUntil = std::max(now, std::min(waitUntil, targetScans.nextDue()));
        }
        // Rounded up, so that the wait never ends just before its goal.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(waitUntil - now);
        uint8_t buffer[messageBufferSize];
        int length = static_cast<int>(messageBufferSize);
        transport.receive(buffer, &length, static_cast<unsigned int>(wait.count()));
        // A negative length would become huge in the cast below, and one above the buffer size
        // would let the decoder read past the buffer.
        length = std::clamp(length, 0, static_cast<int>(messageBufferSize));
        Instream_Ptr in(buffer, static_cast<uint32_t>(length));
        // Emptied on each pass, so that no field of an earlier report or of a half-decoded
        // datagram shows through.
        report = BrenkDiscoverReportV0{};
        if (length > 0 && readReport(in, report)) {
            path = targetScans.noteReport(report.serialno, networks, Clock::now());
            return true;
        }
        // A transport without sockets returns at once; this keeps it from
        // spinning until the deadline. Junk that cut a receive short is no
        // reason to wait: the queue is not empty.
        if (!transport.readOnAtOnce(length) && Clock::now() < now + wait)
            std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(10), now + wait - Clock::now()));
    }
    return false;
}

std::string Scanner::failure()
{
    return transport.isOk() ? std::string() : std::string(transport.errorText());
}
