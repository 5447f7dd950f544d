/*
 * Checks the two streams that move a position through memory the caller owns. Writing past the end
 * stores what fits and turns the stream bad, while reading past the end is no error and just
 * returns a smaller count. Both can be built from a pointer and a size or from a begin and an end
 * pointer.
 */
#include "Instream_Ptr.h"
#include "Outstream_Ptr.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Outstream_Ptr, WriteThatDoesNotFitKeepsWhatFitsAndTurnsBad)
{
    // Two guard bytes behind the four the stream may use.
    std::array<uint8_t, 6> buffer{0, 0, 0, 0, 0xEE, 0xEE};
    Outstream_Ptr out(buffer.data(), 4);
    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {4, 5};

    out.write(first, 3);
    EXPECT_TRUE(out.good());
    // One slot is left: the 4 goes in, the 5 is dropped.
    out.write(second, 2);
    EXPECT_FALSE(out.good());
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(buffer, (std::array<uint8_t, 6>{1, 2, 3, 4, 0xEE, 0xEE}));

    // The size stays at 4, counting bytes stored and not the six offered by now.
    out.write(first, 1);
    EXPECT_FALSE(out.good());
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(buffer, (std::array<uint8_t, 6>{1, 2, 3, 4, 0xEE, 0xEE}));
}

TEST(Outstream_Ptr, ExactFitStaysGood)
{
    std::array<uint8_t, 4> buffer{};
    Outstream_Ptr out(buffer.data(), buffer.data() + buffer.size());
    const uint8_t data[] = {9, 8, 7, 6};
    out.write(data, 4);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(buffer, (std::array<uint8_t, 4>{9, 8, 7, 6}));
}

TEST(Instream_Ptr, ReadsUpToWhatRemains)
{
    const Bytes data{10, 20, 30, 40, 50};
    Instream_Ptr in(data.data(), data.data() + data.size());
    EXPECT_EQ(in.available(), 5u);
    EXPECT_FALSE(in.atEnd());

    Bytes dst(8, 0xEE);
    EXPECT_EQ(in.read(dst.data(), 2), 2u);
    EXPECT_EQ(in.available(), 3u);

    // Six asked for, three left: the returned count tells how much of the target was filled.
    EXPECT_EQ(in.read(dst.data() + 2, 6), 3u);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(dst, (Bytes{10, 20, 30, 40, 50, 0xEE, 0xEE, 0xEE}));

    // At the end nothing is copied.
    EXPECT_EQ(in.read(dst.data(), 3), 0u);
    EXPECT_EQ(dst, (Bytes{10, 20, 30, 40, 50, 0xEE, 0xEE, 0xEE}));
}

TEST(Instream_Ptr, RewindStartsOver)
{
    const Bytes data{1, 2, 3};
    Instream_Ptr in(data.data(), static_cast<uint32_t>(data.size()));
    uint8_t byte = 0;
    in.read(&byte, 1);
    in.read(&byte, 1);
    // byte holds 2 by now, so the 1 below can only come from reading the start again.
    in.rewind();
    EXPECT_EQ(in.available(), 3u);
    EXPECT_EQ(in.read(&byte, 1), 1u);
    EXPECT_EQ(byte, 1);
}

TEST(Instream_Ptr, EmptyStreamIsAtEnd)
{
    // Equal pointers make an empty range, so the 7 they point at must not be read.
    const uint8_t data[1] = {7};
    Instream_Ptr in(data, data);
    uint8_t byte = 0;
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.read(&byte, 1), 0u);
    EXPECT_EQ(byte, 0);
}

} // namespace
