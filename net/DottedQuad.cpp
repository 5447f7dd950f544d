/*
 * Formats an address by reading its bytes in memory order, whatever the machine's endianness.
 */
#include "DottedQuad.h"

#include <cstdio>

std::string dottedQuad(uint32_t address)
{
    const auto* octets = reinterpret_cast<const unsigned char*>(&address);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", octets[0], octets[1], octets[2], octets[3]);
    return text;
}
