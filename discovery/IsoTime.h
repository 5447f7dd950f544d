#pragma once

#include <chrono>
#include <ctime>
#include <string>

// "2026-12-17T14:02:31+01:00": the computer's local time with its offset
// from UTC, to the second.
std::string isoLocalTime(std::chrono::system_clock::time_point time);

// The same from a broken-down local time and its offset in seconds east of
// UTC.
std::string isoTime(const std::tm& local, long offsetSeconds);

// The platform's thread-safe split of a time into local time and UTC.
void splitTime(std::time_t time, std::tm& local, std::tm& utc);
