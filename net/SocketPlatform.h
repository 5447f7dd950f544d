#pragma once

#include "PortOwners.h"
#include "SocketHandle.h"

#include <cstdint>
#include <string>
#include <vector>

// The single socket calls of one platform, as the socket table needs them.
// A call that fails says so in its result; lastError() then gives the
// platform's code for it.
class SocketPlatform
{
public:
    struct Received
    {
        enum Outcome { Datagram, Failed, Nothing };
        Outcome outcome;
        // Datagram: its length, 0 for an empty one.
        int length;
        // Datagram: the sender's IPv4 address in network byte order.
        uint32_t sender;
        // Failed: the platform's code, also for a datagram longer than the buffer.
        int error;
    };

    virtual ~SocketPlatform() = default;

    virtual int lastError() = 0;
    virtual bool create(SocketHandle* handle) = 0;
    virtual bool allowAddressReuse(SocketHandle handle) = 0;
    virtual bool allowBroadcast(SocketHandle handle) = 0;
    virtual bool bind(SocketHandle handle, uint32_t address, uint16_t port) = 0;
    virtual void close(SocketHandle handle) = 0;
    // One datagram to 255.255.255.255 at the port.
    virtual bool sendBroadcast(SocketHandle handle, const unsigned char* data, int len, uint16_t port) = 0;
    // One datagram to one address (network byte order) at the port.
    virtual bool sendTo(SocketHandle handle, const unsigned char* data, int len, uint32_t address, uint16_t port) = 0;
    // Waits at most timeoutMs until one of the handles is readable and sets
    // ready[i] for each one that is; false if the wait failed.
    virtual bool wait(const std::vector<SocketHandle>& handles, unsigned int timeoutMs, std::vector<char>* ready) = 0;
    // The wait's call as the error text names it, such as "select()".
    virtual const char* waitCallName() = 0;
    // Reads one datagram into buf without waiting; a datagram longer than
    // capacity is a failed read and is gone.
    virtual Received read(SocketHandle handle, unsigned char* buf, int capacity) = 0;
    // The most datagrams one readMany takes.
    static constexpr int maxBatch = 64;
    // Reads up to `count` (at most maxBatch) waiting datagrams without
    // waiting, the i-th into bufs + i * capacity, each described in
    // received[i] as read() describes it; returns how many it read, stopping
    // before the first Nothing. *drained tells whether the socket was read to
    // the end. Only one where the platform has no call that takes many: after
    // a wait, a blocking socket is sure to have just one.
    virtual int readMany(SocketHandle handle, unsigned char* bufs, int capacity, Received* received, int count,
                         bool* drained)
    {
        *drained = count > 0 && (received[0] = read(handle, bufs, capacity)).outcome == Received::Nothing;
        return count <= 0 || *drained ? 0 : 1;
    }

    // How many datagrams the system has dropped on the socket for a full
    // buffer since it opened, wrapping at 2^32; false where it does not tell.
    virtual bool dropCount(SocketHandle handle, uint32_t* drops) = 0;
    // True where a datagram sent to a broadcast address reaches no socket
    // bound to a unicast address; the table then keeps one more socket, bound
    // to the wildcard address, that only receives.
    virtual bool needsWildcardReceiver() = 0;
    // The system's own text for a code of lastError().
    virtual std::string describeError(int code) = 0;
    // The platform's code for "too many sockets": the table gives it to an
    // address that gets no socket because the table is full.
    virtual int tooManySocketsCode() = 0;

    // What a failed bind's code says about the port.
    enum class PortRefusal
    {
        // Nothing: the bind failed for another reason.
        None,
        // Another socket holds it.
        InUse,
        // Another socket holds it, or the system keeps it for itself (Windows
        // gives the same code for both).
        InUseOrReserved,
    };
    virtual PortRefusal portRefusal(int code) = 0;
    // Every UDP socket of the computer on the port, with its owner; false
    // when the system's table cannot be read.
    virtual bool listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* sockets) = 0;
    // The file name of a process's program; empty when unknown.
    virtual std::string programName(unsigned long pid) = 0;
    virtual unsigned long processId() = 0;
};
