// Writes two debug lines to standard output, after switching it to binary
// when the argument is "binary", the way the program starts.

#include "DebugLog.h"
#include "StandardOutput.h"

#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "binary") == 0)
        useBinaryStandardOutput();
    debugLine("creating socket for %i.%i.%i.%i\r\n", 10, 77, 1, 1);
    debugLine("send msg to %i.%i.%i.%i\r\n", 255, 255, 255, 255);
    return 0;
}
