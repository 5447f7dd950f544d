/*
 * Defines the layout of the three messages: a tag that names the kind, then the fields in fixed
 * order with no names or numbers of their own. Each reader must therefore mirror its writer field
 * by field. The fit checks encode into a scratch buffer of the size used for sending and ask the
 * stream whether everything went in, so they follow any change of layout by themselves.
 */
#include "MessageEncoding.h"

#include "FieldCodecs.h"
#include "Instream.h"
#include "Outstream_Ptr.h"

namespace {

template <size_t N>
void writeTag(Outstream& out, const char (&tag)[N])
{
    // N counts the terminating zero, which is part of the tag on the wire.
    for (size_t i = 0; i < N; ++i)
        writeU8(out, static_cast<uint8_t>(tag[i]));
}

template <size_t N>
bool readTag(Instream& in, const char (&tag)[N])
{
    for (size_t i = 0; i < N; ++i) {
        uint8_t byte = 0;
        // Stops at the first mismatch with the bytes so far consumed, so trying another kind of
        // message needs a fresh or rewound stream.
        if (!readU8(in, byte) || byte != static_cast<uint8_t>(tag[i]))
            return false;
    }
    return true;
}

} // namespace

void writeScanRequest(Outstream& out)
{
    writeTag(out, scanTag);
}

void writeSetIpConfig(Outstream& out, const BrenkDiscoverSetIpConfigV0& config)
{
    // With empty strings, 5 + 1 + 5 + 5 = 16 bytes follow the tag.
    writeTag(out, setIpConfigTag);
    writeString(out, config.serialno);
    writeU8(out, config.dhcpenable);
    writeString(out, config.ipaddr);
    writeString(out, config.ipnetmask);
}

void writeReport(Outstream& out, const BrenkDiscoverReportV0& report)
{
    writeTag(out, reportTag);
    writeString(out, report.devicetype);
    writeString(out, report.serialno);
    writeString(out, report.extra1);
    writeString(out, report.mac);
    writeU8(out, report.dhcpenable);
    writeString(out, report.ipaddr);
    writeString(out, report.ipnetmask);
    writeString(out, report.ip);
    writeString(out, report.extra2);
}

bool readReport(Instream& in, BrenkDiscoverReportV0& report)
{
    if (!readTag(in, reportTag))
        return false;
    // Every field is attempted even after one failed, as the decoder always has.
    bool ok = readString(in, report.devicetype);
    // The read stands left of && so that it runs even when ok is already false; the other way
    // round, one failure would skip the later fields.
    ok = readString(in, report.serialno) && ok;
    ok = readString(in, report.extra1) && ok;
    ok = readString(in, report.mac) && ok;
    ok = readU8(in, report.dhcpenable) && ok;
    ok = readString(in, report.ipaddr) && ok;
    ok = readString(in, report.ipnetmask) && ok;
    ok = readString(in, report.ip) && ok;
    ok = readString(in, report.extra2) && ok;
    // Bytes left over after the last field do not make the report invalid. On false, the report
    // may be partly filled.
    return ok;
}

bool readScanRequest(Instream& in)
{
    return readTag(in, scanTag);
}

bool readSetIpConfig(Instream& in, BrenkDiscoverSetIpConfigV0& config)
{
    if (!readTag(in, setIpConfigTag))
        return false;
    bool ok = readString(in, config.serialno);
    ok = readU8(in, config.dhcpenable) && ok;
    ok = readString(in, config.ipaddr) && ok;
    ok = readString(in, config.ipnetmask) && ok;
    return ok;
}

bool setIpConfigFits(const BrenkDiscoverSetIpConfigV0& config)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeSetIpConfig(out, config);
    // The field writers' results tell nothing about space, so the stream's own flag is asked once
    // everything is written.
    return out.good();
}

bool reportFits(const BrenkDiscoverReportV0& report)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeReport(out, report);
    return out.good();
}

bool reportFitsAfter(const BrenkDiscoverReportV0& last, const BrenkDiscoverSetIpConfigV0& config)
{
    // Starting from the last report keeps the fields a configuration does not change, whose
    // lengths count towards the total too.
    auto next = last;
    next.dhcpenable = config.dhcpenable;
    next.ipaddr = config.ipaddr;
    next.ipnetmask = config.ipnetmask;
    // Under DHCP the coming address is unknown, so the longest dotted IPv4 text, 15 characters,
    // stands in for it.
    next.ip = config.dhcpenable ? "255.255.255.255" : config.ipaddr;
    return reportFits(next);
}
