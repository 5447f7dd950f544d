#include "DebugLog.h"

#include <cstdarg>
#include <cstdio>

void debugLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}
