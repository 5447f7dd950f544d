// The command-line sibling of the window: the same protocol core and
// transport, for scripts and for computers without a display.
#include "CliOptions.h"
#include "DebugLog.h"
#include "ExitCode.h"
#include "LocalNetworks.h"
#include "MessageEncoding.h"
#include "PlatformTransport.h"
#include "StandardOutput.h"

#include <iostream>

int main(int argc, char** argv)
{
    CliOptions options;
    const auto parsed = parseCliOptions(std::vector<std::string>(argv + 1, argv + argc), options, std::cout, std::cerr);
    if (parsed >= 0)
        return parsed;
    // Standard output carries the results only.
    setDebugLinesOn(false);
    // CSV brings its own CRLF line ends.
    if (options.command == CliOptions::Command::Scan && options.scan.csv)
        setStandardOutputBinary();

    if (!checkNetworkOptions(options.networks, listLocalNetworks(), std::cerr))
        return exitUsageOrNetwork;
    if (options.command == CliOptions::Command::SetIp &&
        !checkSetIpRequest(options.setIp, listLocalNetworks(), std::cerr))
        return exitUsageOrNetwork;
    std::vector<PlannedConfig> plan;
    if (options.command == CliOptions::Command::Apply &&
        !loadAddressPlan(options.apply, listLocalNetworks(), plan, std::cerr))
        return exitUsageOrNetwork;

    auto transport = createPlatformTransport(discoveryPort);
    transport->setNetworkSelection(options.networks);
    if (!transport->isOk()) {
        std::cerr << "brenk-discover-cli: network failure: " << transport->errorText() << std::endl;
        return exitUsageOrNetwork;
    }
    if (options.command == CliOptions::Command::SetIp)
        return runSetIp(*transport, options.setIp, std::cout, std::cerr);
    if (options.command == CliOptions::Command::Apply)
        return runApply(*transport, options.apply, std::move(plan), std::cout, std::cerr);
    return runScan(*transport, options.scan, std::cout, std::cerr);
}
