#include "PlanMatch.h"

#include <algorithm>

namespace {

// 0815 as a spreadsheet writes it: 815. Empty when a spreadsheet leaves the
// serial number alone (not only digits, or no leading zero).
std::string withoutLeadingZeros(const std::string& serial)
{
    if (serial.size() < 2 || serial[0] != '0' || serial.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const auto first = serial.find_first_not_of('0');
    return first == std::string::npos ? "0" : serial.substr(first);
}

} // namespace

PlanMatch::PlanMatch(const std::vector<PlannedConfig>& rows, Clock::duration looseWait)
    : rows_(rows.size()), looseWait(looseWait)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        rowOfSerial.emplace(rows[i].serial, i);
        zerosMayBeLost.push_back(rows[i].zerosMayBeLost);
    }
}

std::optional<size_t> PlanMatch::rowNaming(const std::string& serial) const
{
    if (const auto exact = rowOfSerial.find(serial); exact != rowOfSerial.end())
        return exact->second;
    const auto loose = rowOfSerial.find(withoutLeadingZeros(serial));
    if (loose == rowOfSerial.end() || !zerosMayBeLost[loose->second])
        return std::nullopt;
    return loose->second;
}

std::optional<size_t> PlanMatch::rowOf(const std::string& serial) const
{
    const auto named = rowNaming(serial);
    if (named && rows_[*named].state == State::Taken && rows_[*named].device == serial)
        return named;
    return std::nullopt;
}

std::optional<size_t> PlanMatch::answered(const std::string& serial, Clock::time_point now)
{
    const auto named = rowNaming(serial);
    if (!named)
        return std::nullopt;
    auto& match = rows_[*named];
    if (match.state == State::Taken || match.state == State::Ambiguous)
        return rowOf(serial);
    if (rowOfSerial.count(serial)) {
        match.state = State::Taken;
        match.device = serial;
        return named;
    }
    if (std::find(match.candidates.begin(), match.candidates.end(), serial) == match.candidates.end())
        match.candidates.push_back(serial);
    if (match.state == State::Open) {
        match.state = State::Waiting;
        match.since = now;
    }
    return std::nullopt;
}

std::vector<size_t> PlanMatch::decide(Clock::time_point now, bool all)
{
    std::vector<size_t> decided;
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto& match = rows_[i];
        if (match.state != State::Waiting || (!all && now < match.since + looseWait))
            continue;
        if (match.candidates.size() == 1) {
            match.state = State::Taken;
            match.device = match.candidates.front();
        } else {
            match.state = State::Ambiguous;
        }
        decided.push_back(i);
    }
    return decided;
}

PlanMatch::Clock::time_point PlanMatch::nextDecision(Clock::time_point orElse) const
{
    auto next = orElse;
    for (const auto& match : rows_) {
        if (match.state == State::Waiting)
            next = std::min(next, std::chrono::time_point_cast<Clock::duration>(match.since + looseWait));
    }
    return next;
}
