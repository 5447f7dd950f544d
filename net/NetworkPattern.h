#pragma once

#include "LocalNetworks.h"

#include <cstdint>
#include <string>

// Names some of the computer's networks, as the user gives them on the
// command line and as the window remembers an unchecked network: an adapter
// ("eth0", "Ethernet 2"), a network ("192.168.1.0/24"; any address in it
// will do, "192.168.1.7/24"), or both ("eth0 192.168.1.0/24"), which is how
// a network is known for good, since the same network may lie on two
// adapters and one adapter may carry several.
class NetworkPattern
{
public:
    // False for an empty text or a bad ADDRESS/PREFIX (a last word with a
    // slash). A text whose last word has none is taken for an adapter name
    // as a whole, so that names with blanks work.
    static bool parse(const std::string& text, NetworkPattern* pattern);
    // The adapter and network of `network`, with the host part cleared.
    static NetworkPattern exactly(const LocalNetwork& network);

    bool matches(const LocalNetwork& network) const;
    // The form parse() takes back.
    std::string text() const;
    bool operator==(const NetworkPattern& other) const;

private:
    std::string adapter;
    bool hasNetwork = false;
    uint32_t network = 0;
    int prefix = 0;
};
