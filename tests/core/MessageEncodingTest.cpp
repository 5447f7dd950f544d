/*
 * Pins the byte layout of the discovery datagrams from both ends: the program's encoders are
 * compared with bytes laid out by hand, and its decoders are fed such bytes, whole or damaged. A
 * datagram is a zero-terminated tag followed by the fields; a string travels as a four-byte
 * length, its bytes and a closing zero, the DHCP flag as one bare byte. tagBytes and append build
 * expected bytes without calling the code under test, and reportBytes joins them into a full
 * report. Offsets and totals in the tests follow from this layout and a 256-byte buffer, so they
 * move with any tag or field.
 */
#include "EncodedMessages.h"
#include "Instream_Ptr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The closing zero belongs to the tag, so the first field of a report starts at offset 22, after
// 21 characters and the zero.
Bytes tagBytes(const std::string& tag)
{
    Bytes bytes(tag.begin(), tag.end());
    bytes.push_back(0);
    return bytes;
}

// Appends a string as the wire carries it; `terminators` collects the offset
// of its closing zero.
void append(Bytes& bytes, const std::string& s, std::vector<size_t>* terminators = nullptr)
{
    // The length counts the string's own bytes, not the closing zero, and goes out lowest byte
    // first: 200 becomes 200, 0, 0, 0 and 300 becomes 44, 1, 0, 0.
    const auto n = static_cast<uint32_t>(s.size());
    bytes.insert(bytes.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
    bytes.insert(bytes.end(), s.begin(), s.end());
    if (terminators)
        terminators->push_back(bytes.size());
    bytes.push_back(0);
}

// A report laid out by hand, field by field, as a device sends it, with the
// offsets of its eight string terminators in wire order.
Bytes reportBytes(uint8_t dhcpenable = 1, std::vector<size_t>* terminators = nullptr)
{
    auto bytes = tagBytes("BrenkDiscoverReportV0");
    append(bytes, "PX-8", terminators);
    append(bytes, "SN0042", terminators);
    append(bytes, "e1", terminators);
    append(bytes, "00:11:22:33:44:55", terminators);
    // The flag has neither length nor terminator: one byte between the fourth and fifth strings,
    // and no entry in terminators.
    bytes.push_back(dhcpenable);
    append(bytes, "192.168.1.20", terminators);
    append(bytes, "255.255.255.0", terminators);
    append(bytes, "10.77.0.5", terminators);
    append(bytes, "e2", terminators);
    return bytes;
}

// Ties references to the nine fields so that two reports compare in one go; the tuple must not
// outlive its report. A field added to the record has to be added here too, or the comparisons
// would pass over it.
auto fields(const BrenkDiscoverReportV0& r)
{
    return std::tie(r.devicetype, r.serialno, r.extra1, r.mac, r.dhcpenable, r.ipaddr, r.ipnetmask, r.ip,
                    r.extra2);
}

bool decode(const Bytes& bytes, BrenkDiscoverReportV0& report)
{
    Instream_Ptr in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return readReport(in, report);
}


TEST(MessageEncoding, ScanRequestIsTagAndZero)
{
    const auto scan = scanDatagram();
    EXPECT_EQ(scan, tagBytes("BrenkDiscoverScanV0"));
    EXPECT_EQ(scan.size(), 20u);
}

TEST(MessageEncoding, SetIpConfigLayout)
{
    BrenkDiscoverSetIpConfigV0 config;
    config.serialno = "abc";
    config.dhcpenable = 0;
    config.ipaddr = "10.0.0.1";
    config.ipnetmask = "255.0.0.0";

    // Written out byte by byte rather than through append, so a mistake in that helper cannot hide
    // one in the encoder.
    auto expected = tagBytes("BrenkDiscoverSetIpConfigV0");
    expected.insert(expected.end(), {3, 0, 0, 0, 'a', 'b', 'c', 0});
    expected.push_back(0);
    expected.insert(expected.end(), {8, 0, 0, 0, '1', '0', '.', '0', '.', '0', '.', '1', 0});
    expected.insert(expected.end(), {9, 0, 0, 0, '2', '5', '5', '.', '0', '.', '0', '.', '0', 0});

    EXPECT_EQ(setIpConfigDatagram(config), expected);
    // 27 bytes of tag, 8 of serial number, 1 of flag, 13 of address and 14 of netmask.
    EXPECT_EQ(expected.size(), 63u);
}

TEST(MessageEncoding, SetIpConfigFitsUpToTheBufferSize)
{
    // 43 bytes of frame leave 213 bytes for the three strings.
    struct Case
    {
        size_t serial, addr, mask;
        bool fits;
    };
    // The sum decides, not which string is long: 200 + 7 + 6 = 213 fills the buffer exactly, 200 +
    // 7 + 7 = 214 is one too many.
    const Case cases[] = {
        {0, 0, 0, true},
        {200, 7, 6, true},
        {213, 0, 0, true},
        {200, 7, 7, false},
        {0, 0, 214, false},
        {1000, 0, 0, false},
    };
    for (const auto& c : cases) {
        BrenkDiscoverSetIpConfigV0 config;
        config.serialno.assign(c.serial, 's');
        config.dhcpenable = 1;
        config.ipaddr.assign(c.addr, 'a');
        config.ipnetmask.assign(c.mask, 'm');
        bool good = false;
        const auto bytes = setIpConfigDatagram(config, &good);
        const auto total = c.serial + c.addr + c.mask;
        EXPECT_EQ(setIpConfigFits(config), c.fits) << total;
        EXPECT_EQ(good, c.fits) << total;
        // A request that does not fit still comes back as a full buffer, so its size cannot be
        // told from an exact fit of 43 + 213 = 256; a caller needs the flag or setIpConfigFits.
        EXPECT_EQ(bytes.size(), c.fits ? 43 + total : size_t{messageBufferSize}) << total;
    }
}

// The frame is 22 bytes of tag, eight times 5 bytes of length and zero, and 1 flag byte. The first
// and last strings share what is left: 100 + 93 fits, 100 + 94 does not.
TEST(MessageEncoding, ReportFitsUpToTheBufferSize)
{
    // 63 bytes of frame leave 193 bytes for the eight strings.
    const struct {
        size_t type, extra2;
        bool fits;
    } cases[] = {
        {0, 0, true},
        {100, 93, true},
        {193, 0, true},
        {100, 94, false},
        {0, 194, false},
    };
    for (const auto& c : cases) {
        BrenkDiscoverReportV0 report;
        report.devicetype.assign(c.type, 't');
        report.extra2.assign(c.extra2, 'x');
        EXPECT_EQ(reportFits(report), c.fits) << c.type + c.extra2;
    }
}

TEST(MessageEncoding, EmptyReportDecodesToDefault)
{
    auto bytes = tagBytes("BrenkDiscoverReportV0");
    // An empty string still takes five bytes, four of length and the closing zero, so the datagram
    // has 22 + 20 + 1 + 20 = 63 bytes.
    for (int i = 0; i < 4; ++i)
        append(bytes, "");
    bytes.push_back(0);
    for (int i = 0; i < 4; ++i)
        append(bytes, "");
    ASSERT_EQ(bytes.size(), 63u);

    BrenkDiscoverReportV0 report;
    EXPECT_TRUE(decode(bytes, report));
    EXPECT_EQ(fields(report), fields(BrenkDiscoverReportV0{}));
}

// The nine values all differ, so two fields swapped in the decoder show up as a mismatch.
TEST(MessageEncoding, ReportFieldsDecodeInWireOrder)
{
    BrenkDiscoverReportV0 report;
    ASSERT_TRUE(decode(reportBytes(), report));
    EXPECT_EQ(report.devicetype, "PX-8");
    EXPECT_EQ(report.serialno, "SN0042");
    EXPECT_EQ(report.extra1, "e1");
    EXPECT_EQ(report.mac, "00:11:22:33:44:55");
    EXPECT_EQ(report.dhcpenable, 1);
    EXPECT_EQ(report.ipaddr, "192.168.1.20");
    EXPECT_EQ(report.ipnetmask, "255.255.255.0");
    EXPECT_EQ(report.ip, "10.77.0.5");
    EXPECT_EQ(report.extra2, "e2");
}

TEST(MessageEncoding, ReportVariants)
{
    const auto valid = reportBytes();
    BrenkDiscoverReportV0 reference;
    ASSERT_TRUE(decode(valid, reference));

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool ok;
    };
    auto trailing = valid;
    trailing.insert(trailing.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    // Only the zero that closes extra2 is missing; the contents of the fields are complete, and
    // the report is still refused.
    const Bytes truncated(valid.begin(), valid.end() - 1);
    auto badTerminator = valid;
    badTerminator[valid.size() - 1] = 'x';
    auto lengthPastEnd = valid;
    // Offset 22 holds the low byte of the first length. With 200 in it the string would run from
    // 26 to 226, past the report's 128 bytes.
    lengthPastEnd[22] = 200;

    const std::vector<Case> cases = {
        {"trailing bytes ignored", trailing, true},
        {"truncated by one byte", truncated, false},
        {"last string terminator nonzero", badTerminator, false},
        {"first length runs past the end", lengthPastEnd, false},
        {"empty datagram", {}, false},
    };
    for (const auto& c : cases) {
        BrenkDiscoverReportV0 report;
        EXPECT_EQ(decode(c.bytes, report), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(fields(report), fields(reference)) << c.name;
        }
    }
}

TEST(MessageEncoding, EveryStringTerminatorIsChecked)
{
    // Filled by reportBytes in wire order, the first being 22 + 4 + 4 = 30; at() throws if fewer
    // than eight were collected.
    std::vector<size_t> terminators;
    const auto valid = reportBytes(1, &terminators);
    const struct
    {
        const char* field;
        size_t terminator;
    } cases[] = {
        {"devicetype", terminators.at(0)}, {"serialno", terminators.at(1)}, {"extra1", terminators.at(2)},
        {"mac", terminators.at(3)},        {"ipaddr", terminators.at(4)},   {"ipnetmask", terminators.at(5)},
        {"ip", terminators.at(6)},         {"extra2", terminators.at(7)},
    };
    for (const auto& c : cases) {
        auto broken = valid;
        broken[c.terminator] = 'x';
        BrenkDiscoverReportV0 report;
        EXPECT_FALSE(decode(broken, report)) << c.field;
    }
}

TEST(MessageEncoding, DhcpFlagKeptAsReceived)
{
    // The flag is not reduced to 0 or 1, so code that compares it with 1 would miss other values
    // that mean on.
    for (const uint8_t flag : {0, 1, 2, 255}) {
        BrenkDiscoverReportV0 report;
        EXPECT_TRUE(decode(reportBytes(flag), report));
        EXPECT_EQ(report.dhcpenable, flag);
    }
}

TEST(MessageEncoding, WrongTagRejectedBeforeTheRecordIsTouched)
{
    const auto valid = reportBytes();
    auto terminatorNonzero = valid;
    terminatorNonzero[21] = 'X';
    auto terminatorMissing = valid;
    // With the zero gone, the length byte 4 moves up to offset 21, where the zero should be.
    terminatorMissing.erase(terminatorMissing.begin() + 21);
    auto wrongCase = valid;
    wrongCase[0] = 'b';

    const auto scan = scanDatagram();
    BrenkDiscoverSetIpConfigV0 config;
    config.serialno = "SN0042";
    const auto setIp = setIpConfigDatagram(config);

    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"tag terminator nonzero", terminatorNonzero},
        {"tag terminator missing", terminatorMissing},
        {"tag differs in case", wrongCase},
        {"tag cut short", Bytes(valid.begin(), valid.begin() + 21)},
        {"own scan request", scan},
        {"own set-IP request", setIp},
    };
    for (const auto& c : cases) {
        BrenkDiscoverReportV0 report;
        // Marks that a decoder clearing or filling the record too early would wipe out. The
        // promise tested is for a wrong tag only, not for damage found later in the report.
        report.devicetype = "untouched";
        report.dhcpenable = 7;
        EXPECT_FALSE(decode(c.bytes, report)) << c.name;
        EXPECT_EQ(report.devicetype, "untouched") << c.name;
        EXPECT_EQ(report.dhcpenable, 7) << c.name;
    }
}

TEST(MessageEncoding, DeviceReportRoundTrips)
{
    BrenkDiscoverReportV0 sent;
    sent.devicetype = "Gateway \xC3\xA4";
    // The explicit length keeps the embedded zero, where the literal alone would end at S. The
    // length field delimits a string on the wire, so zeros and bytes that are not UTF-8 must come
    // back unchanged.
    sent.serialno = std::string("S\0N", 3);
    sent.extra1 = "\xFF\xFE";
    sent.mac = "aa:bb:cc:dd:ee:ff";
    sent.dhcpenable = 3;
    sent.ipaddr = "10.77.1.2";
    sent.ipnetmask = "255.255.0.0";
    sent.ip = "10.77.1.3";
    sent.extra2 = std::string(1, '\0');

    const auto bytes = reportDatagram(sent);
    BrenkDiscoverReportV0 received;
    Instream_Ptr in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_TRUE(readReport(in, received));
    // decode keeps its stream to itself, so this test uses its own to see that the datagram was
    // read to its last byte.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(fields(received), fields(sent));
}

// What a device makes of the program's requests: each is recognised by its
// own tag only, and a request cut short is no request.
TEST(MessageEncoding, DeviceSideReadsTheRequests)
{
    const auto scan = scanDatagram();

    BrenkDiscoverSetIpConfigV0 sent;
    sent.serialno = "SN0042";
    sent.dhcpenable = 1;
    sent.ipaddr = "10.77.1.50";
    sent.ipnetmask = "255.255.255.0";
    const auto request = setIpConfigDatagram(sent);
    const Bytes cut(request.begin(), request.end() - 1);

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool isScan;
        bool isSetIpConfig;
    };
    const Case cases[] = {
        {"scan", scan, true, false},
        {"set-ip-config", request, false, true},
        {"set-ip-config cut short", cut, false, false},
        {"report", reportBytes(), false, false},
        {"empty", Bytes{}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reader gets a fresh stream, since the first may have moved the read position by the
        // time it says no.
        Instream_Ptr scanIn(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(readScanRequest(scanIn), c.isScan);
        BrenkDiscoverSetIpConfigV0 received;
        Instream_Ptr requestIn(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_EQ(readSetIpConfig(requestIn, received), c.isSetIpConfig);
        if (c.isSetIpConfig) {
            EXPECT_EQ(std::tie(received.serialno, received.dhcpenable, received.ipaddr, received.ipnetmask),
                      std::tie(sent.serialno, sent.dhcpenable, sent.ipaddr, sent.ipnetmask));
        }
    }
}

TEST(MessageEncoding, LargestReportFillsTheBuffer)
{
    // 63 bytes of frame leave 193 bytes for the eight strings.
    BrenkDiscoverReportV0 sent;
    sent.devicetype.assign(100, 'd');
    sent.extra2.assign(93, 'x');

    const auto bytes = reportDatagram(sent);
    EXPECT_EQ(bytes.size(), messageBufferSize);
    BrenkDiscoverReportV0 received;
    EXPECT_TRUE(decode(bytes, received));
    EXPECT_EQ(fields(received), fields(sent));
}

TEST(MessageEncoding, ReportMustStillFitAfterTheNewConfiguration)
{
    // The report's 63 bytes of frame leave 193 for its eight strings. The last
    // report's other strings take 4 + 6 + 2 + 17 + 2 = 31 of them, so the new
    // address (twice: stored and answered at) and netmask may take 162.
    BrenkDiscoverReportV0 last;
    last.devicetype = "PX-8";
    last.serialno = "SN0042";
    last.extra1 = "e1";
    last.mac = "00:11:22:33:44:55";
    // Three times 150 bytes could not fit, so the cases that pass show that all three old
    // addresses are replaced in the count.
    last.ipaddr = std::string(150, 'o');
    last.ipnetmask = std::string(150, 'o');
    last.ip = std::string(150, 'o');
    last.extra2 = "e2";
    struct Case
    {
        uint8_t dhcp;
        size_t addr, mask;
        bool fits;
    };
    // Without DHCP the address counts twice: 2 * 74 + 14 = 162 fits, one more byte of netmask does
    // not. With DHCP it counts once and 15 bytes are set aside for the answering address, so the
    // limit is 74 + 73 + 15 = 162.
    const Case cases[] = {
        {0, 15, 15, true},
        {0, 74, 14, true},
        {0, 74, 15, false},
        {0, 81, 0, true},
        {0, 82, 0, false},
        // With DHCP the device answers at an address of at most 15 bytes.
        {1, 74, 73, true},
        {1, 74, 74, false},
        {1, 147, 0, true},
        {1, 148, 0, false},
    };
    for (const auto& c : cases) {
        BrenkDiscoverSetIpConfigV0 config;
        config.serialno = last.serialno;
        config.dhcpenable = c.dhcp;
        config.ipaddr.assign(c.addr, 'a');
        config.ipnetmask.assign(c.mask, 'm');
        EXPECT_EQ(reportFitsAfter(last, config), c.fits) << int(c.dhcp) << " " << c.addr << " " << c.mask;
    }
}

} // namespace
