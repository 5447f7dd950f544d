#include "IsoTime.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Seconds east of UTC, from the two splits of one instant: they lie less
// than a day apart, so only the day's number across a year's end needs care.
long offsetOf(const std::tm& local, const std::tm& utc)
{
    int days = local.tm_yday - utc.tm_yday;
    if (local.tm_year != utc.tm_year)
        days = local.tm_year > utc.tm_year ? 1 : -1;
    return ((days * 24L + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min) * 60 + local.tm_sec -
           utc.tm_sec;
}

} // namespace

std::string isoTime(const std::tm& local, long offsetSeconds)
{
    // Offsets lie within a day.
    const auto offsetMinutes = static_cast<int>(std::labs(offsetSeconds) / 60 % (24 * 60));
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
    return text;
}

std::string isoLocalTime(std::chrono::system_clock::time_point time)
{
    std::tm local{};
    std::tm utc{};
    splitTime(std::chrono::system_clock::to_time_t(time), local, utc);
    return isoTime(local, offsetOf(local, utc));
}
