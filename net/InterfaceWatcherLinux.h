#pragma once

#include <sys/types.h>
#include <thread>

// Follows link and IPv4 address events on a netlink route socket and calls
// the handler on its own thread after each batch of them, and once soon after
// it starts. The destructor stops the thread.
class InterfaceWatcherLinux
{
public:
    using Handler = void (*)();

    InterfaceWatcherLinux() = default;
    ~InterfaceWatcherLinux();
    InterfaceWatcherLinux(const InterfaceWatcherLinux&) = delete;
    InterfaceWatcherLinux& operator=(const InterfaceWatcherLinux&) = delete;

    // Returns false, with a debug line, when the kernel refused the socket.
    bool start(Handler handler);

private:
    void run(Handler handler);

    int routeSocket = -1;
    int stopEvent = -1;
    pid_t owner = 0;
    std::thread thread;
};
