#include "StandardOutput.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// A pipe cannot tell how much room it has left, so lines to a pipe always go
// through the writer thread; a console or a file takes them at once.
bool standardOutputHasRoom()
{
    return GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_PIPE;
}


void useBinaryStandardOutput()
{
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}
