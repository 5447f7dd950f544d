#include "BrenkVersion.h"
#include "CliOptions.h"

#include <gtest/gtest.h>

#include <sstream>

// --version answers alone, without a command, and leaves the run to nothing.
TEST(CliOptions, VersionIsTheProjectsAndEndsTheRun)
{
    for (const auto& args : {std::vector<std::string>{"--version"}, std::vector<std::string>{"--version", "scan"}}) {
        CliOptions options;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(parseCliOptions(args, options, out, err), 0);
        EXPECT_EQ(out.str(), "brenk-discover-cli " BRENK_VERSION "\n");
        EXPECT_EQ(err.str(), "");
    }
}
