/*
 * Builds throwaway networks for tests by running ip commands through the shell. The constructor
 * asks isolationProblem once and keeps the answer; run and openPeerSocket consult it through
 * allowed, so a refused object changes nothing. Whatever gets built is noted in two lists, peers
 * and links, which the destructor works off. A failed step undoes nothing by itself: the
 * half-built network stays until the object goes.
 */
#include "VirtualNetwork.h"

#include "NetnsIsolation.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

VirtualNetwork::VirtualNetwork()
    : refused(isolationProblem({}))
{
    if (!refused.empty())
        std::fprintf(stderr, "VirtualNetwork refuses to run: %s\n", refused.c_str());
}

VirtualNetwork::~VirtualNetwork()
{
    if (!refused.empty())
        return;
    // Links first: deleting one end of a veth pair takes the other at once,
    // while a deleted namespace is taken apart later by the kernel.
    for (const auto& link : links)
        run("ip link del " + link + " 2>/dev/null || true");
    for (const auto& name : peers)
        run("ip netns del " + namespaceName(name));
}

const std::string& VirtualNetwork::refusal() const
{
    return refused;
}

std::string VirtualNetwork::namespaceName(const std::string& name) const
{
    // The process id keeps test programs that run at the same time apart, because named namespaces
    // share one directory: in process 4242 the peer "a" is brenk-4242-a. Two objects in one
    // process must not use the same peer name.
    return "brenk-" + std::to_string(getpid()) + "-" + name;
}

bool VirtualNetwork::allowed(const std::string& command) const
{
    if (refused.empty())
        return true;
    std::fprintf(stderr, "VirtualNetwork refused: %s\n", command.c_str());
    return false;
}

bool VirtualNetwork::run(const std::string& command)
{
    if (!allowed(command))
        return false;
    auto status = std::system(command.c_str());
    // This is a wait status and not the bare exit code: a command that exits with 1 is reported as
    // 256.
    if (status != 0)
        std::fprintf(stderr, "VirtualNetwork: '%s' failed (%d)\n", command.c_str(), status);
    return status == 0;
}

bool VirtualNetwork::runInPeer(const std::string& name, const std::string& command)
{
    // The shell splits the line before ip sees it, so in "x && y" only x runs in the peer and y
    // runs here.
    return run("ip netns exec " + namespaceName(name) + " " + command);
}

bool VirtualNetwork::addPeer(const std::string& name, const std::string& localCidr, const std::string& peerCidr)
{
    auto ns = namespaceName(name);
    auto local = localLink(name);
    auto peer = peerLink(name);
    if (!run("ip netns add " + ns))
        return false;
    // Noted as soon as it exists, so that the destructor deletes it even when a later step fails.
    peers.push_back(name);
    if (!run("ip link add " + local + " type veth peer name " + peer + " netns " + ns))
        return false;
    links.push_back(local);
    return run("ip -n " + ns + " link set lo up")
        && run("ip -n " + ns + " addr add " + peerCidr + " dev " + peer)
        && run("ip -n " + ns + " link set " + peer + " up")
        && run("ip addr add " + localCidr + " dev " + local)
        && run("ip link set " + local + " up");
}

bool VirtualNetwork::addTwoNetworks()
{
    for (const auto* name : {"a", "b"}) {
        if (!run("ip netns add " + namespaceName(name)))
            return false;
        peers.push_back(name);
        // Noted before the script makes the link; should the script fail early, the destructor's
        // "|| true" passes over a link that is not there.
        links.push_back(localLink(name));
    }
    return run(std::string(BRENK_SUPPORT_DIR "/two-networks ") + localLink("a") + " " + namespaceName("a") + " "
               + peerLink("a") + " " + localLink("b") + " " + namespaceName("b") + " " + peerLink("b"));
}

bool VirtualNetwork::addLink(const std::string& link)
{
    if (!run("ip link add " + link + " type bridge"))
        return false;
    links.push_back(link);
    return run("ip link set " + link + " up");
}

int VirtualNetwork::openPeerSocket(const std::string& name, const std::string& address, uint16_t port)
{
    if (!allowed("open a socket in " + name))
        return -1;
    auto path = "/run/netns/" + namespaceName(name);
    int handle = -1;
    // Namespaces are per thread: a short-lived thread enters the peer's, and
    // the socket it makes stays there for its whole life.
    std::thread([&] {
        auto ns = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (ns < 0)
            return;
        // Only this thread changes its namespace; the caller's thread stays where it was.
        auto entered = setns(ns, CLONE_NEWNET) == 0;
        close(ns);
        if (!entered)
            return;
        auto fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
        int one = 1;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        if (fd < 0 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
            || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0
            || setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0
            || bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            if (fd >= 0)
                close(fd);
            return;
        }
        // Set only after every step worked, so a failure leaves -1. The caller owns the descriptor
        // and has to close it, as the destructor does not.
        handle = fd;
    }).join();
    return handle;
}
