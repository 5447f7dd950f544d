#include "UdpBroadcastWinsock.h"

#include "DebugLog.h"
#include "LocalAddressTable.h"
#include "PlatformTransport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// select() waits on one fd_set; sockets beyond it are not read while the
// first ones are there.
constexpr size_t maxWaitedSockets = 64;
static_assert(FD_SETSIZE >= maxWaitedSockets, "an fd_set must hold every waited socket");

const unsigned char* octets(const in_addr& address)
{
    return reinterpret_cast<const unsigned char*>(&address.s_addr);
}

} // namespace

std::unique_ptr<UdpBroadcast> createPlatformTransport(int port)
{
    return std::make_unique<UdpBroadcastWinsock>(port);
}

UdpBroadcastWinsock::UdpBroadcastWinsock(int port)
    : port(static_cast<uint16_t>(port))
{
    startInterfaceWatch();
    WSADATA data;
    const int result = WSAStartup(0x0202, &data);
    if (result != 0) {
        setError("failed to start winsock, error %i", result);
        return;
    }
    winsockStarted = true;
    usable = true;
}

UdpBroadcastWinsock::~UdpBroadcastWinsock()
{
    for (const auto& entry : sockets)
        closesocket(entry.handle);
    sockets.clear();
    if (winsockStarted)
        WSACleanup();
}

bool UdpBroadcastWinsock::isOk()
{
    return usable;
}

const char* UdpBroadcastWinsock::errorText()
{
    lastError[sizeof lastError - 1] = '\0';
    return lastError;
}

void UdpBroadcastWinsock::send(const unsigned char* data, int len)
{
    if (!usable)
        return;
    updateSockets();

    sockaddr_in destination = {};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    destination.sin_addr.s_addr = inet_addr("255.255.255.255");
    const auto* to = octets(destination.sin_addr);

    // A socket whose interface went away fails alone: it is closed here and
    // reopened by the next update, the others keep sending.
    for (auto entry = sockets.begin(); entry != sockets.end();) {
        if (sendto(entry->handle, reinterpret_cast<const char*>(data), len, 0,
                   reinterpret_cast<const sockaddr*>(&destination), sizeof destination) == SOCKET_ERROR) {
            setError("failed to sendto, %i", WSAGetLastError());
            closesocket(entry->handle);
            entry = sockets.erase(entry);
            continue;
        }
        debugLine("send msg to %i.%i.%i.%i\r\n", to[0], to[1], to[2], to[3]);
        ++entry;
    }
}

void UdpBroadcastWinsock::receive(unsigned char* buf, int* len, unsigned int timeoutMs)
{
    const int capacity = std::max(*len, 0);
    *len = 0;
    // Without the socket library every socket would fail to open, and each
    // try would bury the start-up error under a new one.
    if (usable)
        updateSockets();
    std::memset(buf, 0, static_cast<size_t>(capacity));
    if (!usable || sockets.empty())
        return;

    const auto waited = std::min(sockets.size(), maxWaitedSockets);
    fd_set readSet;
    FD_ZERO(&readSet);
    for (size_t i = 0; i < waited; ++i)
        FD_SET(sockets[i].handle, &readSet);

    timeval timeout;
    timeout.tv_sec = static_cast<long>(timeoutMs / 1000);
    timeout.tv_usec = static_cast<long>((timeoutMs % 1000) * 1000);
    const int ready = select(0, &readSet, nullptr, nullptr, &timeout);
    if (ready == 0)
        return;
    // A failed wait costs this call only; the next one waits again.
    if (ready == SOCKET_ERROR) {
        setError("select() failed, %i", WSAGetLastError());
        return;
    }

    // The search for a ready socket starts after the one read last, so that a
    // flood on one network cannot keep the replies on the others waiting.
    for (size_t k = 0; k < waited; ++k) {
        const size_t i = (nextWaited + k) % waited;
        if (!FD_ISSET(sockets[i].handle, &readSet))
            continue;
        nextWaited = i + 1;
        sockaddr_in sender = {};
        int senderLength = sizeof sender;
        const int received = recvfrom(sockets[i].handle, reinterpret_cast<char*>(buf), capacity, 0,
                                      reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (received == SOCKET_ERROR) {
            // Also a datagram longer than the buffer: Winsock fails the read
            // with WSAEMSGSIZE, and the cut datagram is dropped.
            const int code = WSAGetLastError();
            debugLine("failed to recvfrom, %i\r\n", code);
            setError("failed to recvfrom, %i", code);
            return;
        }
        const auto* from = octets(sender.sin_addr);
        debugLine("received msg from %i.%i.%i.%i\r\n", from[0], from[1], from[2], from[3]);
        *len = received;
        return;
    }
}

void UdpBroadcastWinsock::updateSockets()
{
    const auto addresses = listLocalAddresses();

    sockets.erase(std::remove_if(sockets.begin(), sockets.end(),
                                 [&addresses](const SocketEntry& entry) {
                                     if (std::find(addresses.begin(), addresses.end(), entry.address) != addresses.end())
                                         return false;
                                     closesocket(entry.handle);
                                     return true;
                                 }),
                  sockets.end());

    for (auto address = addresses.begin(); address != addresses.end(); ++address) {
        const bool listedBefore = std::find(addresses.begin(), address, *address) != address;
        const bool open = std::any_of(sockets.begin(), sockets.end(),
                                      [address](const SocketEntry& entry) { return entry.address == *address; });
        if (!listedBefore && !open)
            openSocket(*address);
    }
}

// An address that cannot get a socket is left for the next update; the
// addresses after it still get theirs.
void UdpBroadcastWinsock::openSocket(uint32_t address)
{
    in_addr local;
    local.s_addr = address;
    const auto* dotted = octets(local);
    debugLine("creating socket for %i.%i.%i.%i\r\n", dotted[0], dotted[1], dotted[2], dotted[3]);

    const SOCKET handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (handle == INVALID_SOCKET) {
        setError("failed to create socket: %i", WSAGetLastError());
        return;
    }
    const int on = 1;
    if (setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on) == SOCKET_ERROR) {
        setError("failed to set sockopt SO_REUSEADDR, %i", WSAGetLastError());
        closesocket(handle);
        return;
    }
    if (setsockopt(handle, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on) == SOCKET_ERROR) {
        setError("failed to set sockopt SO_BROADCAST, %i", WSAGetLastError());
        closesocket(handle);
        return;
    }
    sockaddr_in bound = {};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(port);
    bound.sin_addr = local;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) == SOCKET_ERROR) {
        setError("failed to bind socket to port %i, %i", static_cast<int>(port), WSAGetLastError());
        closesocket(handle);
        return;
    }
    sockets.push_back({address, handle});
}

void UdpBroadcastWinsock::setError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastError, sizeof lastError, format, args);
    va_end(args);
}
