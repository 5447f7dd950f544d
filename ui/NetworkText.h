#pragma once

#include "LocalNetworks.h"

#include <QString>

#include <vector>

// The networks as the user reads them: each local address with its prefix
// length, "10.77.1.1/24, 10.77.2.1/24".
QString networkList(const std::vector<LocalNetwork>& networks);
// One network with its adapter, as the Networks dialog lists it:
// "eth0 10.77.1.1/24".
QString networkName(const LocalNetwork& network);
