#pragma once

#include "LocalNetworks.h"
#include "NetworkPattern.h"

#include <string>
#include <vector>

// Which of the computer's networks are scanned and listened on. Every
// network is, unless the selection says otherwise: with patterns to keep,
// only the networks they match; never one that a pattern to leave out
// matches. The window leaves out each unchecked network by its exact
// pattern, so that a network that appears later is scanned unless it was
// unchecked before; the command line gives both kinds. Loopback and an
// adapter without an address are no networks a device is on: only a
// pattern to keep that names them keeps them, and nothing leaves them out.
class NetworkSelection
{
public:
    // The patterns to keep (--network) and to leave out (--exclude-network,
    // unchecked networks).
    std::vector<NetworkPattern> kept;
    std::vector<NetworkPattern> leftOut;

    bool allows(const LocalNetwork& network) const;
    // The device networks of `networks` that are not allowed.
    std::vector<LocalNetwork> refused(const std::vector<LocalNetwork>& networks) const;

    // The window's check box: leaves out, or takes back, exactly this network.
    void setChecked(const LocalNetwork& network, bool checked);
    // Every network left out, as NetworkPattern::text() gives it: the form in
    // which it is kept between runs.
    std::vector<std::string> leftOutTexts() const;
    // Takes such texts back; a text that is no pattern is skipped.
    void setLeftOutTexts(const std::vector<std::string>& texts);

    // The patterns among kept and leftOut that match none of `networks`.
    std::vector<std::string> unknownPatterns(const std::vector<LocalNetwork>& networks) const;
    // "eth0 192.168.1.7/24" for each device network of `networks`, one a line,
    // for telling the user what exists.
    static std::string describe(const std::vector<LocalNetwork>& networks);
};
