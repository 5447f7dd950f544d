#pragma once

#include "UdpBroadcast.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A transport for tests: records every datagram sent and plays back queued
// datagrams, one per receive call, then length 0. A queued std::nullopt
// stands for junk that used up one receive's time: that call returns length
// 0 and says that more is waiting. The queue and the log are shared, so a
// test keeps access after handing the transport to a task. Its status is
// scripted too: by default one network, 10.77.0.1/16, that sends.
class ScriptedTransport : public UdpBroadcast
{
public:
    using Datagram = std::vector<unsigned char>;

    struct Script
    {
        std::deque<std::optional<Datagram>> incoming;
        std::vector<Datagram> sent;
        int receiveCalls = 0;
        // Unicast sends: to where, what.
        std::vector<std::pair<uint32_t, Datagram>> sentTo;
        // Where every datagram played back comes from and in on.
        DatagramArrival arrival;
        bool destroyed = false;
        // What the system would have dropped for a full receive buffer so far,
        // by the local address of the socket.
        std::map<uint32_t, uint64_t> lost;
        TransportStatus status = workingNetwork();
        // Replies that come only after a request: queued behind `incoming`
        // once a datagram that `releasedBy` accepts has been sent.
        std::function<bool(const Datagram&)> releasedBy;
        std::deque<std::optional<Datagram>> released;
        // The latest selection handed in; status() leaves out the networks
        // it refuses, as the real transport does.
        NetworkSelection selection;
    };

    static TransportStatus workingNetwork()
    {
        AddressStatus entry;
        parseDottedQuad("10.77.0.1", &entry.network.address);
        parseDottedQuad("255.255.0.0", &entry.network.netmask);
        entry.sent = true;
        return TransportStatus{{entry}};
    }

    explicit ScriptedTransport(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    ~ScriptedTransport() override { script_->destroyed = true; }

    bool isOk() override { return true; }
    const char* errorText() override { return ""; }

    void send(const unsigned char* data, int len) override
    {
        script_->sent.emplace_back(data, data + len);
        if (script_->releasedBy && script_->releasedBy(script_->sent.back())) {
            script_->releasedBy = nullptr;
            for (auto& datagram : script_->released)
                script_->incoming.push_back(std::move(datagram));
            script_->released.clear();
        }
    }

    void receive(unsigned char* buf, int* len, unsigned int) override
    {
        ++script_->receiveCalls;
        std::memset(buf, 0, static_cast<size_t>(*len));
        stoppedInJunk = !script_->incoming.empty() && !script_->incoming.front();
        if (script_->incoming.empty() || stoppedInJunk) {
            if (stoppedInJunk)
                script_->incoming.pop_front();
            *len = 0;
            return;
        }
        Datagram next = std::move(*script_->incoming.front());
        script_->incoming.pop_front();
        const size_t n = next.size() < static_cast<size_t>(*len) ? next.size() : static_cast<size_t>(*len);
        if (n > 0)
            std::memcpy(buf, next.data(), n);
        *len = static_cast<int>(n);
    }

    bool moreWaiting() override { return stoppedInJunk; }
    std::map<uint32_t, uint64_t> lostDatagrams() override { return script_->lost; }

    bool sendTo(const unsigned char* data, int len, uint32_t address) override
    {
        script_->sentTo.emplace_back(address, Datagram(data, data + len));
        return true;
    }
    DatagramArrival lastArrival() override { return script_->arrival; }

    void setNetworkSelection(const NetworkSelection& selection) override { script_->selection = selection; }
    TransportStatus status() override
    {
        auto status = script_->status;
        std::vector<LocalNetwork> networks;
        for (const auto& entry : status.addresses)
            networks.push_back(entry.network);
        status.unchecked = script_->selection.refused(networks);
        const auto& selection = script_->selection;
        status.addresses.erase(std::remove_if(status.addresses.begin(), status.addresses.end(),
                                              [&](const AddressStatus& e) { return !selection.allows(e.network); }),
                               status.addresses.end());
        return status;
    }

private:
    std::shared_ptr<Script> script_;
    bool stoppedInJunk = false;
};
