#include "SimulatedDevices.h"

#include "FieldCodecs.h"
#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"

namespace {

template <size_t N>
bool readTag(Instream& in, const char (&tag)[N])
{
    for (size_t i = 0; i < N; ++i) {
        uint8_t byte = 0;
        if (!readU8(in, byte) || byte != static_cast<uint8_t>(tag[i]))
            return false;
    }
    return true;
}

// Ways in which a broken device or a bad link spoils a report; each one must
// be rejected as a whole by the receiver.
enum class Damage { TagTerminator, Truncated, LengthPastEnd, StringTerminator, count };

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
        bytes[tagSize + 1] = 0x7f;  // devicetype length far beyond the datagram
        break;
    case Damage::StringTerminator: {
        // The zero after devicetype, which starts right behind the tag.
        const size_t length = bytes[tagSize] | bytes[tagSize + 1] << 8;
        bytes[tagSize + 4 + length] = 'x';
        break;
    }
    case Damage::count:
        break;
    }
}

} // namespace

bool readScanRequest(const uint8_t* data, size_t len)
{
    Instream_Ptr in(data, static_cast<uint32_t>(len));
    return readTag(in, scanTag);
}

bool readSetIpConfig(const uint8_t* data, size_t len, BrenkDiscoverSetIpConfigV0& config)
{
    Instream_Ptr in(data, static_cast<uint32_t>(len));
    if (!readTag(in, setIpConfigTag))
        return false;
    bool ok = readString(in, config.serialno);
    ok = readU8(in, config.dhcpenable) && ok;
    ok = readString(in, config.ipaddr) && ok;
    ok = readString(in, config.ipnetmask) && ok;
    return ok;
}

SimulatedDevices::SimulatedDevices(std::vector<SimulatedDevice> devices, bool malformed)
    : devices_(std::move(devices)), malformed_(malformed)
{
}

SimulatedDevices::Outcome SimulatedDevices::handle(const uint8_t* data, size_t len, const std::string& localIp)
{
    Outcome outcome;
    BrenkDiscoverSetIpConfigV0 config;
    if (readScanRequest(data, len)) {
        outcome.kind = Kind::Scan;
        for (size_t i = 0; i < devices_.size(); ++i) {
            outcome.replies.push_back(reportFor(devices_[i], localIp, i));
            outcome.serials.push_back(devices_[i].report.serialno);
        }
        ++scans_;
    } else if (readSetIpConfig(data, len, config)) {
        outcome.kind = Kind::SetIpConfig;
        for (auto& device : devices_) {
            if (device.report.serialno != config.serialno)
                continue;
            device.report.dhcpenable = config.dhcpenable;
            device.report.ipaddr = config.ipaddr;
            device.report.ipnetmask = config.ipnetmask;
            outcome.applied = config.serialno;
            break;
        }
    } else {
        BrenkDiscoverReportV0 report;
        Instream_Ptr in(data, static_cast<uint32_t>(len));
        outcome.kind = readReport(in, report) ? Kind::Report : Kind::Foreign;
    }
    return outcome;
}

Datagram SimulatedDevices::reportFor(const SimulatedDevice& device, const std::string& localIp, size_t index)
{
    auto report = device.report;
    if (!device.fixedIp)
        report.ip = localIp;
    Datagram bytes(messageBufferSize);
    Outstream_Ptr out(bytes.data(), messageBufferSize);
    writeReport(out, report);
    bytes.resize(out.size());
    if (malformed_) {
        const auto kinds = static_cast<size_t>(Damage::count);
        damage(bytes, static_cast<Damage>((index + scans_) % kinds));
    }
    return bytes;
}
