#pragma once

#include "SocketTable.h"
#include "UdpBroadcast.h"
#include "WinsockSockets.h"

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
    bool moreWaiting() override;
    bool sendTo(const unsigned char* data, int len, uint32_t address) override;
    DatagramArrival lastArrival() override;
    void setSocketWatch(SocketWatch* watch) override;
    void noteReadable(SocketHandle handle) override;
    void setNetworkSelection(const NetworkSelection& selection) override;
    TransportStatus status() override;

private:
    bool winsockStarted = false;
    bool usable = false;
    WinsockSockets platform;
    SocketTable sockets;
};
