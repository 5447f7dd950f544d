/*
 * Hands the command line to runBrenkDiscover() and returns its exit code.
 */
#include "Startup.h"

int main(int argc, char** argv)
{
    return runBrenkDiscover(argc, argv);
}
