#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Linux's reverse-path filter drops a broadcast reply from a device whose
// address lies outside every local network before any socket sees it: in
// strict mode (1) unless the default route leaves by the link the reply came
// in on, in loose mode (2) when there is no default route at all. This prints
// one debug line for each scanned interface whose setting would do so, when
// the interface first shows up among the scanned addresses.
class ReversePathFilterLinux
{
public:
    // Cheap unless the addresses differ from the last call's.
    void check(const std::vector<uint32_t>& addresses);

private:
    std::vector<uint32_t> lastAddresses;
    std::set<std::string> knownInterfaces;
};
