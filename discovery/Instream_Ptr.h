#pragma once

#include "Instream.h"

// Reads from a buffer the caller owns and keeps alive while reading.
class Instream_Ptr : public Instream
{
public:
    Instream_Ptr(const uint8_t* buffer, uint32_t size);
    Instream_Ptr(const uint8_t* begin, const uint8_t* end);

    uint32_t read(uint8_t* dst, uint32_t n) override;
    uint32_t available() const override { return size_ - position_; }
    void rewind() { position_ = 0; }

private:
    const uint8_t* buffer_;
    uint32_t size_;
    uint32_t position_ = 0;
};
