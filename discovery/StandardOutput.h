#pragma once

// Whether writing one short line to standard output now would return without
// waiting for a reader.
bool standardOutputHasRoom();
