#include "TargetScans.h"

TargetScans::TargetScans(UdpBroadcast& transport) : transport(transport) {}

void TargetScans::setTargets(const std::vector<ScanTarget>& targets, Clock::time_point now)
{
    pacer.setTargets(targets, now);
    targetsSince = now;
    // Old answers are dropped, so each new target gets the full silence limit.
    lastAnswers.clear();
}

void TargetScans::sendDue(const unsigned char* scan, int len, Clock::time_point now)
{
    for (auto address : pacer.due(now)) {
        // A failed send is not counted or retried at once: the pacer has already moved on, so the
        // address waits for its next round.
        if (transport.sendTo(scan, len, address))
            ++sent;
    }
}

ReportPath TargetScans::noteReport(const std::string& serialno, const std::vector<LocalNetwork>& networks,
                                   Clock::time_point now)
{
    const auto arrival = transport.lastArrival();
    auto path = reportPath(arrival, networks, targets());
    if (path.throughRouter())
        lastAnswers[path.target] = now;
    if (arrivals.size() < maxDevices || arrivals.count(serialno))
        arrivals[serialno] = {path, arrival.localAddress};
    return path;
}

ReportPath TargetScans::pathOf(const std::string& serialno) const
{
    const auto found = arrivals.find(serialno);
    return found == arrivals.end() ? ReportPath{} : found->second.path;
}

std::optional<uint32_t> TargetScans::socketOf(const std::string& serialno) const
{
    const auto found = arrivals.find(serialno);
    if (found == arrivals.end())
        return std::nullopt;
    return found->second.socket;
}

bool TargetScans::sendToRemoteDevice(const std::string& serialno, const unsigned char* data, int len)
{
    const auto path = pathOf(serialno);
    return path.throughRouter() && transport.sendTo(data, len, path.sender);
}

std::vector<std::string> TargetScans::silentTargets(Clock::time_point now) const
{
    std::vector<std::string> silent;
    if (now - targetsSince < silenceLimit)
        return silent;
    for (const auto& target : targets()) {
        const auto answer = lastAnswers.find(target.text);
        // An answer exactly 10 s old already counts as silence.
        if (answer == lastAnswers.end() || now - answer->second >= silenceLimit)
            silent.push_back(target.text);
    }
    return silent;
}
