#pragma once

#include "PortOwners.h"

#include <string>
#include <vector>

// The UDP sockets of this network namespace from /proc/net/udp and udp6
// (those that take IPv4 ports: [::] and ::ffff:a.b.c.d), with their
// owners found among the open files of every process that this one may look
// into (/proc/PID/fd). `procRoot` is "/proc" but for tests.
class UdpOwnerTableLinux
{
public:
    explicit UdpOwnerTableLinux(std::string procRoot = "/proc");

    // The sockets on the port. One whose owner is out of sight (another
    // user's process) gets pid 0.
    bool list(uint16_t port, std::vector<UdpSocketOwner>* sockets);
    // The file name of the process's program, else its command name.
    std::string programName(unsigned long pid);

private:
    std::string procRoot;
};
