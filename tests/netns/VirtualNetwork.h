#pragma once

// Virtual networks for tests that open real sockets. Run the test executable
// through run-in-netns (add it with brenk_netns_test in CMake), then:
//
//   VirtualNetwork net;                 // check net.refusal() is empty first
//   net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24");
//       // a veth pair: "va" here with 10.77.1.1/24, "pa" in the peer
//       // namespace "a" with 10.77.1.2/24, both up
//   net.run("ip route add default via 10.77.1.2");
//   net.runInPeer("a", "ip addr add 10.77.1.3/24 dev pa");
//   int device = net.openPeerSocket("a", "0.0.0.0", 50502);
//
// The object refuses (refusal() names why, and every other call fails) when
// the process is in the host's network namespace or sees an interface other
// than lo that no VirtualNetwork made. The destructor removes the peer
// namespaces with their links and the links made here.

#include <cstdint>
#include <string>
#include <vector>

class VirtualNetwork
{
public:
    VirtualNetwork();
    ~VirtualNetwork();
    VirtualNetwork(const VirtualNetwork&) = delete;
    VirtualNetwork& operator=(const VirtualNetwork&) = delete;

    // Empty when this is a private namespace holding only what it made.
    const std::string& refusal() const;

    bool addPeer(const std::string& name, const std::string& localCidr, const std::string& peerCidr);
    // The two networks of tests/support/two-networks: "va" 10.77.1.1/24 here
    // with peer "a" at 10.77.1.2 on "pa", "vb" 10.77.2.1/24 with peer "b" at
    // 10.77.2.2 on "pb", and the default route via 10.77.1.2.
    bool addTwoNetworks();
    // A link of this namespace with no peer behind it (a bridge), up, so that
    // it can carry extra addresses.
    bool addLink(const std::string& link);
    // A shell command (ip, nft, ...) in this namespace or in a peer's.
    bool run(const std::string& command);
    bool runInPeer(const std::string& name, const std::string& command);
    // A UDP socket made in the peer's namespace, with address reuse and
    // broadcast on, bound to address:port. -1 on failure.
    int openPeerSocket(const std::string& name, const std::string& address, uint16_t port);

    static std::string localLink(const std::string& name) { return "v" + name; }
    static std::string peerLink(const std::string& name) { return "p" + name; }

private:
    std::string namespaceName(const std::string& name) const;
    bool allowed(const std::string& command) const;

    std::string refused;
    std::vector<std::string> peers;
    std::vector<std::string> links;
};
