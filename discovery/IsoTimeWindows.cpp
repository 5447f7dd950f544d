#include "IsoTime.h"

void splitTime(std::time_t time, std::tm& local, std::tm& utc)
{
    // The Windows C library keeps these results per thread. It has no split
    // for times before 1970; they stay zero.
    if (const auto* split = std::localtime(&time))
        local = *split;
    if (const auto* split = std::gmtime(&time))
        utc = *split;
}
