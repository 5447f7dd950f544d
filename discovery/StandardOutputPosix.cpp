#include "StandardOutput.h"

#include <poll.h>
#include <unistd.h>

// A pipe reports room while one of its pages is free, which holds any debug
// line; files and terminals always report room.
OutputRoom standardOutputRoom()
{
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) != 0 ? OutputRoom::Room : OutputRoom::Full;
}

// POSIX streams never translate line ends.
void useBinaryStandardOutput()
{
}
