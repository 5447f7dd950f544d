#pragma once

// Debug lines go to standard output, printf-style; each format carries its own
// "\r\n". A line is written at once while the output has room for it, so that
// a reader through a pipe sees it. When nobody reads, lines wait in a bounded
// queue for a writer thread, and beyond that are dropped and counted: the
// caller, often the window's thread, never waits for a reader.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void debugLine(const char* format, ...);

// Switches the debug lines off, for a program whose standard output carries
// results, or on again.
void setDebugLinesOn(bool on);
