#pragma once

#include "UdpBroadcast.h"

#include <memory>

// The build picks the one implementation for the target platform.
std::unique_ptr<UdpBroadcast> createPlatformTransport(int port);
