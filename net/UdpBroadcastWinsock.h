#pragma once

#include "UdpBroadcast.h"

#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <vector>

// The Winsock transport: one socket per local IPv4 address, each bound to
// that address and the port, with address reuse and broadcast on.
class UdpBroadcastWinsock : public UdpBroadcast
{
public:
    explicit UdpBroadcastWinsock(int port);
    ~UdpBroadcastWinsock() override;

    UdpBroadcastWinsock(const UdpBroadcastWinsock&) = delete;
    UdpBroadcastWinsock& operator=(const UdpBroadcastWinsock&) = delete;

    bool isOk() override;
    const char* errorText() override;
    void send(const unsigned char* data, int len) override;
    void receive(unsigned char* buf, int* len, unsigned int timeoutMs) override;

private:
    struct SocketEntry
    {
        uint32_t address;
        SOCKET handle;
    };

    void updateSockets();
    void openSocket(uint32_t address);
#if defined(__MINGW32__)
    __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)))
#endif
    void setError(const char* format, ...);

    uint16_t port;
    bool winsockStarted = false;
    std::vector<SocketEntry> sockets;
    // Where the next receive starts looking for a ready socket.
    size_t nextWaited = 0;
    bool usable = false;
    char lastError[256] = {};
};
