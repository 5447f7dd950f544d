/*
 * Gives tests plain UDP sockets to talk to, a look at the machine's IPv4 addresses, and a way to
 * change routes and wait for the effect. Addresses are passed as 32-bit values in network byte
 * order, so they compare directly with what the system reports; ports stay in host order until
 * they enter a sockaddr. REQUIRE_TEST_NETWORKS goes first in a test, before a Peer is bound to one
 * of the virtual addresses. A Peer binds in its constructor and tells of failure only through
 * isBound, so tests check that before they send or receive.
 */
#pragma once

// Helpers for tests that run under Wine in the namespace that wine-netns sets
// up: loopback, 10.77.1.1/24 on bwa0 and 10.77.2.1/24 on bwb0.

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Started once for the helpers below; each transport starts its own as well.
inline const bool winsockForHelpers = [] {
    // Winsock counts startups per process. This one is not undone here, so the WSACleanup of a
    // Peer leaves Winsock running for the helpers.
    WSADATA data;
    return WSAStartup(0x0202, &data) == 0;
}();

inline uint32_t ipv4(const char* dotted)
{
    // Malformed text gives INADDR_NONE, the same value as 255.255.255.255.
    return inet_addr(dotted);
}

inline std::string dottedText(uint32_t address)
{
    in_addr value;
    value.s_addr = address;
    // inet_ntoa returns a buffer that Winsock reuses on the thread's next call; the returned
    // string is a copy that outlasts it.
    return inet_ntoa(value);
}

// The platform's table itself, not the process-wide copy under test.
inline std::vector<uint32_t> platformAddresses()
{
    ULONG size = 0;
    // Without a buffer the call only reports the size needed. If the second call fails, the list
    // stays empty and no address counts as local.
    GetIpAddrTable(nullptr, &size, FALSE);
    std::vector<unsigned char> buffer(size);
    auto* table = reinterpret_cast<PMIB_IPADDRTABLE>(buffer.data());
    std::vector<uint32_t> addresses;
    if (GetIpAddrTable(table, &size, TRUE) == NO_ERROR) {
        for (DWORD i = 0; i < table->dwNumEntries; ++i)
            addresses.push_back(table->table[i].dwAddr);
    }
    return addresses;
}

inline bool isLocalAddress(const char* dotted)
{
    const auto addresses = platformAddresses();
    return std::find(addresses.begin(), addresses.end(), ipv4(dotted)) != addresses.end();
}

template<typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    // The condition runs before the clock is read, so it is tried at least once. One with side
    // effects, such as a send, repeats them about every 20 ms.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Runs iproute2's ip inside the namespace. Wine starts Unix programs but
// hands back no handle to wait on, so callers wait for the effect instead.
inline void runIp(const std::string& arguments)
{
    std::string commandLine = "ip " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(CreateProcessA("Z:\\usr\\sbin\\ip", &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << "ip " << arguments;
}

inline int countOf(const std::string& text, const std::string& part)
{
    // Matches do not overlap: "aa" is found once in "aaa". The part must not be empty, or the
    // search would never advance.
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct Datagram
{
    std::string bytes;
    std::string sender;
    int senderPort = 0;
};

// A plain socket standing in for a device or another program.
class Peer
{
public:
    Peer(const char* address, int port, bool reuse = true)
    {
        WSADATA data;
        WSAStartup(0x0202, &data);
        handle = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        const int on = 1;
        // With reuse, the Peer can share its port with other sockets that allow it; without, it
        // claims the port for itself.
        if (reuse)
            setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
        else
            setsockopt(handle, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
        setsockopt(handle, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
        sockaddr_in local = {};
        local.sin_family = AF_INET;
        local.sin_port = htons(static_cast<u_short>(port));
        local.sin_addr.s_addr = ipv4(address);
        bound = bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }
    ~Peer()
    {
        // The socket has to be closed while Winsock is still started.
        closesocket(handle);
        WSACleanup();
    }
    // A copy would close the same socket and undo the same startup twice.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool isBound() const { return bound; }

    bool sendTo(const char* address, int port, const std::string& bytes)
    {
        sockaddr_in to = {};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<u_short>(port));
        to.sin_addr.s_addr = ipv4(address);
        return sendto(handle, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&to),
                      sizeof to) == static_cast<int>(bytes.size());
    }

    // Every datagram that arrives until the line has been quiet for quietMs.
    std::vector<Datagram> receiveAll(long quietMs = 500)
    {
        std::vector<Datagram> received;
        for (;;) {
            fd_set readSet;
            FD_ZERO(&readSet);
            FD_SET(handle, &readSet);
            // Set anew for each round, so every datagram restarts the quiet period: 1500 ms
            // becomes 1 s and 500000 µs.
            timeval timeout = {quietMs / 1000, (quietMs % 1000) * 1000};
            if (select(0, &readSet, nullptr, nullptr, &timeout) <= 0)
                return received;
            char buffer[512];
            sockaddr_in from = {};
            int fromLength = sizeof from;
            const int length = recvfrom(handle, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                                        &fromLength);
            // Length 0 is a valid empty datagram and is kept. A failed read, such as one of a
            // datagram longer than the buffer, is skipped and the loop goes on.
            if (length >= 0)
                received.push_back({std::string(buffer, static_cast<size_t>(length)), inet_ntoa(from.sin_addr),
                                    ntohs(from.sin_port)});
        }
    }

private:
    SOCKET handle = INVALID_SOCKET;
    bool bound = false;
};

// The tests need the namespace's two virtual networks; elsewhere they skip.
#define REQUIRE_TEST_NETWORKS()                                                                  \
    do {                                                                                         \
        if (!isLocalAddress("10.77.1.1") || !isLocalAddress("10.77.2.1"))                        \
            GTEST_SKIP() << "needs the virtual networks that tests/windows/wine-netns sets up";  \
    } while (false)
