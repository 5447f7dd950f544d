#pragma once

#include "NetworkSelection.h"
#include "ReportPath.h"
#include "SocketWatch.h"
#include "TransportStatus.h"

#include <cstdint>
#include <map>

// One UDP socket per local IPv4 address, all on one port. `send` broadcasts a
// datagram from every socket; `receive` returns at most one datagram per call.
// Errors are kept as text in the object, never thrown.
class UdpBroadcast
{
public:
    virtual ~UdpBroadcast() = default;
    virtual bool isOk() = 0;
    virtual const char* errorText() = 0;
    virtual void send(const unsigned char* data, int len) = 0;
    // On entry *len is the capacity of buf; on return the datagram's length,
    // or 0 when there was none or the read failed.
    virtual void receive(unsigned char* buf, int* len, unsigned int timeoutMs) = 0;
    // Whether the latest receive returned length 0 with datagrams still
    // waiting, because it had spent its time on junk; the caller then reads
    // on at once instead of taking the queue for empty.
    virtual bool moreWaiting() { return false; }
    // One datagram by unicast to one address (network byte order), beside
    // the broadcasts; true when it left. For hosts beyond a router.
    virtual bool sendTo(const unsigned char* /*data*/, int /*len*/, uint32_t /*address*/) { return false; }
    // Who sent the datagram that the latest receive returned, and on which
    // socket it came in.
    virtual DatagramArrival lastArrival() { return {}; }
    // After a receive that returned `length`: whether to read on at once, for
    // a datagram or for junk that stopped it with more waiting; otherwise the
    // queue is empty and the caller waits.
    bool readOnAtOnce(int length) { return length != 0 || moreWaiting(); }
    // The event loop saw this socket (told to the SocketWatch) readable.
    virtual void noteReadable(SocketHandle /*handle*/) {}
    // Tells `watch` of each socket that receives as it opens and before it
    // closes (null: no one); a transport without such sockets tells nothing.
    virtual void setSocketWatch(SocketWatch*) {}
    // How many datagrams the system has dropped for a full receive buffer so
    // far, by the local address of the socket (0 for the one bound to the
    // wildcard address), as lastArrival names it; empty where the system does
    // not tell.
    virtual std::map<uint32_t, uint64_t> lostDatagrams() { return {}; }
    // Which of the computer's networks to scan and listen on, from the next
    // operation on; every one until told. A transport without networks of
    // its own (a test's) has nothing to apply it to.
    virtual void setNetworkSelection(const NetworkSelection&) {}
    // The addresses of the current table with what became of their sockets
    // and of the latest send; for telling the user why nothing is found.
    virtual TransportStatus status() = 0;
};
