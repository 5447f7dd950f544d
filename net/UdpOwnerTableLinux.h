#pragma once

#include "PortOwners.h"

#include <string>
#include <vector>

// The UDP sockets of this network namespace from /proc/net/udp, with their
// owners found among the open files of every process that this one may look
// into (/proc/PID/fd). `procRoot` is "/proc" but for tests.
class UdpOwnerTableLinux
{
public:
    explicit UdpOwnerTableLinux(std::string procRoot = "/proc");

    // Sockets whose owner is out of sight (another user's process) get pid 0.
    bool list(std::vector<UdpSocketOwner>* sockets);
    // The file name of the process's program, else its command name.
    std::string programName(unsigned long pid);

private:
    std::string procRoot;
};
