#include "UdpBroadcastWinsock.h"

#include "LocalAddressTable.h"
#include "LocalNetworks.h"
#include "PlatformTransport.h"

#include <winsock2.h>

#include <algorithm>
#include <cstring>

std::unique_ptr<UdpBroadcast> createPlatformTransport(int port)
{
    return std::make_unique<UdpBroadcastWinsock>(port);
}

UdpBroadcastWinsock::UdpBroadcastWinsock(int port)
    : sockets(platform, static_cast<uint16_t>(port))
{
    startInterfaceWatch();
    WSADATA data;
    // 0x0202 asks for Winsock 2.2. WSAStartup returns its error directly, since WSAGetLastError
    // cannot be relied on before a successful start.
    const int result = WSAStartup(0x0202, &data);
    if (result != 0) {
        // Returning here leaves both flags false, so the destructor does not call WSACleanup for a
        // start that failed.
        sockets.setError("failed to start winsock, error %i", result);
        return;
    }
    winsockStarted = true;
    usable = true;
}

// The body runs before the members are destroyed, so leaving the closing to the table's own
// destructor would put it after WSACleanup.
UdpBroadcastWinsock::~UdpBroadcastWinsock()
{
    // Every socket is closed before the library stops.
    sockets.update({});
    if (winsockStarted)
        WSACleanup();
}

bool UdpBroadcastWinsock::isOk()
{
    return usable;
}

const char* UdpBroadcastWinsock::errorText()
{
    return sockets.errorText();
}

void UdpBroadcastWinsock::send(const unsigned char* data, int len)
{
    if (!usable)
        return;
    sockets.updateFromTable(listLocalAddressTable());
    sockets.send(data, len);
}

void UdpBroadcastWinsock::receive(unsigned char* buf, int* len, unsigned int timeoutMs)
{
    // Without the socket library every socket would fail to open, and each
    // try would bury the start-up error under a new one.
    if (!usable) {
        std::memset(buf, 0, static_cast<size_t>(std::max(*len, 0)));
        *len = 0;
        return;
    }
    sockets.updateFromTable(listLocalAddressTable());
    *len = sockets.receive(buf, *len, timeoutMs);
}

bool UdpBroadcastWinsock::sendTo(const unsigned char* data, int len, uint32_t address)
{
    if (!usable)
        return false;
    sockets.updateFromTable(listLocalAddressTable());
    return sockets.sendTo(data, len, address);
}

DatagramArrival UdpBroadcastWinsock::lastArrival()
{
    return sockets.lastArrival();
}

bool UdpBroadcastWinsock::moreWaiting()
{
    return usable && sockets.moreWaiting();
}

void UdpBroadcastWinsock::noteReadable(SocketHandle handle)
{
    sockets.noteReadable(handle);
}

void UdpBroadcastWinsock::setSocketWatch(SocketWatch* watch)
{
    sockets.setWatch(watch);
}

void UdpBroadcastWinsock::setNetworkSelection(const NetworkSelection& selection)
{
    sockets.setSelection(selection);
}

TransportStatus UdpBroadcastWinsock::status()
{
    return sockets.status(listLocalNetworks());
}
