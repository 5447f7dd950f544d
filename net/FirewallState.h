#pragma once

#include <string>
#include <vector>

// Windows Firewall's profiles, as the bits the system gives them.
enum FirewallProfile : unsigned {
    domainProfile = 1,
    privateProfile = 2,
    publicProfile = 4,
};

// One inbound rule of Windows Firewall, as the system lists it.
struct FirewallRule
{
    // The program it is for, a full path; empty for every program.
    std::string application;
    // The IANA protocol number; 256 for any protocol.
    int protocol = 256;
    // "*", or a list such as "50502,6000-6100"; empty for any port.
    std::string localPorts;
    bool allow = false;
    bool enabled = false;
    // The profiles in which it applies (FirewallProfile bits).
    unsigned profiles = 0;
};

// What Windows Firewall would do with replies to this program, as far as a
// user without admin rights can read it.
struct FirewallState
{
    // False where nothing could be read: not Windows, a system that does not
    // give it (Wine), a policy that forbids it.
    bool readable = false;
    // The profiles of the networks the computer is on now, and those in
    // which the firewall is on.
    unsigned currentProfiles = 0;
    unsigned enabledProfiles = 0;
    // This program's path, as the rules name programs.
    std::string programPath;
    std::vector<FirewallRule> inboundRules;
};

// The system's firewall state for this program. It lists every inbound rule
// of the system, so it is read rarely. Unreadable where there is no such
// firewall.
FirewallState readFirewallState();
