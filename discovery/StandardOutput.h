#pragma once

#include <cstddef>

// Whether writing one short line to standard output now would return without
// waiting for a reader. Some outputs cannot tell.
enum class OutputRoom { Room, Full, Unknown };
OutputRoom standardOutputRoom();

// Makes standard output fit for the debug lines; call it at start-up, before
// the first line. On Windows the stream's text mode would turn each "\r\n"
// into "\r\r\n": it carries them byte for byte. On POSIX a write to a pipe
// whose reader has left would end the program by SIGPIPE: such a write only
// fails.
void prepareStandardOutput();

// Makes standard output carry bytes unchanged, for output that brings its own
// line ends (CSV's "\r\n"); call it before the first byte. Windows' text mode
// would write "\r\r\n", which a spreadsheet shows as an empty line after
// each row; POSIX streams never translate.
void setStandardOutputBinary();

// Writes the bytes to standard output's descriptor itself, past the C
// library's stream: a write that waits for a reader holds no lock of the
// stream and leaves nothing in its buffer, so the end of the program, which
// flushes the stream, never waits for that reader. False when the output
// refused the bytes; what was not written is dropped.
bool writeStandardOutput(const char* bytes, std::size_t size);
