#pragma once

#include <cstdint>
#include <string>

class Instream;
class Outstream;

// Little-endian field codecs. Every codec moves one byte per stream call, so
// the byte order is the codec's, never the host's. Writers ignore the stream's
// good flag; readers set missing bytes to 0 and report false.
bool writeU8(Outstream& out, uint8_t v);
bool writeU16(Outstream& out, uint16_t v);
bool writeI16(Outstream& out, int16_t v);
bool writeU32(Outstream& out, uint32_t v);
bool writeI32(Outstream& out, int32_t v);
bool writeString(Outstream& out, const std::string& s);
bool writeCString(Outstream& out, const char* p);

bool readU8(Instream& in, uint8_t& v);
bool readU16(Instream& in, uint16_t& v);
bool readI16(Instream& in, int16_t& v);
bool readU32(Instream& in, uint32_t& v);
bool readI32(Instream& in, int32_t& v);
// Appends to s. A length larger than what the stream still holds fails at
// once, before any storage is reserved for it.
bool readString(Instream& in, std::string& s);
