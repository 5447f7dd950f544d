#include "FirewallVerdict.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr int udp = 17;
constexpr int anyProtocol = 256;
constexpr long replyPort = 50502;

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

// Which of the replies a rule reaches.
enum class Reach { none, some, all };

// The devices reply over IPv4: a list of IPv6 addresses only reaches none of
// them, any other list some.
Reach addressesReach(const std::string& addresses)
{
    if (addresses.empty() || addresses == "*")
        return Reach::all;
    std::istringstream list(addresses);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        if (entry.find(':') == std::string::npos)
            return Reach::some;
    }
    return Reach::none;
}

// A rule's path may be written with environment strings or in its short
// form, and the program may have been started by either form.
bool namesProgram(const std::string& application, const FirewallState& state)
{
    const auto& naming = state.naming;
    auto names = naming.forms(state.programPath);
    names.push_back(state.programPath);
    const auto expanded = naming.expand(application);
    auto ruleNames = naming.forms(expanded);
    ruleNames.push_back(expanded);
    for (const auto& ruleName : ruleNames) {
        for (const auto& name : names) {
            if (naming.same(ruleName, name))
                return true;
        }
    }
    return false;
}

// This program is neither a packaged app nor a service, so rules for those
// never reach it. A rule limited to some addresses, cards or peers reaches
// some replies, and which ones cannot be told from here.
Reach reachOf(const FirewallRule& rule, const FirewallState& state)
{
    if (!rule.enabled || (rule.protocol != udp && rule.protocol != anyProtocol) ||
        !portsHold(rule.localPorts, replyPort) || !rule.appPackageId.empty() || !rule.serviceName.empty())
        return Reach::none;
    const auto remote = addressesReach(rule.remoteAddresses);
    const auto local = addressesReach(rule.localAddresses);
    if (remote == Reach::none || local == Reach::none)
        return Reach::none;
    if (!rule.application.empty() && !namesProgram(rule.application, state))
        return Reach::none;
    const bool everyCard = rule.interfaceTypes.empty() || rule.interfaceTypes == "All";
    if (remote == Reach::some || local == Reach::some || !everyCard || rule.namedInterfaces || rule.authorizedOnly)
        return Reach::some;
    return Reach::all;
}

} // namespace

// A block rule beats every allow rule. Where a rule that reaches only some
// replies could decide the verdict, nothing is said rather than a guess.
FirewallVerdict FirewallVerdict::of(const FirewallState& state)
{
    if (!state.readable)
        return {};
    const unsigned active = state.currentProfiles & state.enabledProfiles;
    unsigned allowed = 0;
    unsigned blocked = 0;
    unsigned maybeAllowed = 0;
    unsigned maybeBlocked = 0;
    for (const auto& rule : state.inboundRules) {
        const auto reach = reachOf(rule, state);
        if (reach == Reach::all)
            (rule.allow ? allowed : blocked) |= rule.profiles & active;
        else if (reach == Reach::some)
            (rule.allow ? maybeAllowed : maybeBlocked) |= rule.profiles & active;
    }
    if (blocked)
        return {blockRule, (blocked & publicProfile) != 0};
    const unsigned uncovered = active & ~allowed;
    if (maybeBlocked || (uncovered & maybeAllowed))
        return {};
    if (uncovered)
        return {noAllowRule, (uncovered & publicProfile) != 0};
    return {open, false};
}
