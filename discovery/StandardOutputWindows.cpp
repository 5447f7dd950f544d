#include "StandardOutput.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// A pipe cannot tell how much room it has left; a console or a file takes
// a line at once.
OutputRoom standardOutputRoom()
{
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE ? OutputRoom::Unknown : OutputRoom::Room;
}

void useBinaryStandardOutput()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}
