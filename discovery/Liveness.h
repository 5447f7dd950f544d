#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

// Whether a device still counts as answering. It answers every scan, so a
// device without a report for one period has fallen silent. The system may
// drop datagrams for a full receive buffer, though, and the device's next
// report may have been among them: a drop after its latest report, on the
// socket that its reports come in on, keeps it answering until one period
// after that drop, yet never beyond one more period after the first silence,
// so that drops that go on cannot keep a device that is gone green. It is
// then silent, with the note that reports may have been lost. All times are
// a steady clock's, so that a system clock set back or forward changes
// nothing.
class Liveness
{
public:
    using Clock = std::chrono::steady_clock;
    // The latest drop on each socket, by the local address the socket is
    // bound to (0 for the one bound to the wildcard address).
    using Losses = std::map<uint32_t, Clock::time_point>;
    static constexpr std::chrono::milliseconds period{2500};

    // A report came in at `at`, on the socket bound to `socket`; unknown
    // (std::nullopt), a drop on any socket may have taken its next one.
    void answered(Clock::time_point at, std::optional<uint32_t> socket);
    // Looks at the drops as the transport last told them: whether the device
    // counts as answering at `now`. Once silent it stays so until it answers.
    bool check(Clock::time_point now, const Losses& losses);

    bool answering() const { return answering_; }
    // Until when the device counts as answering, as the latest check found:
    // when to check again.
    Clock::time_point answeringUntil() const { return until; }
    // Silent, and datagrams were dropped on its socket since its latest
    // report.
    bool reportsMayHaveBeenLost() const { return !answering_ && lossSinceAnswer; }

private:
    bool answering_ = false;
    bool lossSinceAnswer = false;
    Clock::time_point lastAnswer;
    Clock::time_point until;
    std::optional<uint32_t> socket_;
};
