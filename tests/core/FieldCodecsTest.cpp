/*
 * Checks the field codecs byte by byte over fixed memory buffers. Integers are little-endian; a
 * string is a four-byte length, its bytes and a zero that the length does not count. Writers are
 * compared with literal bytes, readers are fed literal bytes, and one test sends integers through
 * both. The failure cases matter as much: what a reader leaves in its variable and how much input
 * it has used up are checked along with its result.
 */
#include "FieldCodecs.h"
#include "Instream_Ptr.h"
#include "Outstream_Ptr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Runs one writer on a fresh 64-byte buffer and returns just the bytes it wrote. A case must fit
// in the buffer, or the good() check fails.
Bytes written(const std::function<bool(Outstream&)>& writer)
{
    std::array<uint8_t, 64> buffer{};
    Outstream_Ptr out(buffer.data(), static_cast<uint32_t>(buffer.size()));
    EXPECT_TRUE(writer(out));
    EXPECT_TRUE(out.good());
    return Bytes(buffer.begin(), buffer.begin() + out.size());
}

struct WriteCase
{
    const char* name;
    std::function<bool(Outstream&)> writer;
    Bytes expected;
};

TEST(FieldCodecs, WritersProduceLittleEndianBytes)
{
    // 258 is 0x0102 and so gives 02 01 00 00; -2 is 0xFFFE and gives FE FF. "abc" takes 4 + 3 + 1
    // = 8 bytes. writeString keeps a zero byte inside the text, while writeCString ends at it.
    const std::vector<WriteCase> cases = {
        {"u8", [](Outstream& o) { return writeU8(o, 0xA5); }, {0xA5}},
        {"u16", [](Outstream& o) { return writeU16(o, 0x0102); }, {0x02, 0x01}},
        {"i16 negative", [](Outstream& o) { return writeI16(o, -2); }, {0xFE, 0xFF}},
        {"u32 258", [](Outstream& o) { return writeU32(o, 258); }, {0x02, 0x01, 0x00, 0x00}},
        {"u32 max", [](Outstream& o) { return writeU32(o, 0xFFFFFFFFu); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"i32 min", [](Outstream& o) { return writeI32(o, std::numeric_limits<int32_t>::min()); },
         {0x00, 0x00, 0x00, 0x80}},
        {"string empty", [](Outstream& o) { return writeString(o, ""); }, {0, 0, 0, 0, 0}},
        {"string abc", [](Outstream& o) { return writeString(o, "abc"); },
         {3, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"string with zero byte", [](Outstream& o) { return writeString(o, std::string("a\0b", 3)); },
         {3, 0, 0, 0, 'a', 0, 'b', 0}},
        {"string not UTF-8", [](Outstream& o) { return writeString(o, "\xFF\xC3"); },
         {2, 0, 0, 0, 0xFF, 0xC3, 0}},
        {"c string stops at zero", [](Outstream& o) { return writeCString(o, "ab\0cd"); },
         {2, 0, 0, 0, 'a', 'b', 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.writer), c.expected) << c.name;
}

TEST(FieldCodecs, WritersReportSuccessEvenWhenTheStreamDropsBytes)
{
    // "abc" needs 8 bytes and only 3 fit: the start of its length, 3 0 0. The writers still return
    // true, so a caller learns of the loss from good() alone.
    std::array<uint8_t, 3> buffer{};
    Outstream_Ptr out(buffer.data(), static_cast<uint32_t>(buffer.size()));
    EXPECT_TRUE(writeString(out, "abc"));
    EXPECT_TRUE(writeU32(out, 1));
    EXPECT_FALSE(out.good());
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(buffer, (std::array<uint8_t, 3>{3, 0, 0}));
}

TEST(FieldCodecs, IntegersRoundTrip)
{
    std::array<uint8_t, 32> buffer{};
    Outstream_Ptr out(buffer.data(), static_cast<uint32_t>(buffer.size()));
    writeU8(out, 0xFE);
    writeU16(out, 0xBEEF);
    writeI16(out, std::numeric_limits<int16_t>::min());
    writeU32(out, 0xDEADBEEF);
    writeI32(out, -123456789);

    // The input ends at the 13 bytes written (1 + 2 + 2 + 4 + 4), so atEnd() shows that the
    // readers take exactly what the writers put out.
    Instream_Ptr in(buffer.data(), out.size());
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    EXPECT_TRUE(readU8(in, u8));
    EXPECT_TRUE(readU16(in, u16));
    EXPECT_TRUE(readI16(in, i16));
    EXPECT_TRUE(readU32(in, u32));
    EXPECT_TRUE(readI32(in, i32));
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i16, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i32, -123456789);
    EXPECT_TRUE(in.atEnd());
}

TEST(FieldCodecs, ShortReadsFailAndCountMissingBytesAsZero)
{
    const Bytes two{0x01, 0x02};
    {
        Instream_Ptr in(two.data(), static_cast<uint32_t>(two.size()));
        // Preset to all ones, so that a byte left over from the old value would show: 01 02 must
        // give 0x00000201.
        uint32_t v = 0xFFFFFFFF;
        EXPECT_FALSE(readU32(in, v));
        EXPECT_EQ(v, 0x0201u);
        EXPECT_TRUE(in.atEnd());
    }
    {
        Instream_Ptr in(two.data(), 1u);
        int16_t v = -1;
        EXPECT_FALSE(readI16(in, v));
        EXPECT_EQ(v, 0x01);
    }
    {
        // Begin and end are the same pointer, which makes an empty input.
        Instream_Ptr in(two.data(), two.data());
        uint8_t v = 0xFF;
        EXPECT_FALSE(readU8(in, v));
        EXPECT_EQ(v, 0);
    }
}

struct StringCase
{
    const char* name;
    Bytes input;
    bool ok;
    // Compared after failed reads too, as a failure may leave text behind.
    std::string value;
    uint32_t leftAfter;
};

TEST(FieldCodecs, ReadString)
{
    // With the terminator wrong or missing, the text has already been stored when the read fails.
    // A length of 4 with 3 bytes left fails earlier: nothing is stored and the 3 bytes stay
    // unread.
    const std::vector<StringCase> cases = {
        {"abc", {3, 0, 0, 0, 'a', 'b', 'c', 0}, true, "abc", 0},
        {"empty", {0, 0, 0, 0, 0}, true, "", 0},
        {"zero and non-UTF-8 bytes kept", {3, 0, 0, 0, 0, 0xFF, 'x', 0}, true, std::string("\0\xFFx", 3), 0},
        {"next field left unread", {1, 0, 0, 0, 'z', 0, 0x42}, true, "z", 1},
        {"nonzero terminator", {3, 0, 0, 0, 'a', 'b', 'c', 1}, false, "abc", 0},
        {"terminator missing", {3, 0, 0, 0, 'a', 'b', 'c'}, false, "abc", 0},
        {"length runs one past the end", {4, 0, 0, 0, 'a', 'b', 'c'}, false, "", 3},
        {"length field cut short", {3, 0}, false, "", 0},
        {"no bytes at all", {}, false, "", 0},
    };
    for (const auto& c : cases) {
        Instream_Ptr in(c.input.data(), static_cast<uint32_t>(c.input.size()));
        // Must be new for each case, because readString appends.
        std::string s;
        EXPECT_EQ(readString(in, s), c.ok) << c.name;
        EXPECT_EQ(s, c.value) << c.name;
        EXPECT_EQ(in.available(), c.leftAfter) << c.name;
    }
}

TEST(FieldCodecs, ReadStringRejectsHugeLengthWithoutReserving)
{
    const Bytes input{0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 0};
    Instream_Ptr in(input.data(), static_cast<uint32_t>(input.size()));
    std::string s;
    // The length claims 4294967295 bytes where 3 are left. It must be refused before the string
    // grows, which an unchanged capacity shows.
    const auto capacityBefore = s.capacity();
    EXPECT_FALSE(readString(in, s));
    EXPECT_EQ(s.capacity(), capacityBefore);
    EXPECT_EQ(in.available(), 3u);
}

TEST(FieldCodecs, ReadStringAppends)
{
    const Bytes input{2, 0, 0, 0, 'c', 'd', 0};
    Instream_Ptr in(input.data(), static_cast<uint32_t>(input.size()));
    // Text already in the string stays in front, so a caller that reuses one must clear it first.
    std::string s = "ab";
    EXPECT_TRUE(readString(in, s));
    EXPECT_EQ(s, "abcd");
}

} // namespace
