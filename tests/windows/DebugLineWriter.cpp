// Writes debug lines to standard output the way the program does.
//   binary:   two lines after switching standard output to binary, as at start-up
//   text:     the same two lines without the switch
//   captured: 200 lines, then one line while standard output is sent to the
//             file captured.txt for a moment, as a test's capture does, then
//             one more line
//   many:     20000 lines after the switch, far more than a pipe holds, then
//             the end of the program

#include "DebugLog.h"
#include "StandardOutput.h"

#include <cstdio>
#include <cstring>
#include <io.h>

namespace {

void writeWhileCaptured()
{
    prepareStandardOutput();
    for (int i = 0; i < 200; ++i)
        debugLine("line %i\r\n", i);
    std::fflush(stdout);
    const int saved = _dup(1);
    FILE* file = std::fopen("captured.txt", "wb");
    if (saved < 0 || !file)
        return;
    _dup2(_fileno(file), 1);
    debugLine("captured\r\n");
    std::fflush(stdout);
    _dup2(saved, 1);
    std::fclose(file);
    debugLine("after\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "captured") == 0) {
        writeWhileCaptured();
        return 0;
    }
    if (std::strcmp(mode, "many") == 0) {
        prepareStandardOutput();
        for (int i = 0; i < 20000; ++i)
            debugLine("line %i\r\n", i);
        return 0;
    }
    if (std::strcmp(mode, "binary") == 0)
        prepareStandardOutput();
    debugLine("creating socket for %i.%i.%i.%i\r\n", 10, 77, 1, 1);
    debugLine("send msg to %i.%i.%i.%i\r\n", 255, 255, 255, 255);
    return 0;
}
