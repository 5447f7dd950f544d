/*
 * Abstract byte source for decoders; read returns how many bytes it delivered.
 */
#pragma once

#include <cstdint>

class Instream
{
public:
    virtual ~Instream() = default;
    virtual uint32_t read(uint8_t* dst, uint32_t n) = 0;
    virtual uint32_t available() const = 0;
    virtual bool atEnd() const { return available() == 0; }
};
