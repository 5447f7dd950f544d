#include "StandardOutput.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <io.h>

// A pipe cannot tell how much room it has left; a console or a file takes
// a line at once.
OutputRoom standardOutputRoom()
{
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE ? OutputRoom::Unknown : OutputRoom::Room;
}

void prepareStandardOutput()
{
    setStandardOutputBinary();
}

void setStandardOutputBinary()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

// The runtime's descriptor 1, not the stream stdout: the runtime's exit
// waits for the stream's lock, which a write stalled on a pipe would hold.
bool writeStandardOutput(const char* bytes, std::size_t size)
{
    while (size > 0) {
        const auto chunk = static_cast<unsigned>(size < INT_MAX ? size : INT_MAX);
        const int written = _write(1, bytes, chunk);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
