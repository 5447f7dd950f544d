/*
 * The reentrant POSIX calls fill the caller's structures, not shared ones.
 */
#include "IsoTime.h"

void splitTime(std::time_t time, std::tm& local, std::tm& utc)
{
    localtime_r(&time, &local);
    gmtime_r(&time, &utc);
}
