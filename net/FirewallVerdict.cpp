/*
 * Works out from a FirewallState whether replies on UDP port 50502 get through to this program.
 * FirewallVerdict::of picks the rules that are enabled and match in protocol, port and program,
 * gathers their profiles into an allowed and a blocked mask, and decides from these, block before
 * allow.
 */
#include "FirewallVerdict.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int udp = 17;
constexpr int anyProtocol = 256;
constexpr long replyPort = 50502;

// Windows compares paths without regard to case.
bool samePath(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A number or a range "low-high"; keywords such as "RPC" name other ports.
bool portEntryHolds(const std::string& entry, long port)
{
    if (entry == "*" || entry == "Any")
        return true;
    char* end = nullptr;
    const long low = std::strtol(entry.c_str(), &end, 10);
    if (end == entry.c_str())
        return false;
    if (*end == '\0')
        return low == port;
    if (*end != '-')
        return false;
    const char* rest = end + 1;
    const long high = std::strtol(rest, &end, 10);
    // "50000-51000" holds 50502; "50000-" does not, for want of digits after the dash.
    return end != rest && *end == '\0' && low <= port && port <= high;
}

bool portsHold(const std::string& ports, long port)
{
    if (ports.empty())
        return true;
    std::istringstream list(ports);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        if (portEntryHolds(entry, port))
            return true;
    }
    return false;
}

bool appliesToReplies(const FirewallRule& rule, const std::string& programPath)
{
    return rule.enabled && (rule.protocol == udp || rule.protocol == anyProtocol) &&
           portsHold(rule.localPorts, replyPort) &&
           (rule.application.empty() || samePath(rule.application, programPath));
}

} // namespace

FirewallVerdict FirewallVerdict::of(const FirewallState& state)
{
    if (!state.readable)
        return {};
    // Only profiles that are in use with the firewall on matter; if there are none, both masks
    // stay 0 and the verdict is open.
    const unsigned active = state.currentProfiles & state.enabledProfiles;
    unsigned allowed = 0;
    unsigned blocked = 0;
    for (const auto& rule : state.inboundRules) {
        // The conditional picks which of the two masks is added to.
        if (appliesToReplies(rule, state.programPath))
            (rule.allow ? allowed : blocked) |= rule.profiles & active;
    }
    if (blocked)
        return {blockRule, (blocked & publicProfile) != 0};
    // With private and public active (6) and allow rules for private only (2), 4 remains: no allow
    // rule, on a public network.
    const unsigned uncovered = active & ~allowed;
    if (uncovered)
        return {noAllowRule, (uncovered & publicProfile) != 0};
    return {open, false};
}
