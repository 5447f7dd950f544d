/*
 * The byte sink that the message encoders write to, whatever lies behind it.
 */
#pragma once

#include <cstdint>

class Outstream
{
public:
    virtual ~Outstream() = default;
    virtual void write(const uint8_t* src, uint32_t n) = 0;
};
