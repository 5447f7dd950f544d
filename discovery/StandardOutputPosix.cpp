#include "StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <unistd.h>

// A pipe reports room while one of its pages is free, which holds any debug
// line; files and terminals always report room.
OutputRoom standardOutputRoom()
{
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return poll(&out, 1, 0) == 1 && (out.revents & POLLOUT) != 0 ? OutputRoom::Room : OutputRoom::Full;
}

// POSIX streams never translate line ends: only SIGPIPE needs care.
void prepareStandardOutput()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void setStandardOutputBinary() {}  // already so

bool writeStandardOutput(const char* bytes, std::size_t size)
{
    while (size > 0) {
        const auto written = write(STDOUT_FILENO, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
