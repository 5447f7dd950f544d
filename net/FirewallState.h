#pragma once

#include <functional>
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

    // The conditions that limit it further, each empty (false) for none.
    // The packaged (Store) app it is for, as the package's SID.
    std::string appPackageId;
    // The service it is for; "*" for every service.
    std::string serviceName;
    // "*", or a list of addresses, ranges, subnets and keywords such as
    // "LocalSubnet".
    std::string remoteAddresses;
    std::string localAddresses;
    // "All", or a list of "Lan", "Wireless" and "RemoteAccess".
    std::string interfaceTypes;
    // Limited to network cards named one by one.
    bool namedInterfaces = false;
    // Limited to some users of this computer, or to users or computers that
    // IPsec vouches for.
    bool authorizedOnly = false;
};

// How the system names a file, for telling whether a rule's path names this
// program. By default a path is taken as it is written.
struct PathNaming
{
    // The path with its environment strings ("%ProgramFiles%") filled in.
    std::function<std::string(const std::string&)> expand = [](const std::string& path) { return path; };
    // The other names of an existing file: its long and short forms.
    std::function<std::vector<std::string>(const std::string&)> forms = [](const std::string&) {
        return std::vector<std::string>();
    };
    // Two paths are the same name, as the file system compares them.
    std::function<bool(const std::string&, const std::string&)> same = [](const std::string& a,
                                                                           const std::string& b) { return a == b; };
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
    // This program's path, as the rules name programs, and how the system
    // compares it with a rule's.
    std::string programPath;
    PathNaming naming;
    std::vector<FirewallRule> inboundRules;
};

// The system's firewall state for this program. It lists every inbound rule
// of the system, so it is read rarely. Unreadable where there is no such
// firewall.
FirewallState readFirewallState();
