#pragma once

#include "PosixSockets.h"
#include "ReversePathFilterLinux.h"
#include "SocketTable.h"
#include "UdpBroadcast.h"

#include <cstdint>

// The transport on POSIX sockets. Each local address has a socket bound to it,
// which sends the broadcasts out of that address's own interface and receives
// the replies sent to the address itself; one more socket, bound to the
// wildcard address, receives the replies sent to a broadcast address.
class UdpBroadcastPosix : public UdpBroadcast
{
public:
    explicit UdpBroadcastPosix(int port);

    bool isOk() override;
    const char* errorText() override;
    void send(const unsigned char* data, int len) override;
    void receive(unsigned char* buf, int* len, unsigned int timeoutMs) override;
    bool moreWaiting() override;
    bool sendTo(const unsigned char* data, int len, uint32_t address) override;
    DatagramArrival lastArrival() override;
    void setSocketWatch(SocketWatch* watch) override;
    void noteReadable(SocketHandle handle) override;
    std::map<uint32_t, uint64_t> lostDatagrams() override;
    void setNetworkSelection(const NetworkSelection& selection) override;
    TransportStatus status() override;

private:
    void update();

    PosixSockets platform;
    SocketTable sockets;
    ReversePathFilterLinux reversePathFilter;
};
