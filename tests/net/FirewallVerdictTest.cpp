/*
 * Checks how a snapshot of firewall settings becomes a verdict, and how often such a snapshot is
 * taken. The first test hands made-up states straight to FirewallVerdict::of. The helpers build
 * those states from a rule that covers the program and a firewall that is on in every profile, so
 * a row spells out only what differs. The second test gives FirewallWatch a reader that counts its
 * calls and passes the time in as a number, so nothing has to wait.
 */
#include "FirewallVerdict.h"
#include "FirewallWatch.h"

#include <gtest/gtest.h>

namespace {

const char* const program = "C:\\Program Files\\Brenk Discover\\brenk_discover.exe";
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

// Profiles are bits, since a computer can be on networks of several kinds at once: current holds
// those in use, enabled those where the firewall is on. readable has to be set here, because a
// state left as constructed is expected to give unknown.
FirewallState onIn(unsigned current, std::vector<FirewallRule> rules, unsigned enabled = allProfiles)
{
    FirewallState state;
    state.readable = true;
    state.currentProfiles = current;
    state.enabledProfiles = enabled;
    state.programPath = program;
    state.inboundRules = std::move(rules);
    return state;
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

} // namespace

TEST(FirewallVerdictTest, TellsWhetherRepliesReachTheProgram)
{
    // The second value is publicNetwork, expected true only where a Public network is the one
    // lacking an allow rule or being blocked. With Public and Private both in use, a rule for
    // Private alone gives true and a rule for Public alone gives false.
    const FirewallVerdict unknown{FirewallVerdict::unknown, false};
    const FirewallVerdict open{FirewallVerdict::open, false};
    const FirewallVerdict noAllow{FirewallVerdict::noAllowRule, false};
    const FirewallVerdict noAllowPublic{FirewallVerdict::noAllowRule, true};
    const FirewallVerdict blocked{FirewallVerdict::blockRule, false};
    const FirewallVerdict blockedPublic{FirewallVerdict::blockRule, true};
    const std::string otherProgram = "C:\\Tools\\other.exe";
    // A matching block rule beats a matching allow rule, disabled rules and rules for profiles not
    // in use count for nothing, and every profile in use with the firewall on needs an allow rule.
    // The row with rules for others holds five near misses: another program, protocol 6 (TCP),
    // ports 53 and 67-68 without 50502, a port given as a word, and a disabled rule.
    const Case cases[] = {
        {"unreadable", FirewallState{}, unknown},
        {"unreadable, whatever else it holds",
         [] {
             // Apart from readable, this state would count as a missing allow rule, so the row
             // shows that readable outweighs the rest.
             auto s = onIn(publicProfile, {});
             s.readable = false;
             return s;
         }(),
         unknown},
        {"off in the current profile", onIn(privateProfile, {}, domainProfile | publicProfile), open},
        {"on with an allow rule for the program", onIn(privateProfile, {rule(true, program)}), open},
        {"path compared without case", onIn(privateProfile, {rule(true, "c:\\PROGRAM FILES\\brenk discover\\BRENK_DISCOVER.EXE")}), open},
        {"on with an allow rule for UDP 50502, any program",
         onIn(domainProfile, {rule(true, "", 17, "50000-50600")}), open},
        {"an allow rule for any protocol", onIn(privateProfile, {rule(true, program, 256, "")}), open},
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
         onIn(privateProfile, {rule(true, program), rule(false, program, 17, "*", publicProfile)}), open},
        {"a disabled block rule", onIn(privateProfile, {rule(true, program), disabled(rule(false, program))}), open},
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
        {"Public with the firewall off there", onIn(publicProfile, {}, domainProfile | privateProfile), open},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = FirewallVerdict::of(c.state);
        EXPECT_EQ(verdict.kind, c.expected.kind);
        EXPECT_EQ(verdict.publicNetwork, c.expected.publicNetwork);
    }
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
