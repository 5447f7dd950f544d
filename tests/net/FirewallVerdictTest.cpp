#include "FirewallVerdict.h"
#include "FirewallWatch.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

const char* const program = "C:\\Program Files\\Brenk Discover\\brenk_discover.exe";
const char* const shortProgram = "C:\\PROGRA~1\\BRENKD~1\\BRENK_~1.EXE";
constexpr unsigned allProfiles = domainProfile | privateProfile | publicProfile;

// Protocol 17 is UDP, so with its defaults a rule covers the program's UDP traffic on every port
// and in all three profiles. A row narrows one of these to show that it counts.
FirewallRule rule(bool allow, const std::string& application, int protocol = 17, const std::string& ports = "*",
                  unsigned profiles = allProfiles)
{
    FirewallRule r;
    r.application = application;
    r.protocol = protocol;
    r.localPorts = ports;
    r.allow = allow;
    r.enabled = true;
    r.profiles = profiles;
    return r;
}

// Names as Windows gives them: environment strings, a short form for the
// program, and case ignored also beyond ASCII (here for the umlaut that the
// cases use).
PathNaming windowsLikeNaming()
{
    PathNaming naming;
    naming.expand = [](const std::string& path) {
        const std::string variable = "%ProgramFiles%";
        return path.rfind(variable, 0) == 0 ? "C:\\Program Files" + path.substr(variable.size()) : path;
    };
    const auto folded = [](std::string text) {
        for (auto at = text.find("\xC3\xBC"); at != std::string::npos; at = text.find("\xC3\xBC", at))
            text.replace(at, 2, "\xC3\x9C");
        for (auto& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    naming.same = [folded](const std::string& a, const std::string& b) { return folded(a) == folded(b); };
    naming.forms = [folded](const std::string& path) {
        if (folded(path) == folded(program))
            return std::vector<std::string>{shortProgram};
        if (folded(path) == folded(shortProgram))
            return std::vector<std::string>{program};
        return std::vector<std::string>();
    };
    return naming;
}

FirewallState onIn(unsigned current, std::vector<FirewallRule> rules, unsigned enabled = allProfiles)
{
    FirewallState state;
    state.readable = true;
    state.currentProfiles = current;
    state.enabledProfiles = enabled;
    state.programPath = program;
    state.naming = windowsLikeNaming();
    state.inboundRules = std::move(rules);
    return state;
}

FirewallState startedAs(const std::string& path, FirewallState state)
{
    state.programPath = path;
    return state;
}

template <typename Change>
FirewallRule with(FirewallRule r, Change change)
{
    change(r);
    return r;
}

FirewallRule disabled(FirewallRule r)
{
    r.enabled = false;
    return r;
}

struct Case
{
    const char* name;
    FirewallState state;
    FirewallVerdict expected;
};

template <std::size_t N>
void expectVerdicts(const Case (&cases)[N])
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = FirewallVerdict::of(c.state);
        EXPECT_EQ(verdict.kind, c.expected.kind);
        EXPECT_EQ(verdict.publicNetwork, c.expected.publicNetwork);
    }
}

const FirewallVerdict unknown{FirewallVerdict::unknown, false};
const FirewallVerdict opened{FirewallVerdict::open, false};
const FirewallVerdict noAllow{FirewallVerdict::noAllowRule, false};
const FirewallVerdict noAllowPublic{FirewallVerdict::noAllowRule, true};
const FirewallVerdict blocked{FirewallVerdict::blockRule, false};
const FirewallVerdict blockedPublic{FirewallVerdict::blockRule, true};

} // namespace

TEST(FirewallVerdictTest, TellsWhetherRepliesReachTheProgram)
{
    const std::string otherProgram = "C:\\Tools\\other.exe";
    const Case cases[] = {
        {"unreadable", FirewallState{}, unknown},
        {"unreadable, whatever else it holds",
         [] {
             auto s = onIn(publicProfile, {});
             s.readable = false;
             return s;
         }(),
         unknown},
        {"off in the current profile", onIn(privateProfile, {}, domainProfile | publicProfile), opened},
        {"on with an allow rule for the program", onIn(privateProfile, {rule(true, program)}), opened},
        {"path compared without case", onIn(privateProfile, {rule(true, "c:\\PROGRAM FILES\\brenk discover\\BRENK_DISCOVER.EXE")}), opened},
        {"on with an allow rule for UDP 50502, any program",
         onIn(domainProfile, {rule(true, "", 17, "50000-50600")}), opened},
        {"an allow rule for any protocol", onIn(privateProfile, {rule(true, program, 256, "")}), opened},
        {"on with no rule at all", onIn(privateProfile, {}), noAllow},
        {"on with rules for others only",
         onIn(privateProfile, {rule(true, otherProgram), rule(true, program, 6), rule(true, "", 17, "53,67-68"),
                               rule(true, program, 17, "RPC"), disabled(rule(true, program))}),
         noAllow},
        {"on with a block rule for the program", onIn(privateProfile, {rule(true, program), rule(false, program)}),
         blocked},
        {"a block rule on UDP 50502 for any program",
         onIn(privateProfile, {rule(true, program), rule(false, "", 17, "50502")}), blocked},
        {"a block rule for another profile only",
         onIn(privateProfile, {rule(true, program), rule(false, program, 17, "*", publicProfile)}), opened},
        {"a disabled block rule", onIn(privateProfile, {rule(true, program), disabled(rule(false, program))}), opened},
        {"on and Public, allowed for Private only",
         onIn(publicProfile, {rule(true, program, 17, "*", privateProfile)}), noAllowPublic},
        {"on and Public, blocked there as a cancelled prompt leaves it",
         onIn(publicProfile, {rule(false, program, 17, "*", publicProfile)}), blockedPublic},
        {"Public and Private at once, allowed in Private only",
         onIn(publicProfile | privateProfile, {rule(true, program, 17, "*", privateProfile)}), noAllowPublic},
        {"Public and Private at once, allowed in Public only",
         onIn(publicProfile | privateProfile, {rule(true, program, 17, "*", publicProfile)}), noAllow},
        {"Domain and Private at once, allowed in Domain only",
         onIn(domainProfile | privateProfile, {rule(true, program, 17, "*", domainProfile)}), noAllow},
        {"Public with the firewall off there", onIn(publicProfile, {}, domainProfile | privateProfile), opened},
    };
    expectVerdicts(cases);
}

// A rule counts only where its conditions can hold for this program's
// replies; where one that holds for some of them decides, the verdict says
// nothing. The program's path is compared as the system names files.
TEST(FirewallVerdictTest, ReadsEveryConditionOfARule)
{
    const auto allow = rule(true, program);
    const auto anyProgram = rule(true, "");
    const auto block = rule(false, "");
    const auto package = [](FirewallRule& r) { r.appPackageId = "S-1-15-2-1239072475-3687740317-1842961305"; };
    const auto service = [](FirewallRule& r) { r.serviceName = "SSDPSRV"; };
    const auto everyService = [](FirewallRule& r) { r.serviceName = "*"; };
    const auto someRemotes = [](FirewallRule& r) { r.remoteAddresses = "LocalSubnet,10.0.0.0/255.0.0.0"; };
    const auto ipv6Remotes = [](FirewallRule& r) { r.remoteAddresses = "fe80::/64,2001:db8::1"; };
    const auto someLocals = [](FirewallRule& r) { r.localAddresses = "192.168.1.10"; };
    const auto wireless = [](FirewallRule& r) { r.interfaceTypes = "Wireless"; };
    const auto everyCardType = [](FirewallRule& r) { r.interfaceTypes = "All"; };
    const auto namedCards = [](FirewallRule& r) { r.namedInterfaces = true; };
    const auto vouched = [](FirewallRule& r) { r.authorizedOnly = true; };
    const std::string umlautProgram = "C:\\Users\\J\xC3\xBCrgen\\brenk_discover.exe";
    const Case cases[] = {
        {"a path with an environment string",
         onIn(privateProfile, {rule(true, "%ProgramFiles%\\Brenk Discover\\brenk_discover.exe")}), opened},
        {"a path in its short form", onIn(privateProfile, {rule(true, shortProgram)}), opened},
        {"the program started by its short form", startedAs(shortProgram, onIn(privateProfile, {allow})), opened},
        {"a path whose case differs beyond ASCII",
         startedAs(umlautProgram, onIn(privateProfile, {rule(true, "C:\\USERS\\J\xC3\x9CRGEN\\BRENK_DISCOVER.EXE")})),
         opened},
        {"another program under an environment string",
         onIn(privateProfile, {rule(true, "%ProgramFiles%\\Brenk Discover\\other.exe")}), noAllow},
        {"an allow rule for a Store app", onIn(privateProfile, {with(anyProgram, package)}), noAllow},
        {"an allow rule for one service", onIn(privateProfile, {with(anyProgram, service)}), noAllow},
        {"a block rule for one service", onIn(privateProfile, {allow, with(block, service)}), opened},
        {"a block rule for every service", onIn(privateProfile, {allow, with(block, everyService)}), opened},
        {"a block rule for a Store app", onIn(privateProfile, {allow, with(block, package)}), opened},
        {"allowed from some remote addresses only", onIn(privateProfile, {with(allow, someRemotes)}), unknown},
        {"allowed from IPv6 addresses only", onIn(privateProfile, {with(allow, ipv6Remotes)}), noAllow},
        {"blocked from some remote addresses", onIn(privateProfile, {allow, with(block, someRemotes)}), unknown},
        {"blocked from IPv6 addresses only", onIn(privateProfile, {allow, with(block, ipv6Remotes)}), opened},
        {"allowed on some local addresses only", onIn(privateProfile, {with(allow, someLocals)}), unknown},
        {"allowed on wireless cards only", onIn(privateProfile, {with(allow, wireless)}), unknown},
        {"allowed on every type of card", onIn(privateProfile, {with(allow, everyCardType)}), opened},
        {"allowed on named cards only", onIn(privateProfile, {with(allow, namedCards)}), unknown},
        {"allowed for computers that IPsec vouches for", onIn(privateProfile, {with(allow, vouched)}), unknown},
        {"a partial allow rule beside a full one", onIn(privateProfile, {with(allow, wireless), allow}), opened},
        {"a partial allow rule for another profile",
         onIn(publicProfile, {with(rule(true, program, 17, "*", privateProfile), someRemotes)}), noAllowPublic},
        {"a full block rule beside a partial allow rule",
         onIn(privateProfile, {with(allow, someRemotes), rule(false, program)}), blocked},
        {"a partial rule for another program", onIn(privateProfile, {with(rule(true, "C:\\x.exe"), wireless)}),
         noAllow},
    };
    expectVerdicts(cases);
}

// Reading lists every rule: once, then again only when 30 s have passed.
TEST(FirewallVerdictTest, WatchReadsAgainOnlyEvery30Seconds)
{
    int reads = 0;
    FirewallState state = onIn(privateProfile, {});
    // The reader captures by reference, so a rule added to state later shows up only once the
    // watch reads again.
    FirewallWatch watch([&] {
        ++reads;
        return state;
    });
    EXPECT_EQ(watch.verdict(10000).kind, FirewallVerdict::noAllowRule);
    EXPECT_EQ(reads, 1);
    state.inboundRules.push_back(rule(true, program));
    // This is 29999 ms after the read at 10000, so the old verdict stands although state already
    // holds the allow rule. At 40000 exactly 30000 ms have passed, and the second read finds it.
    EXPECT_EQ(watch.verdict(39999).kind, FirewallVerdict::noAllowRule);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(watch.verdict(40000).kind, FirewallVerdict::open);
    EXPECT_EQ(reads, 2);
}
