#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <cstddef>
#include <cstdint>

class Instream;
class Outstream;

// Every datagram of the protocol is built in, or received into, a buffer of
// this size.
constexpr uint32_t messageBufferSize = 256;
constexpr int discoveryPort = 50502;
// A scan request goes out at the start and then this often.
constexpr int scanIntervalMs = 2000;

constexpr char scanTag[] = "BrenkDiscoverScanV0";
constexpr char reportTag[] = "BrenkDiscoverReportV0";
constexpr char setIpConfigTag[] = "BrenkDiscoverSetIpConfigV0";

void writeScanRequest(Outstream& out);
void writeSetIpConfig(Outstream& out, const BrenkDiscoverSetIpConfigV0& config);
// The device side of the protocol: what a device sends in answer to a scan,
// and how it recognises the program's two requests.
void writeReport(Outstream& out, const BrenkDiscoverReportV0& report);
bool readScanRequest(Instream& in);
bool readSetIpConfig(Instream& in, BrenkDiscoverSetIpConfigV0& config);

// Decodes one whole datagram. The tag is checked before anything is written to
// `report`; after a false result the record may hold a partial decode.
bool readReport(Instream& in, BrenkDiscoverReportV0& report);

// Whether the request fits one datagram buffer; a cut request would hand the
// device a corrupt configuration, so it must not be sent.
bool setIpConfigFits(const BrenkDiscoverSetIpConfigV0& config);
// The same for a report, which the receiver would reject when cut.
bool reportFits(const BrenkDiscoverReportV0& report);

// Whether the device's reports still fit one datagram buffer after it has
// taken `config`. A device reports its stored address and netmask and the
// address it answers at; a report that outgrows the buffer is dropped, and
// the device would never be seen again. The estimate is its last report with
// the new flag, address and netmask, answering at the new address, or with
// DHCP at the longest dotted address.
bool reportFitsAfter(const BrenkDiscoverReportV0& last, const BrenkDiscoverSetIpConfigV0& config);
