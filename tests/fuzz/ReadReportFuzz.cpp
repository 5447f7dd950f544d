#include "Instream_Ptr.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// Feeds any bytes to the report decoder. A datagram it accepts must encode
// back to exactly the bytes it was decoded from; anything else is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Instream_Ptr in(data, static_cast<uint32_t>(size));
    BrenkDiscoverReportV0 report;
    if (!readReport(in, report))
        return 0;

    const auto consumed = static_cast<uint32_t>(size) - in.available();
    std::vector<uint8_t> encoded(consumed + 1);
    Outstream_Ptr out(encoded.data(), static_cast<uint32_t>(encoded.size()));
    writeReport(out, report);
    if (out.size() != consumed || std::memcmp(encoded.data(), data, consumed) != 0)
        std::abort();
    return 0;
}
