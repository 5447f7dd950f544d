#pragma once

// Whether writing one short line to standard output now would return without
// waiting for a reader. Some outputs cannot tell.
enum class OutputRoom { Room, Full, Unknown };
OutputRoom standardOutputRoom();

// Makes standard output carry the debug lines byte for byte. On Windows its
// text mode would turn each "\r\n" into "\r\r\n"; call this at start-up,
// before the first line.
void useBinaryStandardOutput();
