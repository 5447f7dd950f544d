#include "NetnsIsolation.h"

#include <cstdio>
#include <gtest/gtest.h>

// Test executables that open real sockets refuse to start anywhere but in a
// private network namespace that holds nothing besides lo.
int main(int argc, char** argv)
{
    auto problem = isolationProblem({});
    if (!problem.empty()) {
        std::fprintf(stderr, "refusing to run: %s (start it through run-in-netns)\n", problem.c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
