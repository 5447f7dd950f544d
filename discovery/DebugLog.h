#pragma once

// Debug lines go to standard output, printf-style; each format carries its own
// "\r\n". The line is flushed at once so that a reader through a pipe sees it.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void debugLine(const char* format, ...);
