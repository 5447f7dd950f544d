/*
 * Copies from the caller's buffer and advances a position that stops at its end, so a request for
 * more than is left comes up short.
 */
#include "Instream_Ptr.h"

#include <cstring>

Instream_Ptr::Instream_Ptr(const uint8_t* buffer, uint32_t size)
    : buffer_(buffer), size_(size)
{
}

Instream_Ptr::Instream_Ptr(const uint8_t* begin, const uint8_t* end)
    : Instream_Ptr(begin, static_cast<uint32_t>(end - begin))
{
}

uint32_t Instream_Ptr::read(uint8_t* dst, uint32_t n)
{
    const uint32_t k = n < available() ? n : available();
    if (k > 0)
        std::memcpy(dst, buffer_ + position_, k);
    position_ += k;
    return k;
}
