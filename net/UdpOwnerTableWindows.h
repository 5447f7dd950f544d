#pragma once

#include "PortOwners.h"

#include <string>
#include <vector>

// The UDP sockets of the computer with their owning processes, from the IP
// Helper's extended tables (IPv6 too, for the sockets that take IPv4 ports:
// ipv4Taken), and the processes' program names.
class UdpOwnerTableWindows
{
public:
    // The sockets on the port.
    bool list(uint16_t port, std::vector<UdpSocketOwner>* sockets);
    // The name of the process's program file, "svchost.exe".
    std::string programName(unsigned long pid);
};
