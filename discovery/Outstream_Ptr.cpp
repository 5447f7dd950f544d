/*
 * Copies each write into the caller's buffer at a position that never passes its capacity.
 */
#include "Outstream_Ptr.h"

#include <cstring>

Outstream_Ptr::Outstream_Ptr(uint8_t* buffer, uint32_t capacity)
    : buffer_(buffer), capacity_(capacity)
{
}

Outstream_Ptr::Outstream_Ptr(uint8_t* begin, uint8_t* end)
    : Outstream_Ptr(begin, static_cast<uint32_t>(end - begin))
{
}

void Outstream_Ptr::write(const uint8_t* src, uint32_t n)
{
    const uint32_t room = capacity_ - position_;
    // With 250 of 256 bytes used, a write of 10 keeps 6 and marks the stream bad.
    if (n > room) {
        n = room;
        good_ = false;
    }
    if (n > 0)
        std::memcpy(buffer_ + position_, src, n);
    position_ += n;
}
