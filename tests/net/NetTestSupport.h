#pragma once

// Small helpers for the tests that drive the real address table and sockets
// inside a namespace built by VirtualNetwork.

#include "LocalAddressTable.h"
#include "UdpBroadcast.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

inline uint32_t ipv4(const char* text)
{
    in_addr address{};
    inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

inline std::string dotted(uint32_t address)
{
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

// Polls the condition until it holds or the time is up; generous by default,
// since kernel events reach the watcher thread at their own pace.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

inline int occurrences(const std::string& text, const std::string& line)
{
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

inline int tableCount(const char* address)
{
    auto list = listLocalAddresses();
    return static_cast<int>(std::count(list.begin(), list.end(), ipv4(address)));
}

struct Datagram
{
    std::string bytes;
    std::string from;
};

// Every datagram that reaches fd until none has come for quietMs.
inline std::vector<Datagram> drain(int fd, int quietMs)
{
    std::vector<Datagram> datagrams;
    pollfd waited{fd, POLLIN, 0};
    while (poll(&waited, 1, quietMs) == 1) {
        char buffer[2048];
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        auto length = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &size);
        if (length < 0)
            break;
        datagrams.push_back({std::string(buffer, static_cast<size_t>(length)), dotted(sender.sin_addr.s_addr)});
    }
    return datagrams;
}

inline bool sendDatagram(int fd, const std::string& bytes, const char* address, uint16_t port)
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = ipv4(address);
    destination.sin_port = htons(port);
    return sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&destination),
                  sizeof destination) == static_cast<ssize_t>(bytes.size());
}

// One poll tick of the discovery task: receive with time-out 0 until length 0
// with nothing more waiting. Returns how many datagrams came; *calls gets how
// many receive calls it took, besides those stopped by the bound on junk,
// which only a slow machine makes.
inline int receiveOneTick(UdpBroadcast& transport, int* calls = nullptr)
{
    int received = 0;
    int made = 0;
    for (int len = 1; len != 0 || transport.moreWaiting();) {
        unsigned char buffer[256];
        len = sizeof buffer;
        transport.receive(buffer, &len, 0);
        received += len > 0;
        made += transport.moreWaiting() ? 0 : 1;
    }
    if (calls)
        *calls = made;
    return received;
}

// How many descriptors the process has open: a socket closed too late or not
// at all shows here.
inline int openDescriptors()
{
    int count = 0;
    if (auto* directory = opendir("/proc/self/fd")) {
        while (readdir(directory))
            ++count;
        closedir(directory);
    }
    return count;
}
