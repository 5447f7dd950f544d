#include "SimulatorSocket.h"

#include "MessageEncoding.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string dotted(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// The broadcast address of the network that `local` belongs to.
std::string broadcastFor(in_addr local)
{
    std::string result = "255.255.255.255";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (auto* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_netmask)
            continue;
        const auto address = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr;
        if (address.s_addr != local.s_addr)
            continue;
        const auto mask = reinterpret_cast<sockaddr_in*>(a->ifa_netmask)->sin_addr;
        in_addr broadcast{};
        broadcast.s_addr = address.s_addr | ~mask.s_addr;
        result = dotted(broadcast);
        break;
    }
    freeifaddrs(list);
    return result;
}

} // namespace

SimulatorSocket::~SimulatorSocket()
{
    if (fd_ >= 0)
        close(fd_);
}

bool SimulatorSocket::open(bool listen, std::string& error)
{
    fd_ = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd_ < 0) {
        error = std::string("cannot create socket: ") + std::strerror(errno);
        return false;
    }
    const int on = 1;
    // A large send buffer lets a thousand devices answer one scan at once.
    const int buffer = 4 << 20;
    setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    if (setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0) {
        error = std::string("cannot set socket options: ") + std::strerror(errno);
        return false;
    }
    if (!listen)
        return true;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(discoveryPort);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        error = "cannot bind to port " + std::to_string(discoveryPort) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool SimulatorSocket::receive(std::vector<uint8_t>& buffer, Received& received)
{
    sockaddr_in from{};
    iovec data{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const auto n = recvmsg(fd_, &message, 0);
    if (n < 0)
        return false;
    received.length = static_cast<size_t>(n);
    received.from = dotted(from.sin_addr);
    received.fromPort = ntohs(from.sin_port);
    for (auto* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO)
            continue;
        in_pktinfo info{};
        std::memcpy(&info, CMSG_DATA(c), sizeof info);
        received.interfaceIndex = static_cast<unsigned>(info.ipi_ifindex);
        // For a broadcast, ipi_spec_dst is the interface's own address.
        received.localAddress = dotted(info.ipi_spec_dst);
        received.broadcastAddress = broadcastFor(info.ipi_spec_dst);
    }
    return true;
}

bool SimulatorSocket::sendTo(const std::vector<uint8_t>& data, const Destination& to)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(to.port));
    if (inet_pton(AF_INET, to.address.c_str(), &address.sin_addr) != 1)
        return false;
    iovec payload{const_cast<uint8_t*>(data.data()), data.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    if (to.interfaceIndex != 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        auto* c = CMSG_FIRSTHDR(&message);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = static_cast<int>(to.interfaceIndex);
        inet_pton(AF_INET, to.sourceAddress.c_str(), &info.ipi_spec_dst);
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    return sendmsg(fd_, &message, 0) == static_cast<ssize_t>(data.size());
}
