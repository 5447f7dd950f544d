#include "UdpBroadcastPosix.h"

#include "LocalAddressTable.h"
#include "LocalNetworks.h"
#include "PlatformTransport.h"

std::unique_ptr<UdpBroadcast> createPlatformTransport(int port)
{
    return std::make_unique<UdpBroadcastPosix>(port);
}

// The header declares platform before sockets, so it is built before the table receives it and
// outlives it on destruction.
UdpBroadcastPosix::UdpBroadcastPosix(int port)
    : sockets(platform, static_cast<uint16_t>(port))
{
    startInterfaceWatch();
}

// POSIX sockets need no start-up, so nothing can leave the transport unusable.
bool UdpBroadcastPosix::isOk()
{
    return true;
}

const char* UdpBroadcastPosix::errorText()
{
    return sockets.errorText();
}

void UdpBroadcastPosix::update()
{
    sockets.updateFromTable(listLocalAddressTable());
    reversePathFilter.check(sockets.addresses());
}

void UdpBroadcastPosix::send(const unsigned char* data, int len)
{
    update();
    sockets.send(data, len);
}

void UdpBroadcastPosix::receive(unsigned char* buf, int* len, unsigned int timeoutMs)
{
    // What was read ahead is handed out first; the table is checked once a
    // batch, not once a datagram.
    if (!sockets.hasReadAhead())
        update();
    *len = sockets.receive(buf, *len, timeoutMs);
}

bool UdpBroadcastPosix::sendTo(const unsigned char* data, int len, uint32_t address)
{
    update();
    return sockets.sendTo(data, len, address);
}

DatagramArrival UdpBroadcastPosix::lastArrival()
{
    return sockets.lastArrival();
}

bool UdpBroadcastPosix::moreWaiting()
{
    return sockets.moreWaiting();
}

void UdpBroadcastPosix::noteReadable(SocketHandle handle)
{
    sockets.noteReadable(handle);
}

void UdpBroadcastPosix::setSocketWatch(SocketWatch* watch)
{
    sockets.setWatch(watch);
}

std::map<uint32_t, uint64_t> UdpBroadcastPosix::lostDatagrams()
{
    return sockets.lostDatagrams();
}

void UdpBroadcastPosix::setNetworkSelection(const NetworkSelection& selection)
{
    sockets.setSelection(selection);
}

TransportStatus UdpBroadcastPosix::status()
{
    // The networks are listed afresh here, so they can be newer than the addresses of the last
    // update.
    return sockets.status(listLocalNetworks());
}
