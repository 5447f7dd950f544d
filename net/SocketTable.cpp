#include "SocketTable.h"

#include "DebugLog.h"
#include "DottedQuad.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t wildcardAddress = 0;
constexpr uint32_t limitedBroadcast = 0xFFFFFFFFu;
// Lines about empty and unreadable datagrams: enough to see what happens.
constexpr int junkLinesPerSecond = 10;
// Lines about datagrams with content: as many a second as the list holds
// rows, so that they are held back only in a flood or a crowd.
constexpr int arrivalLinesPerSecond = 2048;

} // namespace

SocketTable::SocketTable(SocketPlatform& platform, uint16_t port)
    : platform(platform), port(port), junkLines(junkLinesPerSecond, std::chrono::seconds(1)),
      arrivalLines(arrivalLinesPerSecond, std::chrono::seconds(1))
{
}

SocketTable::~SocketTable()
{
    for (const auto& entry : entries)
        closeWatched(entry.handle);
    if (hasReceiver)
        closeWatched(receiver);
}

void SocketTable::setWatch(SocketWatch* newWatch)
{
    if (watch) {
        for (const auto& entry : entries)
            watch->closing(entry.handle);
        if (hasReceiver)
            watch->closing(receiver);
    }
    watch = newWatch;
    if (watch) {
        for (const auto& entry : entries)
            watch->opened(entry.handle);
        if (hasReceiver)
            watch->opened(receiver);
    }
}

void SocketTable::closeWatched(SocketHandle handle)
{
    if (watch)
        watch->closing(handle);
    dropsSeen.erase(handle);
    forgetReadiness();
    platform.close(handle);
}

// A new socket may get the handle of one just closed, and must not inherit
// its readiness: a blocking socket would block the read.
void SocketTable::forgetReadiness()
{
    waited.clear();
    ready.clear();
    roundDrained = false;
}

const char* SocketTable::errorText()
{
    lastError[sizeof lastError - 1] = '\0';
    return lastError;
}

void SocketTable::setError(const char* format, ...)
{
    readErrorInText = 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(lastError, sizeof lastError, format, args);
    va_end(args);
}

void SocketTable::update(const std::vector<uint32_t>& addresses)
{
    keepOutcomes(addresses);
    closeGone(addresses);
    openNew(addresses);
    keepWildcardReceiver(false);
}

void SocketTable::setSelection(const NetworkSelection& selection)
{
    selection_ = selection;
    tableJudged = false;
}

void SocketTable::updateFromTable(const std::vector<LocalNetwork>& current)
{
    auto same = [](const LocalNetwork& a, const LocalNetwork& b) {
        return a.address == b.address && a.netmask == b.netmask && a.adapter == b.adapter;
    };
    if (!tableJudged || !std::equal(current.begin(), current.end(), table.begin(), table.end(), same)) {
        table = current;
        tableJudged = true;
        heardNetworks.clear();
        refusedNetworks = selection_.refused(table);
        allowedAddresses.clear();
        for (const auto& network : table) {
            if (!selection_.allows(network))
                continue;
            allowedAddresses.push_back(network.address);
            if (isDeviceNetwork(network))
                heardNetworks.push_back(network);
        }
    }
    update(allowedAddresses);
}

bool SocketTable::heard(uint32_t sender) const
{
    auto in = [sender](const std::vector<LocalNetwork>& networks) {
        return std::any_of(networks.begin(), networks.end(),
                           [sender](const LocalNetwork& network) { return liesIn(sender, network); });
    };
    return refusedNetworks.empty() || !in(refusedNetworks) || in(heardNetworks);
}

void SocketTable::keepOutcomes(const std::vector<uint32_t>& addresses)
{
    if (addresses == listed)
        return;
    listed.clear();
    std::map<uint32_t, Outcome> kept;
    for (auto address : addresses) {
        if (kept.count(address))
            continue;
        listed.push_back(address);
        const auto known = outcomes.find(address);
        kept[address] = known == outcomes.end() ? Outcome{} : known->second;
    }
    outcomes = std::move(kept);
}

TransportStatus SocketTable::status(const std::vector<LocalNetwork>& networks)
{
    // The system's table of sockets is read only for a refusal not looked up
    // before, and then once for all of them.
    std::vector<UdpSocketOwner> sockets;
    bool socketsRead = false;
    bool socketsKnown = false;
    std::map<uint32_t, RefusalLookup> kept;
    auto describeOpenError = [&](AddressStatus* entry, uint32_t address, int code) {
        entry->openError = platform.describeError(code);
        const auto refusal = platform.portRefusal(code);
        if (refusal == SocketPlatform::PortRefusal::None)
            return;
        const auto known = refusalLookups.find(address);
        if (known != refusalLookups.end() && known->second.code == code) {
            kept[address] = known->second;
        } else {
            if (!socketsRead) {
                socketsKnown = platform.listUdpSockets(port, &sockets);
                socketsRead = true;
            }
            RefusalLookup lookup;
            lookup.code = code;
            const auto owners = socketsKnown ? portOwners(sockets, address, port, ownSockets())
                                             : std::vector<unsigned long>();
            for (auto pid : owners) {
                if (pid != 0)
                    lookup.holders.push_back({pid, platform.programName(pid)});
            }
            lookup.reserved = refusal == SocketPlatform::PortRefusal::InUseOrReserved && socketsKnown && owners.empty();
            kept[address] = lookup;
        }
        const auto& lookup = kept[address];
        entry->portHolders = lookup.holders;
        entry->portReserved = lookup.reserved;
        entry->portInUse = !lookup.reserved;
    };

    TransportStatus result;
    result.unchecked = selection_.refused(networks);
    for (auto address : listed) {
        const auto network = std::find_if(networks.begin(), networks.end(),
                                          [&](const LocalNetwork& n) { return n.address == address; });
        if (network == networks.end())
            continue;
        const auto& outcome = outcomes[address];
        AddressStatus entry;
        entry.network = *network;
        if (outcome.openError != 0)
            describeOpenError(&entry, address, outcome.openError);
        if (outcome.sendError != 0)
            entry.sendError = platform.describeError(outcome.sendError);
        entry.sent = outcome.sent;
        result.addresses.push_back(entry);
    }
    if (receiverError != 0)
        describeOpenError(&result.broadcastReceiver, wildcardAddress, receiverError);
    refusalLookups = std::move(kept);
    return result;
}

std::vector<UdpSocketOwner> SocketTable::ownSockets()
{
    const auto pid = platform.processId();
    std::vector<UdpSocketOwner> own;
    for (const auto& entry : entries)
        own.push_back({entry.address, port, pid});
    if (hasReceiver)
        own.push_back({wildcardAddress, port, pid});
    return own;
}

void SocketTable::closeGone(const std::vector<uint32_t>& addresses)
{
    auto gone = [&](const Entry& entry) {
        if (std::find(addresses.begin(), addresses.end(), entry.address) != addresses.end())
            return false;
        closeWatched(entry.handle);
        return true;
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
}

void SocketTable::openNew(const std::vector<uint32_t>& addresses)
{
    const auto room = maxSockets - (platform.needsWildcardReceiver() ? 1 : 0);
    for (auto address = addresses.begin(); address != addresses.end() && entries.size() < room; ++address) {
        // An address listed twice is tried once, whether it succeeds or not.
        const bool listedBefore = std::find(addresses.begin(), address, *address) != address;
        const bool open = std::any_of(entries.begin(), entries.end(),
                                      [&](const Entry& entry) { return entry.address == *address; });
        SocketHandle handle = 0;
        if (listedBefore || open)
            continue;
        auto& outcome = outcomes[*address];
        if (this->open(*address, &handle, &outcome.openError))
            entries.push_back({*address, handle});
    }
}

void SocketTable::keepWildcardReceiver(bool retryFailed)
{
    if (entries.empty()) {
        if (hasReceiver)
            closeWatched(receiver);
        hasReceiver = false;
        receiverError = 0;
    } else if (!hasReceiver && (platform.needsWildcardReceiver() || unicastWanted)
               && (receiverError == 0 || retryFailed)) {
        hasReceiver = open(wildcardAddress, &receiver, &receiverError);
    }
}

// A socket that fails a step is closed and never enters the table. `error`
// receives the failed step's code, 0 on success.
bool SocketTable::open(uint32_t address, SocketHandle* handle, int* error)
{
    debugLine("creating socket for %s\r\n", dottedQuad(address).c_str());
    if (!platform.create(handle)) {
        *error = platform.lastError();
        setError("failed to create socket: %i", *error);
        return false;
    }
    if (!platform.allowAddressReuse(*handle)) {
        *error = platform.lastError();
        setError("failed to set sockopt SO_REUSEADDR, %i", *error);
    } else if (!platform.allowBroadcast(*handle)) {
        *error = platform.lastError();
        setError("failed to set sockopt SO_BROADCAST, %i", *error);
    } else if (!platform.bind(*handle, address, port)) {
        *error = platform.lastError();
        setError("failed to bind socket to port %i, %i", port, *error);
    } else {
        *error = 0;
        // Should the port be refused again, the holder may be another one.
        refusalLookups.erase(address);
        forgetReadiness();
        if (watch)
            watch->opened(*handle);
        return true;
    }
    platform.close(*handle);
    return false;
}

void SocketTable::send(const unsigned char* data, int len)
{
    keepWildcardReceiver(true);
    const auto to = dottedQuad(limitedBroadcast);
    for (auto& outcome : outcomes)
        outcome.second.sent = false;
    auto failed = [&](const Entry& entry) {
        auto& outcome = outcomes[entry.address];
        if (!platform.sendBroadcast(entry.handle, data, len, port)) {
            outcome.sendError = platform.lastError();
            setError("failed to sendto, %i", outcome.sendError);
            closeWatched(entry.handle);
            return true;
        }
        outcome.sendError = 0;
        outcome.sent = true;
        debugLine("send msg to %s\r\n", to.c_str());
        return false;
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), failed), entries.end());
}

bool SocketTable::sendTo(const unsigned char* data, int len, uint32_t address)
{
    unicastWanted = true;
    keepWildcardReceiver(false);
    return hasReceiver && platform.sendTo(receiver, data, len, address, port);
}

int SocketTable::receive(unsigned char* buf, int capacity, unsigned int timeoutMs)
{
    stoppedWithMoreWaiting = false;
    capacity = std::max(capacity, 0);
    std::memset(buf, 0, static_cast<size_t>(capacity));
    if (entries.empty() && !hasReadAhead())
        return 0;
    refreshWaited();

    // Only the first wait takes the time-out; after junk, whatever else is
    // already waiting is read in the same call until the junk's time is up.
    std::chrono::steady_clock::time_point junkDeadline;
    for (bool first = true;; first = false) {
        if (!first && std::chrono::steady_clock::now() >= junkDeadline) {
            stoppedWithMoreWaiting = hasReadAhead() || anyReady();
            return 0;
        }
        const auto length = takeFromBatch(buf, capacity);
        if (length > 0)
            return length;
        if (!fillBatch(capacity, first ? timeoutMs : 0))
            return 0;
        if (first)
            junkDeadline = std::chrono::steady_clock::now() + maxJunkTime;
    }
}

// The sockets as the table has them now; what the latest wait found holds
// only while they stay the same.
void SocketTable::refreshWaited()
{
    const auto count = entries.size() + (hasReceiver ? 1 : 0);
    bool same = waited.size() == count && (!hasReceiver || waited.back() == receiver);
    for (std::size_t i = 0; same && i < entries.size(); ++i)
        same = waited[i] == entries[i].handle;
    if (same)
        return;
    waited.clear();
    for (const auto& entry : entries)
        waited.push_back(entry.handle);
    if (hasReceiver)
        waited.push_back(receiver);
    ready.assign(waited.size(), 0);
    roundDrained = false;
}

// Junk is consumed here: only a datagram with content leaves the batch.
int SocketTable::takeFromBatch(unsigned char* buf, int capacity)
{
    while (batchNext < batchCount) {
        const auto& received = batch[batchNext];
        const auto* data = batchData.data() + static_cast<size_t>(batchNext) * batchCapacity;
        ++batchNext;
        // Read at a larger capacity by an earlier call: too long for this one.
        const bool fits = received.length <= capacity;
        if (received.outcome == SocketPlatform::Received::Datagram && !heard(received.sender)) {
            if (mayLogJunk())
                debugLine("ignored msg from %s on a network not scanned\r\n", dottedQuad(received.sender).c_str());
            continue;
        }
        if (received.outcome == SocketPlatform::Received::Datagram && received.length > 0 && fits) {
            std::memcpy(buf, data, static_cast<size_t>(received.length));
            arrival = {received.sender, batchSocketAddress};
            if (mayLogArrival())
                debugLine("received msg from %s\r\n", dottedQuad(received.sender).c_str());
            return received.length;
        }
        if (received.outcome == SocketPlatform::Received::Datagram && mayLogJunk())
            debugLine("received msg from %s\r\n", dottedQuad(received.sender).c_str());
        if (received.outcome == SocketPlatform::Received::Failed) {
            // Formatted once for a run of the same failure, not once a datagram.
            if (received.error != readErrorInText) {
                setError("failed to recvfrom, %i", received.error);
                readErrorInText = received.error;
            }
            if (mayLogJunk())
                debugLine("failed to recvfrom, %i\r\n", received.error);
        }
    }
    return 0;
}

// Reads a batch from the next socket in turn that the latest wait found
// ready, waiting again once each has had its turn; false when none is ready
// or the wait failed. Once every socket of a wait was read to the end, a
// receive that may not wait reports nothing without asking the system
// again: the sockets' notifiers see what came since.
bool SocketTable::fillBatch(int capacity, unsigned int timeoutMs)
{
    batchNext = batchCount = 0;
    if (waited.empty())
        return false;
    auto index = nextInTurn(ready);
    if (index == ready.size()) {
        if (roundDrained && timeoutMs == 0) {
            roundDrained = false;
            return false;
        }
        if (!platform.wait(waited, timeoutMs, &ready)) {
            setError("%s failed, %i", platform.waitCallName(), platform.lastError());
            return false;
        }
        roundDrained = true;
        index = nextInTurn(ready);
        if (index == ready.size()) {
            roundDrained = false;
            return false;
        }
    }
    ready[index] = 0;
    batchCapacity = static_cast<size_t>(capacity);
    batchData.resize(batchCapacity * SocketPlatform::maxBatch);
    batchSocketAddress = index < entries.size() ? entries[index].address : 0;
    bool drained = false;
    batchCount = platform.readMany(waited[index], batchData.data(), capacity, batch, SocketPlatform::maxBatch,
                                   &drained);
    roundDrained = roundDrained && drained;
    // Ready, yet nothing came: counted as a read that found junk, so that
    // the loop's time bound still holds.
    return true;
}

void SocketTable::noteReadable(SocketHandle handle)
{
    refreshWaited();
    const auto found = std::find(waited.begin(), waited.end(), handle);
    if (found == waited.end())
        return;
    // A round of its own: once it is read to the end, nothing is known to wait.
    if (std::none_of(ready.begin(), ready.end(), [](char r) { return r != 0; }))
        roundDrained = true;
    ready[static_cast<std::size_t>(found - waited.begin())] = 1;
}

bool SocketTable::anyReady()
{
    std::fill(ready.begin(), ready.end(), 0);
    roundDrained = false;
    return !waited.empty() && platform.wait(waited, 0, &ready)
           && std::any_of(ready.begin(), ready.end(), [](char r) { return r != 0; });
}

bool SocketTable::moreWaiting() const
{
    return stoppedWithMoreWaiting;
}

const std::map<uint32_t, uint64_t>& SocketTable::lostDatagrams()
{
    auto count = [&](SocketHandle handle, uint32_t address) {
        uint32_t drops = 0;
        if (!platform.dropCount(handle, &drops))
            return;
        auto& seen = dropsSeen[handle];
        lost[address] += static_cast<uint32_t>(drops - seen);
        seen = drops;
    };
    for (const auto& entry : entries)
        count(entry.handle, entry.address);
    if (hasReceiver)
        count(receiver, 0);
    return lost;
}

std::size_t SocketTable::nextInTurn(const std::vector<char>& ready)
{
    const auto count = ready.size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto i = (nextWaited + k) % count;
        if (ready[i]) {
            nextWaited = i + 1;
            return i;
        }
    }
    return count;
}

bool SocketTable::mayLogArrival()
{
    unsigned long heldBack = 0;
    if (!arrivalLines.allow(LineRateLimit::Clock::now(), &heldBack))
        return false;
    if (heldBack > 0)
        debugLine("%lu lines about received datagrams not shown\r\n", heldBack);
    return true;
}

bool SocketTable::mayLogJunk()
{
    unsigned long heldBack = 0;
    if (!junkLines.allow(LineRateLimit::Clock::now(), &heldBack))
        return false;
    if (heldBack > 0)
        debugLine("%lu lines about empty or unreadable datagrams not shown\r\n", heldBack);
    return true;
}
