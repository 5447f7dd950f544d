#pragma once

#include "UdpBroadcast.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The transport on POSIX sockets. Each local address has a socket bound to it,
// which sends the broadcasts out of that address's own interface and receives
// the replies sent to the address itself. Replies sent to a broadcast address
// reach no socket bound to a unicast address on Linux, so one more socket,
// bound to the wildcard address, receives those for every network.
class UdpBroadcastPosix : public UdpBroadcast
{
public:
    explicit UdpBroadcastPosix(int port);
    ~UdpBroadcastPosix() override;
    UdpBroadcastPosix(const UdpBroadcastPosix&) = delete;
    UdpBroadcastPosix& operator=(const UdpBroadcastPosix&) = delete;

    bool isOk() override;
    const char* errorText() override;
    void send(const unsigned char* data, int len) override;
    void receive(unsigned char* buf, int* len, unsigned int timeoutMs) override;

private:
    struct SocketEntry
    {
        uint32_t address;
        int handle;
    };

    void updateSockets();
    bool openSocket(uint32_t address, int* handle);
    void setError(const char* format, ...);

    uint16_t port;
    std::vector<SocketEntry> sockets;
    int broadcastReceiver = -1;
    // Where the next receive starts looking for a ready socket.
    std::size_t nextWaited = 0;
    char lastError[256] = {};
};
