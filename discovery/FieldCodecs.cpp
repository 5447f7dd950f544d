/*
 * Converts integers and strings to and from a byte stream, with all multi-byte values built on two
 * shift loops. Signed values travel as their unsigned counterparts. A string is a 32-bit length,
 * that many bytes and a closing zero that the length does not count. Readers keep consuming after
 * a short read and report failure at the end, except where a string's length cannot be satisfied.
 */
#include "FieldCodecs.h"

#include "Instream.h"
#include "Outstream.h"

#include <cstring>

namespace {

template <typename Unsigned>
bool writeLittleEndian(Outstream& out, Unsigned v)
{
    // Lowest byte first: the 16-bit value 0x1234 goes out as 34, then 12.
    for (unsigned i = 0; i < sizeof(Unsigned); ++i) {
        const uint8_t byte = static_cast<uint8_t>(v >> (8 * i));
        out.write(&byte, 1);
    }
    return true;
}

template <typename Unsigned>
bool readLittleEndian(Instream& in, Unsigned& v)
{
    bool complete = true;
    v = 0;
    for (unsigned i = 0; i < sizeof(Unsigned); ++i) {
        uint8_t byte = 0;
        // The loop goes on after a miss, so the bytes that did arrive keep their places: a 16-bit
        // read with only 34 left gives 0x0034 and false.
        if (in.read(&byte, 1) != 1)
            complete = false;
        v = static_cast<Unsigned>(v | (static_cast<Unsigned>(byte) << (8 * i)));
    }
    return complete;
}

bool writeBytes(Outstream& out, const char* data, uint32_t length)
{
    // "abc" takes 4 + 3 + 1 = 8 bytes, an empty string 5.
    const bool result = writeU32(out, length);
    for (uint32_t i = 0; i < length; ++i)
        writeU8(out, static_cast<uint8_t>(data[i]));
    writeU8(out, 0);
    return result;
}

} // namespace

bool writeU8(Outstream& out, uint8_t v) { return writeLittleEndian(out, v); }
bool writeU16(Outstream& out, uint16_t v) { return writeLittleEndian(out, v); }
bool writeI16(Outstream& out, int16_t v) { return writeLittleEndian(out, static_cast<uint16_t>(v)); }
bool writeU32(Outstream& out, uint32_t v) { return writeLittleEndian(out, v); }
bool writeI32(Outstream& out, int32_t v) { return writeLittleEndian(out, static_cast<uint32_t>(v)); }

bool writeString(Outstream& out, const std::string& s)
{
    return writeBytes(out, s.data(), static_cast<uint32_t>(s.size()));
}

bool writeCString(Outstream& out, const char* p)
{
    return writeBytes(out, p, static_cast<uint32_t>(std::strlen(p)));
}

bool readU8(Instream& in, uint8_t& v) { return readLittleEndian(in, v); }
bool readU16(Instream& in, uint16_t& v) { return readLittleEndian(in, v); }
bool readU32(Instream& in, uint32_t& v) { return readLittleEndian(in, v); }

bool readI16(Instream& in, int16_t& v)
{
    uint16_t u = 0;
    const bool ok = readU16(in, u);
    // The bit pattern is kept, so 0xFFFF reads back as -1.
    v = static_cast<int16_t>(u);
    return ok;
}

bool readI32(Instream& in, int32_t& v)
{
    uint32_t u = 0;
    const bool ok = readU32(in, u);
    v = static_cast<int32_t>(u);
    return ok;
}

bool readString(Instream& in, std::string& s)
{
    uint32_t length = 0;
    const bool lengthRead = readU32(in, length);
    // On this exit s is unchanged and the stream stands just behind the length field, where the
    // next read continues.
    if (length > in.available())
        return false;
    s.reserve(s.size() + length);
    bool bytesRead = true;
    for (uint32_t i = 0; i < length; ++i) {
        uint8_t byte = 0;
        if (!readU8(in, byte))
            bytesRead = false;
        s.push_back(static_cast<char>(byte));
    }
    uint8_t terminator = 1;
    const bool terminatorRead = readU8(in, terminator);
    // A wrong terminator is consumed like a right one, and s already holds the bytes, so callers
    // must go by the result. Zeros inside the string are kept, as the length decides where it
    // ends.
    return lengthRead && bytesRead && terminatorRead && terminator == 0;
}
