#include "SimulatedDevices.h"

#include "FieldCodecs.h"
#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"

#include <algorithm>

namespace {

// Ways in which a broken device or a bad link spoils a report; each one must
// be rejected as a whole by the receiver.
enum class Damage { TagTerminator, Truncated, LengthPastEnd, StringTerminator, count };

// Expects a complete, unspoiled report, since the offsets count from the tag and rely on the
// devicetype length being intact.
void damage(Datagram& bytes, Damage how)
{
    const size_t tagSize = sizeof reportTag;  // with its zero byte
    switch (how) {
    case Damage::TagTerminator:
        bytes[tagSize - 1] = '!';
        break;
    case Damage::Truncated:
        bytes.pop_back();
        break;
    case Damage::LengthPastEnd:
        // This is the second byte of the length, low byte first, so the length becomes at least
        // 0x7f00, or 32512.
        bytes[tagSize + 1] = 0x7f;  // devicetype length far beyond the datagram
        break;
    case Damage::StringTerminator: {
        // The zero after devicetype, which starts right behind the tag.
        const size_t length = bytes[tagSize] | bytes[tagSize + 1] << 8;
        // The text starts 4 bytes behind the tag: with a length of 5 it takes offsets 4 to 8, and
        // its zero is at 9.
        bytes[tagSize + 4 + length] = 'x';
        break;
    }
    case Damage::count:
        break;
    }
}

bool sameConfig(const BrenkDiscoverSetIpConfigV0& a, const BrenkDiscoverSetIpConfigV0& b)
{
    return a.dhcpenable == b.dhcpenable && a.ipaddr == b.ipaddr && a.ipnetmask == b.ipnetmask;
}

BrenkDiscoverSetIpConfigV0 configOf(const SimulatedDevice& device)
{
    const auto& r = device.report;
    return {r.serialno, r.dhcpenable, r.ipaddr, r.ipnetmask};
}

} // namespace

SimulatedDevices::SimulatedDevices(std::vector<SimulatedDevice> devices, bool malformed, bool ignoreSetIp,
                                   bool dropFirstSetIp, std::chrono::milliseconds applyAfter)
    : devices_(std::move(devices)),
      malformed_(malformed),
      ignoreSetIp_(ignoreSetIp),
      dropNextSetIp_(dropFirstSetIp),
      applyAfter_(applyAfter)
{
}

SimulatedDevices::Outcome SimulatedDevices::handle(const uint8_t* data, size_t len, const std::string& localIp,
                                                   Clock::time_point now)
{
    Outcome outcome;
    BrenkDiscoverSetIpConfigV0 config;
    Instream_Ptr scan(data, static_cast<uint32_t>(len));
    Instream_Ptr request(data, static_cast<uint32_t>(len));
    if (readScanRequest(scan)) {
        outcome.kind = Kind::Scan;
        for (size_t i = 0; i < devices_.size(); ++i) {
            outcome.replies.push_back(reportFor(devices_[i], localIp, i));
            outcome.serials.push_back(devices_[i].report.serialno);
        }
        ++scans_;
    } else if (readSetIpConfig(request, config)) {
        outcome.kind = Kind::SetIpConfig;
        outcome.requested = config.serialno;
        const auto device = std::find_if(devices_.begin(), devices_.end(), [&](const SimulatedDevice& d) {
            return d.report.serialno == config.serialno;
        });
        if (device == devices_.end())
            return outcome;
        outcome.ours = true;
        outcome.dropped = dropNextSetIp_;
        dropNextSetIp_ = false;
        if (outcome.dropped || ignoreSetIp_)
            return outcome;
        if (applyAfter_.count() == 0) {
            apply(*device, config);
            outcome.applied = config.serialno;
            return outcome;
        }
        const auto index = static_cast<size_t>(device - devices_.begin());
        // A request sent again after the change was taken changes nothing,
        // and one back to the configuration in use cancels what waits.
        if (sameConfig(configOf(*device), config)) {
            pending_.erase(index);
            outcome.hasIt = true;
            return outcome;
        }
        auto waiting = pending_.find(index);
        if (waiting == pending_.end() || !sameConfig(waiting->second.config, config))
            waiting = pending_.insert_or_assign(index, PendingConfig{config, now + applyAfter_}).first;
        outcome.pending = config.serialno;
        outcome.takesAt = waiting->second.due;
    } else {
        BrenkDiscoverReportV0 report;
        Instream_Ptr in(data, static_cast<uint32_t>(len));
        outcome.kind = readReport(in, report) ? Kind::Report : Kind::Foreign;
    }
    return outcome;
}

std::vector<std::string> SimulatedDevices::applyDue(Clock::time_point now)
{
    std::vector<std::string> applied;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.due > now) {
            ++it;
            continue;
        }
        apply(devices_[it->first], it->second.config);
        applied.push_back(devices_[it->first].report.serialno);
        it = pending_.erase(it);
    }
    return applied;
}

SimulatedDevices::Clock::time_point SimulatedDevices::nextApply() const
{
    auto next = Clock::time_point::max();
    for (const auto& [index, waiting] : pending_)
        next = std::min(next, waiting.due);
    return next;
}

void SimulatedDevices::apply(SimulatedDevice& device, const BrenkDiscoverSetIpConfigV0& config)
{
    device.report.dhcpenable = config.dhcpenable;
    device.report.ipaddr = config.ipaddr;
    device.report.ipnetmask = config.ipnetmask;
}

Datagram SimulatedDevices::reportFor(const SimulatedDevice& device, const std::string& localIp, size_t index)
{
    auto report = device.report;
    if (!device.fixedIp)
        report.ip = localIp;
    // Sized for the largest message first, then cut to what was written, so that the datagram has
    // no trailing zeros.
    Datagram bytes(messageBufferSize);
    Outstream_Ptr out(bytes.data(), messageBufferSize);
    writeReport(out, report);
    bytes.resize(out.size());
    if (malformed_) {
        const auto kinds = static_cast<size_t>(Damage::count);
        // The kind moves on with each scan: with scans_ at 5, device 2 gets (2 + 5) % 4 = 3,
        // StringTerminator, and on the next scan 0, TagTerminator.
        damage(bytes, static_cast<Damage>((index + scans_) % kinds));
    }
    return bytes;
}
