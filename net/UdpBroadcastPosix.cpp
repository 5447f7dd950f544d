#include "UdpBroadcastPosix.h"

#include "DebugLog.h"
#include "LocalAddressTable.h"
#include "PlatformTransport.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The most sockets one wait looks at; the broadcast receiver is one of them.
constexpr size_t maxWaitedSockets = 64;
// Room for a burst of replies from many devices between two polls.
constexpr int receiveBufferBytes = 1 << 20;

const unsigned char* octets(const uint32_t& address)
{
    return reinterpret_cast<const unsigned char*>(&address);
}

} // namespace

std::unique_ptr<UdpBroadcast> createPlatformTransport(int port)
{
    return std::make_unique<UdpBroadcastPosix>(port);
}

UdpBroadcastPosix::UdpBroadcastPosix(int port)
    : port(static_cast<uint16_t>(port))
{
    startInterfaceWatch();
}

UdpBroadcastPosix::~UdpBroadcastPosix()
{
    for (const auto& entry : sockets)
        close(entry.handle);
    if (broadcastReceiver >= 0)
        close(broadcastReceiver);
}

// POSIX sockets need no start-up, so nothing can leave the transport unusable.
bool UdpBroadcastPosix::isOk()
{
    return true;
}

const char* UdpBroadcastPosix::errorText()
{
    lastError[sizeof lastError - 1] = '\0';
    return lastError;
}

void UdpBroadcastPosix::setError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastError, sizeof lastError, format, args);
    va_end(args);
}

bool UdpBroadcastPosix::openSocket(uint32_t address, int* handle)
{
    auto* bytes = octets(address);
    debugLine("creating socket for %i.%i.%i.%i\r\n", bytes[0], bytes[1], bytes[2], bytes[3]);
    auto fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
        setError("failed to create socket: %i", errno);
        return false;
    }
    int one = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
        setError("failed to set sockopt SO_REUSEADDR, %i", errno);
        close(fd);
        return false;
    }
    if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        setError("failed to set sockopt SO_BROADCAST, %i", errno);
        close(fd);
        return false;
    }
    // A larger buffer is only a help; the kernel caps it and may refuse it.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address;
    local.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        setError("failed to bind socket to port %i, %i", port, errno);
        close(fd);
        return false;
    }
    *handle = fd;
    return true;
}

void UdpBroadcastPosix::updateSockets()
{
    auto addresses = listLocalAddresses();

    auto gone = [&](const SocketEntry& entry) {
        if (std::find(addresses.begin(), addresses.end(), entry.address) != addresses.end())
            return false;
        close(entry.handle);
        return true;
    };
    sockets.erase(std::remove_if(sockets.begin(), sockets.end(), gone), sockets.end());

    for (auto address : addresses) {
        auto known = std::any_of(sockets.begin(), sockets.end(),
                                 [&](const SocketEntry& entry) { return entry.address == address; });
        int handle = -1;
        // An address that cannot get a socket now is tried again next time.
        if (!known && openSocket(address, &handle))
            sockets.push_back({address, handle});
    }

    if (sockets.empty() && broadcastReceiver >= 0) {
        close(broadcastReceiver);
        broadcastReceiver = -1;
    } else if (!sockets.empty() && broadcastReceiver < 0) {
        int handle = -1;
        if (openSocket(htonl(INADDR_ANY), &handle))
            broadcastReceiver = handle;
    }
}

void UdpBroadcastPosix::send(const unsigned char* data, int len)
{
    updateSockets();
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    destination.sin_port = htons(port);
    auto* bytes = octets(destination.sin_addr.s_addr);

    // A socket whose interface vanished since the table was read fails here;
    // it alone is closed, and the next update opens it again if it is back.
    auto failed = [&](const SocketEntry& entry) {
        if (sendto(entry.handle, data, static_cast<size_t>(len), 0,
                   reinterpret_cast<const sockaddr*>(&destination), sizeof destination) < 0) {
            setError("failed to sendto, %i", errno);
            close(entry.handle);
            return true;
        }
        debugLine("send msg to %i.%i.%i.%i\r\n", bytes[0], bytes[1], bytes[2], bytes[3]);
        return false;
    };
    sockets.erase(std::remove_if(sockets.begin(), sockets.end(), failed), sockets.end());
}

void UdpBroadcastPosix::receive(unsigned char* buf, int* len, unsigned int timeoutMs)
{
    updateSockets();
    auto capacity = std::max(*len, 0);
    std::memset(buf, 0, static_cast<size_t>(capacity));
    *len = 0;
    if (sockets.empty())
        return;

    std::vector<pollfd> waited;
    for (const auto& entry : sockets) {
        if (waited.size() + (broadcastReceiver >= 0 ? 1 : 0) == maxWaitedSockets)
            break;
        waited.push_back({entry.handle, POLLIN, 0});
    }
    if (broadcastReceiver >= 0)
        waited.push_back({broadcastReceiver, POLLIN, 0});

    auto timeout = static_cast<int>(std::min<unsigned int>(timeoutMs, INT_MAX));
    auto ready = poll(waited.data(), waited.size(), timeout);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return;
    if (ready < 0) {
        setError("poll() failed, %i", errno);
        return;
    }
    // The search for a ready socket starts after the one read last, so that a
    // flood on one network cannot keep the replies on the others waiting.
    auto start = waited.begin() + static_cast<std::ptrdiff_t>(nextWaited % waited.size());
    auto isReady = [](const pollfd& entry) { return entry.revents != 0; };
    auto first = std::find_if(start, waited.end(), isReady);
    if (first == waited.end())
        first = std::find_if(waited.begin(), start, isReady);
    nextWaited = static_cast<size_t>(first - waited.begin()) + 1;

    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    // MSG_TRUNC makes the kernel tell the datagram's real length, so that a
    // datagram cut to fit the buffer is dropped instead of decoded.
    auto received = recvfrom(first->fd, buf, static_cast<size_t>(capacity), MSG_TRUNC | MSG_DONTWAIT,
                             reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    auto error = received < 0 ? errno : EMSGSIZE;
    if (received < 0 || received > capacity) {
        std::memset(buf, 0, static_cast<size_t>(capacity));
        debugLine("failed to recvfrom, %i\r\n", error);
        setError("failed to recvfrom, %i", error);
        return;
    }
    *len = static_cast<int>(received);
    auto* bytes = octets(sender.sin_addr.s_addr);
    debugLine("received msg from %i.%i.%i.%i\r\n", bytes[0], bytes[1], bytes[2], bytes[3]);
}
