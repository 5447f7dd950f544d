#include "InterfaceWatcherLinux.h"

#include "DebugLog.h"

#include <cerrno>
#include <cstdint>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

InterfaceWatcherLinux::~InterfaceWatcherLinux()
{
    if (thread.joinable()) {
        // A forked child has a copy of this object but not the thread, and
        // must not stop the parent's thread through the shared event.
        uint64_t one = 1;
        if (getpid() == owner && write(stopEvent, &one, sizeof one) == sizeof one)
            thread.join();
        else
            thread.detach();
    }
    if (routeSocket >= 0)
        close(routeSocket);
    if (stopEvent >= 0)
        close(stopEvent);
}

bool InterfaceWatcherLinux::start(Handler handler)
{
    routeSocket = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    stopEvent = eventfd(0, EFD_CLOEXEC);
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    if (routeSocket < 0 || stopEvent < 0
        || bind(routeSocket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        debugLine("failed to watch ip interfaces, error %i\r\n", errno);
        return false;
    }
    owner = getpid();
    try {
        thread = std::thread(&InterfaceWatcherLinux::run, this, handler);
    } catch (const std::system_error& error) {
        debugLine("failed to watch ip interfaces, error %i\r\n", error.code().value());
        return false;
    }
    return true;
}

void InterfaceWatcherLinux::run(Handler handler)
{
    // Subscribed before this first call, so no change can fall in between.
    handler();
    char buffer[8192];
    pollfd fds[2] = {{routeSocket, POLLIN, 0}, {stopEvent, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            debugLine("stopped watching ip interfaces, error %i\r\n", errno);
            return;
        }
        if (fds[1].revents)
            return;
        // Every message, and a lost one (ENOBUFS), means the table is stale.
        auto received = recv(routeSocket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (received < 0 && errno == EAGAIN)
            continue;
        if (received < 0 && errno != ENOBUFS && errno != EINTR) {
            debugLine("stopped watching ip interfaces, error %i\r\n", errno);
            return;
        }
        handler();
    }
}
