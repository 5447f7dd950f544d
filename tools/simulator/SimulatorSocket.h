#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Destination
{
    std::string address;
    int port = 0;
    // When set, the datagram leaves through this interface from this address,
    // also when it goes to a broadcast address that no route covers.
    unsigned interfaceIndex = 0;
    std::string sourceAddress;
};

struct Received
{
    size_t length = 0;
    std::string from;
    int fromPort = 0;
    unsigned interfaceIndex = 0;
    std::string localAddress;      // of the receiving interface
    std::string broadcastAddress;  // of the receiving interface's network
};

// A UDP socket on the discovery port that knows on which interface each
// datagram arrived.
class SimulatorSocket
{
public:
    SimulatorSocket() = default;
    SimulatorSocket(const SimulatorSocket&) = delete;
    SimulatorSocket& operator=(const SimulatorSocket&) = delete;
    ~SimulatorSocket();

    // With `listen`, binds to every address on the discovery port.
    bool open(bool listen, std::string& error);
    int handle() const { return fd_; }
    bool receive(std::vector<uint8_t>& buffer, Received& received);
    bool sendTo(const std::vector<uint8_t>& data, const Destination& to);

private:
    int fd_ = -1;
};
