#pragma once

// Addresses for the tables of cases of the shared network rules, written as
// the user would.

#include "LocalNetworks.h"

#include <cstdint>

// The address in network byte order; 0 for text that is no address.
inline uint32_t address(const char* dotted)
{
    uint32_t result = 0;
    parseDottedQuad(dotted, &result);
    return result;
}
