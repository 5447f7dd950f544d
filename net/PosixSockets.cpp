#include "PosixSockets.h"

#include "DebugLog.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

int fd(SocketHandle handle)
{
    return static_cast<int>(handle);
}

bool setOption(SocketHandle handle, int option)
{
    const int one = 1;
    return setsockopt(fd(handle), SOL_SOCKET, option, &one, sizeof one) == 0;
}

} // namespace

PosixSockets::PosixSockets(int receiveBufferBytes) : receiveBufferBytes(receiveBufferBytes) {}

int PosixSockets::lastError()
{
    return errno;
}

bool PosixSockets::create(SocketHandle* handle)
{
    const int created = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (created < 0)
        return false;
    *handle = static_cast<SocketHandle>(created);
    askForReceiveBuffer(created);
    return true;
}

// A larger buffer is only a help. The kernel doubles what it is asked for,
// for its own bookkeeping, and caps the request at net.core.rmem_max, which
// an ordinary user cannot raise: the log says when that happened.
void PosixSockets::askForReceiveBuffer(int socket)
{
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    int granted = 0;
    socklen_t size = sizeof granted;
    if (getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &granted, &size) == 0 && granted < 2 * receiveBufferBytes)
        debugLine("receive buffer: %d bytes of the %d asked for; net.core.rmem_max caps it\r\n", granted / 2,
                  receiveBufferBytes);
}

bool PosixSockets::allowAddressReuse(SocketHandle handle)
{
    return setOption(handle, SO_REUSEADDR);
}

bool PosixSockets::allowBroadcast(SocketHandle handle)
{
    return setOption(handle, SO_BROADCAST);
}

bool PosixSockets::bind(SocketHandle handle, uint32_t address, uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address;
    local.sin_port = htons(port);
    return ::bind(fd(handle), reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
}

void PosixSockets::close(SocketHandle handle)
{
    ::close(fd(handle));
}

bool PosixSockets::sendBroadcast(SocketHandle handle, const unsigned char* data, int len, uint16_t port)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    destination.sin_port = htons(port);
    return sendto(fd(handle), data, static_cast<size_t>(std::max(len, 0)), 0,
                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination) >= 0;
}

bool PosixSockets::sendTo(SocketHandle handle, const unsigned char* data, int len, uint32_t address, uint16_t port)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = address;
    destination.sin_port = htons(port);
    return sendto(fd(handle), data, static_cast<size_t>(std::max(len, 0)), 0,
                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination) >= 0;
}

// poll() has no limit on the number of sockets and none on descriptor values.
bool PosixSockets::wait(const std::vector<SocketHandle>& handles, unsigned int timeoutMs, std::vector<char>* ready)
{
    std::vector<pollfd> waited;
    for (auto handle : handles)
        waited.push_back({fd(handle), POLLIN, 0});
    const auto timeout = static_cast<int>(std::min<unsigned int>(timeoutMs, INT_MAX));
    const auto result = poll(waited.data(), waited.size(), timeout);
    // A signal only cuts the wait short.
    if (result < 0)
        return errno == EINTR;
    for (size_t i = 0; i < waited.size(); ++i)
        (*ready)[i] = waited[i].revents != 0;
    return true;
}

const char* PosixSockets::waitCallName()
{
    return "poll()";
}

SocketPlatform::Received PosixSockets::read(SocketHandle handle, unsigned char* buf, int capacity)
{
    sockaddr_in sender{};
    socklen_t senderSize = sizeof sender;
    // MSG_TRUNC makes the kernel tell the datagram's real length, so that a
    // datagram cut to fit the buffer is dropped instead of decoded.
    const auto received = recvfrom(fd(handle), buf, static_cast<size_t>(capacity), MSG_TRUNC | MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return {Received::Nothing, 0, 0, 0};
    if (received < 0)
        return {Received::Failed, 0, 0, errno};
    if (received > capacity)
        return {Received::Failed, 0, 0, EMSGSIZE};
    return {Received::Datagram, static_cast<int>(received), sender.sin_addr.s_addr, 0};
}

// One recvmmsg() for the whole batch: under a flood, the calls into the
// kernel, not the datagrams, are what a reader spends its time on.
int PosixSockets::readMany(SocketHandle handle, unsigned char* bufs, int capacity, Received* received, int count,
                           bool* drained)
{
    count = std::clamp(count, 0, maxBatch);
    mmsghdr messages[maxBatch];
    iovec parts[maxBatch];
    sockaddr_in senders[maxBatch];
    for (int i = 0; i < count; ++i) {
        parts[i] = {bufs + static_cast<size_t>(i) * static_cast<size_t>(capacity), static_cast<size_t>(capacity)};
        messages[i] = {};
        messages[i].msg_hdr.msg_name = &senders[i];
        messages[i].msg_hdr.msg_namelen = sizeof senders[i];
        messages[i].msg_hdr.msg_iov = &parts[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    // MSG_TRUNC: each length is the datagram's own, as with read().
    const int taken = recvmmsg(fd(handle), messages, static_cast<unsigned int>(count), MSG_TRUNC | MSG_DONTWAIT,
                               nullptr);
    // Fewer than asked for: the socket had no more, or a failure comes next,
    // which the socket's readiness then tells.
    *drained = taken < count;
    if (taken < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    if (taken < 0) {
        received[0] = {Received::Failed, 0, 0, errno};
        *drained = false;
        return count > 0 ? 1 : 0;
    }
    for (int i = 0; i < taken; ++i) {
        const auto length = messages[i].msg_len;
        received[i] = length > static_cast<unsigned int>(capacity)
                          ? Received{Received::Failed, 0, 0, EMSGSIZE}
                          : Received{Received::Datagram, static_cast<int>(length), senders[i].sin_addr.s_addr, 0};
    }
    return taken;
}

// Asked at any time, so that drops at the end of a burst are known before
// the next datagram comes.
bool PosixSockets::dropCount(SocketHandle handle, uint32_t* drops)
{
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof memory;
    if (getsockopt(fd(handle), SOL_SOCKET, SO_MEMINFO, memory, &size) != 0 || size <= SK_MEMINFO_DROPS * sizeof(uint32_t))
        return false;
    *drops = memory[SK_MEMINFO_DROPS];
    return true;
}

// Replies sent to a broadcast address reach no socket bound to a unicast
// address on Linux.
bool PosixSockets::needsWildcardReceiver()
{
    return true;
}

std::string PosixSockets::describeError(int code)
{
    return std::strerror(code);
}

int PosixSockets::tooManySocketsCode()
{
    return EMFILE;
}

SocketPlatform::PortRefusal PosixSockets::portRefusal(int code)
{
    return code == EADDRINUSE ? PortRefusal::InUse : PortRefusal::None;
}

bool PosixSockets::listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* sockets)
{
    return owners.list(port, sockets);
}

std::string PosixSockets::programName(unsigned long pid)
{
    return owners.programName(pid);
}

unsigned long PosixSockets::processId()
{
    return static_cast<unsigned long>(getpid());
}
