#pragma once

// A socket platform in memory, for the socket table's rules: it hands out
// handles, records which are open, bound where and closed, and plays back
// datagrams queued for an address. Its table of the computer's UDP sockets
// lists its own bound sockets, owned by ownPid, and the others given.

#include "SocketPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

inline uint32_t testAddress(int last)
{
    const unsigned char octets[4] = {10, 0, 0, static_cast<unsigned char>(last)};
    uint32_t address;
    std::memcpy(&address, octets, sizeof address);
    return address;
}

class FakeSockets : public SocketPlatform
{
public:
    enum Step { Create, Reuse, Broadcast, Bind };
    static constexpr int oversizeError = 10040;

    struct Socket
    {
        uint32_t address = 0;
        uint16_t port = 0;
        bool bound = false;
        std::deque<std::string> incoming;
        // The system's count of datagrams dropped on it, told with each read.
        uint32_t drops = 0;
    };

    explicit FakeSockets(bool wildcardReceiver) : wildcardReceiver(wildcardReceiver) {}

    // Addresses of the open, bound sockets, in the order they were opened.
    std::vector<uint32_t> openAddresses() const
    {
        std::vector<uint32_t> addresses;
        for (const auto& socket : sockets)
            addresses.push_back(socket.second.address);
        return addresses;
    }
    // Every socket made and not closed, bound or not.
    size_t openCount() const { return sockets.size(); }
    std::set<SocketHandle> openHandles() const
    {
        std::set<SocketHandle> handles;
        for (const auto& socket : sockets)
            handles.insert(socket.first);
        return handles;
    }

    void queue(uint32_t address, const std::string& datagram)
    {
        for (auto& socket : sockets) {
            if (socket.second.bound && socket.second.address == address)
                socket.second.incoming.push_back(datagram);
        }
    }
    void setDrops(uint32_t address, uint32_t drops)
    {
        for (auto& socket : sockets) {
            if (socket.second.bound && socket.second.address == address)
                socket.second.drops = drops;
        }
    }
    size_t waiting() const
    {
        size_t count = 0;
        for (const auto& socket : sockets)
            count += socket.second.incoming.size();
        return count;
    }

    int lastError() override { return error; }
    bool create(SocketHandle* handle) override
    {
        if (!succeeds(Create, 0))
            return false;
        *handle = nextHandle++;
        sockets[*handle] = {};
        return true;
    }
    bool allowAddressReuse(SocketHandle) override { return succeeds(Reuse, 0); }
    bool allowBroadcast(SocketHandle) override { return succeeds(Broadcast, 0); }
    bool bind(SocketHandle handle, uint32_t address, uint16_t port) override
    {
        sockets.at(handle).address = address;
        sockets.at(handle).port = port;
        if (address == 0 && wildcardBindFails) {
            error = 90 + Bind;
            return false;
        }
        if (!succeeds(Bind, address))
            return false;
        sockets.at(handle).bound = true;
        return true;
    }
    void close(SocketHandle handle) override
    {
        if (sockets.erase(handle) == 0)
            ++unknownCloses;
    }
    bool sendBroadcast(SocketHandle handle, const unsigned char*, int, uint16_t) override
    {
        const auto address = sockets.at(handle).address;
        if (sendFails.count(address)) {
            error = 1;
            return false;
        }
        sentFrom.push_back(address);
        return true;
    }
    bool sendTo(SocketHandle handle, const unsigned char*, int, uint32_t address, uint16_t port) override
    {
        unicastFrom.push_back(sockets.at(handle).address);
        unicastTo.push_back({address, port});
        return !unicastFails.count(address);
    }
    bool wait(const std::vector<SocketHandle>& handles, unsigned int, std::vector<char>* ready) override
    {
        ++waits;
        mostWaited = std::max(mostWaited, handles.size());
        for (size_t i = 0; i < handles.size(); ++i)
            (*ready)[i] = !sockets.at(handles[i]).incoming.empty();
        return true;
    }
    const char* waitCallName() override { return "wait()"; }
    Received read(SocketHandle handle, unsigned char* buf, int capacity) override
    {
        auto& incoming = sockets.at(handle).incoming;
        if (incoming.empty())
            return {Received::Nothing, 0, 0, 0};
        std::this_thread::sleep_for(readTime);
        const auto datagram = incoming.front();
        incoming.pop_front();
        if (static_cast<int>(datagram.size()) > capacity)
            return {Received::Failed, 0, 0, oversizeError};
        std::memcpy(buf, datagram.data(), datagram.size());
        return {Received::Datagram, static_cast<int>(datagram.size()), testAddress(200), 0};
    }
    bool dropCount(SocketHandle handle, uint32_t* drops) override
    {
        *drops = sockets.at(handle).drops;
        return true;
    }
    bool needsWildcardReceiver() override { return wildcardReceiver; }
    std::string describeError(int code) override { return "error " + std::to_string(code); }
    static constexpr int tooManySockets = 24;
    int tooManySocketsCode() override { return tooManySockets; }
    PortRefusal portRefusal(int code) override { return code == 90 + Bind ? bindRefusal : PortRefusal::None; }
    bool listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* table) override
    {
        ++tableReads;
        if (!tableReadable)
            return false;
        for (const auto& socket : sockets) {
            if (socket.second.bound && socket.second.port == port)
                table->push_back({socket.second.address, port, ownPid});
        }
        for (const auto& other : otherSockets) {
            if (other.port == port)
                table->push_back(other);
        }
        return true;
    }
    std::string programName(unsigned long pid) override
    {
        const auto name = programs.find(pid);
        return name == programs.end() ? std::string() : name->second;
    }
    unsigned long processId() override { return ownPid; }

    // A step that fails for every address (0) or for one address's bind.
    std::map<Step, uint32_t> failing;
    std::set<uint32_t> sendFails;
    std::vector<uint32_t> sentFrom;
    // Unicast sends: the bound address of the sending socket, and where to.
    std::vector<uint32_t> unicastFrom;
    std::vector<std::pair<uint32_t, uint16_t>> unicastTo;
    std::set<uint32_t> unicastFails;
    int waits = 0;
    // The most sockets that one wait was given.
    size_t mostWaited = 0;
    int unknownCloses = 0;
    // How long each read of a datagram takes, for a reader slower than the flood.
    std::chrono::microseconds readTime{0};
    // A bind to the wildcard address fails as one to a held port.
    bool wildcardBindFails = false;
    PortRefusal bindRefusal = PortRefusal::InUse;
    static constexpr unsigned long ownPid = 4242;
    std::vector<UdpSocketOwner> otherSockets;
    std::map<unsigned long, std::string> programs;
    bool tableReadable = true;
    int tableReads = 0;

private:
    bool succeeds(Step step, uint32_t address)
    {
        const auto failure = failing.find(step);
        if (failure == failing.end() || (failure->second != 0 && failure->second != address))
            return true;
        error = 90 + step;
        return false;
    }

    bool wildcardReceiver;
    std::map<SocketHandle, Socket> sockets;
    SocketHandle nextHandle = 3;
    int error = 0;
};
