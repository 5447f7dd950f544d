#pragma once

#include "LineRateLimit.h"
#include "NetworkSelection.h"
#include "ReportPath.h"
#include "SocketPlatform.h"
#include "SocketWatch.h"
#include "TransportStatus.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The rules of the broadcast transport that do not depend on the platform:
// one socket per local address, opened, retried and closed as the address
// table changes; sending from each; reading ready sockets in turn; and the
// error texts and debug lines of all of it. The platform gives the single
// socket calls.
class SocketTable
{
public:
    // The most sockets held at once, the wildcard receiver included.
    // Addresses beyond it get a socket once others have gone.
    static constexpr std::size_t maxSockets = 1024;
    // How long one receive goes on consuming empty and unreadable datagrams
    // before it gives up and returns length 0, so that a flood cannot hold
    // it. A time, not a count, so that a faster flood is not read more
    // slowly; moreWaiting() tells the caller that the queue is not empty.
    static constexpr std::chrono::milliseconds maxJunkTime{15};

    SocketTable(SocketPlatform& platform, uint16_t port);
    ~SocketTable();
    SocketTable(const SocketTable&) = delete;
    SocketTable& operator=(const SocketTable&) = delete;

    // Closes the sockets of addresses that are gone and opens one for each
    // new address. An address that fails is tried again at the next update.
    void update(const std::vector<uint32_t>& addresses);
    // The same from the address table, for the addresses of the networks
    // that the selection allows. A refused network gets no socket, or loses
    // the one it had, and what its hosts send is dropped unheard where a
    // socket for every network would take it in (the wildcard receiver).
    void updateFromTable(const std::vector<LocalNetwork>& table);
    void setSelection(const NetworkSelection& selection);
    const NetworkSelection& selection() const { return selection_; }
    // The addresses of the latest update, each once, in table order.
    const std::vector<uint32_t>& addresses() const { return listed; }
    // Broadcasts from every socket. A socket that fails is closed; the next
    // update opens it again if its address is still there. A wildcard
    // receiver that could not be opened is tried again here, once a scan,
    // rather than at every update, since each try writes a debug line.
    void send(const unsigned char* data, int len);
    // Sends one datagram to one address, from the socket bound to the
    // wildcard address, so that the system picks the way and the source
    // address as for any other host; the reply comes back to that address.
    // Where the platform needs no such socket for receiving, it is opened at
    // the first call. A failure concerns this destination only (no route,
    // say): no socket is closed, and false is returned.
    bool sendTo(const unsigned char* data, int len, uint32_t address);
    // Zeroes the buffer and returns the length of the next datagram with
    // content, 0 when nothing readable is left. Empty datagrams and failed
    // reads on the way are consumed. Datagrams are read from the system in
    // batches, one socket's at a time, ready sockets in turn. Once every
    // socket that the latest wait (or noteReadable) found ready was read to
    // the end, a call with timeoutMs 0 returns 0 without asking the system
    // again: the event loop sees what came since.
    int receive(unsigned char* buf, int capacity, unsigned int timeoutMs);
    // The latest receive returned 0 at its time bound for junk while more
    // datagrams were waiting.
    bool moreWaiting() const;
    // The event loop saw this socket readable: it is read without asking
    // the system first.
    void noteReadable(SocketHandle handle);
    // Datagrams are read ahead in batches: some are still to be handed out,
    // without a call into the system.
    bool hasReadAhead() const { return batchNext < batchCount; }
    // Who sent the latest datagram that receive returned, and which socket
    // read it.
    DatagramArrival lastArrival() const { return arrival; }
    // Datagrams that the system dropped on the table's sockets for a full
    // receive buffer so far, as far as it tells, by the address each socket
    // is bound to (0.0.0.0 for the wildcard receiver). A socket opened again
    // for its address counts on from what it had.
    const std::map<uint32_t, uint64_t>& lostDatagrams();

    // The addresses of the latest update that are still among `networks`,
    // with their netmasks, the device networks among `networks` that the
    // selection refuses, whether their socket could be opened and whether
    // the latest send went out from them, and whether the wildcard receiver
    // could be opened. An address that has left the computer since that
    // update is left out rather than shown stale. Where a port was refused,
    // the system's table of sockets names the programs that hold it, looked
    // up once for each refusal, until its socket opens or fails otherwise.
    TransportStatus status(const std::vector<LocalNetwork>& networks);

    // Tells `watch` of every socket that receives: those open now at once,
    // later ones as they open and close. Null stops telling.
    void setWatch(SocketWatch* watch);

    const char* errorText();
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    void setError(const char* format, ...);

private:
    struct Entry
    {
        uint32_t address;
        SocketHandle handle;
    };

    // Who holds a refused port, as the system's table told it. Kept until the
    // refusal changes: finding the owner may mean a walk over every process,
    // and the status is asked for at every scan and send.
    struct RefusalLookup
    {
        int code = 0;
        std::vector<PortHolder> holders;
        bool reserved = false;
    };

    // What became of one address of the table; codes are lastError()'s, 0
    // for none.
    struct Outcome
    {
        int openError = 0;
        int sendError = 0;
        bool sent = false;
    };

    bool open(uint32_t address, SocketHandle* handle, int* error);
    void closeWatched(SocketHandle handle);
    void keepOutcomes(const std::vector<uint32_t>& addresses);
    void closeGone(const std::vector<uint32_t>& addresses);
    void openNew(const std::vector<uint32_t>& addresses);
    void keepWildcardReceiver(bool retryFailed);
    // The sockets of this table as the system's table lists them.
    std::vector<UdpSocketOwner> ownSockets();
    // Where the next read starts looking, so that ready sockets take turns
    // and a flood on one network cannot keep the replies on others waiting.
    std::size_t nextInTurn(const std::vector<char>& ready);
    void refreshWaited();
    void forgetReadiness();
    int takeFromBatch(unsigned char* buf, int capacity);
    bool fillBatch(int capacity, unsigned int timeoutMs);
    bool anyReady();
    bool mayLogArrival();
    // False for a sender in a refused network and in no allowed one.
    bool heard(uint32_t sender) const;
    bool mayLogJunk();

    SocketPlatform& platform;
    uint16_t port;
    std::vector<Entry> entries;
    // The addresses of the latest update, each once, in table order.
    std::vector<uint32_t> listed;
    std::map<uint32_t, Outcome> outcomes;
    NetworkSelection selection_;
    // The address table as of the latest updateFromTable, and its device
    // networks that the selection allows and refuses.
    std::vector<LocalNetwork> table;
    bool tableJudged = false;
    std::vector<LocalNetwork> heardNetworks;
    std::vector<LocalNetwork> refusedNetworks;
    std::vector<uint32_t> allowedAddresses;
    // By bound address; the wildcard receiver's is 0.0.0.0.
    std::map<uint32_t, RefusalLookup> refusalLookups;
    bool hasReceiver = false;
    SocketHandle receiver = 0;
    // Why the wildcard receiver could not be opened, 0 while it is open or
    // not needed.
    int receiverError = 0;
    std::size_t nextWaited = 0;
    bool stoppedWithMoreWaiting = false;
    // Set by the first unicast send: the wildcard socket is then kept on
    // every platform.
    bool unicastWanted = false;
    DatagramArrival arrival;
    LineRateLimit junkLines;
    LineRateLimit arrivalLines;
    // The sockets waited on, the wildcard receiver last, and which of them
    // the latest wait found ready and have not had their turn since; kept
    // between receives, so that a read allocates nothing.
    std::vector<SocketHandle> waited;
    std::vector<char> ready;
    // Every socket read since the latest wait was read to the end.
    bool roundDrained = false;
    // Datagrams read ahead from one socket, handed out one per receive.
    std::vector<unsigned char> batchData;
    std::size_t batchCapacity = 0;
    SocketPlatform::Received batch[SocketPlatform::maxBatch] = {};
    int batchCount = 0;
    int batchNext = 0;
    uint32_t batchSocketAddress = 0;
    SocketWatch* watch = nullptr;
    // The system's drop count of each socket as last read.
    std::map<SocketHandle, uint32_t> dropsSeen;
    std::map<uint32_t, uint64_t> lost;
    char lastError[256] = {};
    // The code of the failed read that errorText() tells, 0 for another text.
    int readErrorInText = 0;
};
