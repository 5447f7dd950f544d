#include "WinsockSockets.h"

#include "SocketTable.h"
#include "WideText.h"

#include <winsock2.h>

// The build sets FD_SETSIZE for every file that includes Winsock, so that one
// select() waits on every socket the table may hold.
static_assert(FD_SETSIZE >= SocketTable::maxSockets, "an fd_set must hold every socket of the table");

namespace {

SOCKET socketOf(SocketHandle handle)
{
    return static_cast<SOCKET>(handle);
}

bool setOption(SocketHandle handle, int option)
{
    const int on = 1;
    return setsockopt(socketOf(handle), SOL_SOCKET, option, reinterpret_cast<const char*>(&on), sizeof on)
        != SOCKET_ERROR;
}

} // namespace

int WinsockSockets::lastError()
{
    return WSAGetLastError();
}

bool WinsockSockets::create(SocketHandle* handle)
{
    const SOCKET created = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (created == INVALID_SOCKET)
        return false;
    *handle = static_cast<SocketHandle>(created);
    return true;
}

bool WinsockSockets::allowAddressReuse(SocketHandle handle)
{
    return setOption(handle, SO_REUSEADDR);
}

bool WinsockSockets::allowBroadcast(SocketHandle handle)
{
    return setOption(handle, SO_BROADCAST);
}

bool WinsockSockets::bind(SocketHandle handle, uint32_t address, uint16_t port)
{
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = address;
    return ::bind(socketOf(handle), reinterpret_cast<const sockaddr*>(&local), sizeof local) != SOCKET_ERROR;
}

void WinsockSockets::close(SocketHandle handle)
{
    closesocket(socketOf(handle));
}

bool WinsockSockets::sendBroadcast(SocketHandle handle, const unsigned char* data, int len, uint16_t port)
{
    sockaddr_in destination = {};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    destination.sin_addr.s_addr = inet_addr("255.255.255.255");
    return sendto(socketOf(handle), reinterpret_cast<const char*>(data), len, 0,
                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination)
        != SOCKET_ERROR;
}

bool WinsockSockets::sendTo(SocketHandle handle, const unsigned char* data, int len, uint32_t address,
                            uint16_t port)
{
    sockaddr_in destination = {};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    destination.sin_addr.s_addr = address;
    return sendto(socketOf(handle), reinterpret_cast<const char*>(data), len, 0,
                  reinterpret_cast<const sockaddr*>(&destination), sizeof destination)
        != SOCKET_ERROR;
}

// An fd_set holds FD_SETSIZE sockets, and FD_SET leaves out any beyond
// without a word: more are refused, so that the failure shows.
bool WinsockSockets::wait(const std::vector<SocketHandle>& handles, unsigned int timeoutMs, std::vector<char>* ready)
{
    if (handles.size() > FD_SETSIZE) {
        WSASetLastError(WSAEINVAL);
        return false;
    }
    fd_set readSet;
    FD_ZERO(&readSet);
    for (auto handle : handles)
        FD_SET(socketOf(handle), &readSet);
    timeval timeout;
    timeout.tv_sec = static_cast<long>(timeoutMs / 1000);
    timeout.tv_usec = static_cast<long>((timeoutMs % 1000) * 1000);
    if (select(0, &readSet, nullptr, nullptr, &timeout) == SOCKET_ERROR)
        return false;
    for (size_t i = 0; i < handles.size(); ++i)
        (*ready)[i] = FD_ISSET(socketOf(handles[i]), &readSet) != 0;
    return true;
}

const char* WinsockSockets::waitCallName()
{
    return "select()";
}

// A datagram longer than the buffer fails the read with WSAEMSGSIZE and is
// gone, as the table expects.
SocketPlatform::Received WinsockSockets::read(SocketHandle handle, unsigned char* buf, int capacity)
{
    sockaddr_in sender = {};
    int senderLength = sizeof sender;
    const int received = recvfrom(socketOf(handle), reinterpret_cast<char*>(buf), capacity, 0,
                                  reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (received == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK)
            return {Received::Nothing, 0, 0, 0};
        return {Received::Failed, 0, 0, error};
    }
    return {Received::Datagram, received, sender.sin_addr.s_addr, 0};
}

// Winsock keeps no count of the datagrams it drops on a socket.
bool WinsockSockets::dropCount(SocketHandle, uint32_t*)
{
    return false;
}

// Winsock hands a socket bound to a unicast address the broadcasts of its
// network too.
bool WinsockSockets::needsWildcardReceiver()
{
    return false;
}

// In the user's language, as UTF-16 from the system and UTF-8 from here on:
// the ANSI variant would hand over the code page's bytes, which the window
// does not read.
std::string WinsockSockets::describeError(int code)
{
    wchar_t text[256] = {};
    const auto length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                       static_cast<DWORD>(code), 0, text, sizeof text / sizeof text[0], nullptr);
    std::wstring described(text, length);
    // The system's texts end in a full stop and a line break.
    while (!described.empty() && (described.back() == L'\n' || described.back() == L'\r' ||
                                  described.back() == L' ' || described.back() == L'.'))
        described.pop_back();
    return described.empty() ? "error " + std::to_string(code) : utf8Text(described);
}

int WinsockSockets::tooManySocketsCode()
{
    return WSAEMFILE;
}

// A port held with exclusive use is refused as an access error, and so is
// one that Windows reserves for itself (Hyper-V, WSL and Docker reserve
// blocks of ports).
SocketPlatform::PortRefusal WinsockSockets::portRefusal(int code)
{
    if (code == WSAEADDRINUSE)
        return PortRefusal::InUse;
    return code == WSAEACCES ? PortRefusal::InUseOrReserved : PortRefusal::None;
}

bool WinsockSockets::listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* sockets)
{
    return owners.list(port, sockets);
}

std::string WinsockSockets::programName(unsigned long pid)
{
    return owners.programName(pid);
}

unsigned long WinsockSockets::processId()
{
    return GetCurrentProcessId();
}
