#pragma once

// The protocol's datagrams as the program and the devices write them, for
// tests that feed or compare whole datagrams.

#include "MessageEncoding.h"
#include "Outstream_Ptr.h"

#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// What `write` puts into a buffer of `capacity` bytes; `good` tells whether
// it all fitted.
template <typename Write>
Bytes encodedWith(Write write, uint32_t capacity = messageBufferSize, bool* good = nullptr)
{
    Bytes buffer(capacity);
    Outstream_Ptr out(buffer.data(), capacity);
    write(out);
    if (good)
        *good = out.good();
    buffer.resize(out.size());
    return buffer;
}

inline Bytes scanDatagram()
{
    return encodedWith([](Outstream& out) { writeScanRequest(out); });
}

inline Bytes setIpConfigDatagram(const BrenkDiscoverSetIpConfigV0& config, bool* good = nullptr)
{
    return encodedWith([&](Outstream& out) { writeSetIpConfig(out, config); }, messageBufferSize, good);
}

// A larger capacity makes reports that no receive buffer holds whole.
inline Bytes reportDatagram(const BrenkDiscoverReportV0& report, uint32_t capacity = messageBufferSize)
{
    return encodedWith([&](Outstream& out) { writeReport(out, report); }, capacity);
}
