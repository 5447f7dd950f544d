#pragma once

#include "Outstream.h"

// Writes into a buffer the caller owns. Bytes that do not fit are dropped and
// the stream stays bad from then on; nothing is ever written past the end.
class Outstream_Ptr : public Outstream
{
public:
    Outstream_Ptr(uint8_t* buffer, uint32_t capacity);
    Outstream_Ptr(uint8_t* begin, uint8_t* end);

    void write(const uint8_t* src, uint32_t n) override;
    uint32_t size() const { return position_; }
    bool good() const { return good_; }

private:
    bool good_ = true;
    uint8_t* buffer_;
    uint32_t capacity_;
    uint32_t position_ = 0;
};
