#include "Liveness.h"

#include <algorithm>

void Liveness::answered(Clock::time_point at, std::optional<uint32_t> socket)
{
    answering_ = true;
    lossSinceAnswer = false;
    lastAnswer = at;
    until = at + period;
    socket_ = socket;
}

bool Liveness::check(Clock::time_point now, const Losses& losses)
{
    if (!answering_)
        return false;
    for (const auto& [socket, lastLoss] : losses) {
        if ((socket_ && socket != *socket_) || lastLoss < lastAnswer)
            continue;
        lossSinceAnswer = true;
        // Never less than granted already, nor beyond one more period, however
        // late the drop: drops that go on, or one stamped after `now`.
        until = std::clamp(lastLoss + period, until, lastAnswer + 2 * period);
    }
    answering_ = now < until;
    return answering_;
}
