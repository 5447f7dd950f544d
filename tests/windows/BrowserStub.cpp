// Takes the place of Wine's browser bridge (winebrowser.exe) in the prefix of
// a test lab: it appends the address it was asked to open to
// C:\opened-urls.txt and opens nothing, so no lab address reaches a browser
// outside the lab.

#include <cstdio>

int main(int argc, char** argv)
{
    std::FILE* out = std::fopen("C:\\opened-urls.txt", "a");
    if (!out)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s%s", i > 1 ? " " : "", argv[i]);
    std::fputs("\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
