#pragma once

#include <cstdint>
#include <string>

// "a.b.c.d" of an IPv4 address in network byte order. Formatted here, since
// some platforms' own formatter may fail and return no text at all.
std::string dottedQuad(uint32_t address);
