#include "LocalNetworks.h"
#include "TransportStatus.h"

#include "NetTestSupport.h"
#include "VirtualNetwork.h"

#include <gtest/gtest.h>

#include <map>

namespace {

uint32_t netmaskOf(const std::vector<LocalNetwork>& networks, const char* address)
{
    for (const auto& network : networks) {
        if (network.address == ipv4(address))
            return network.netmask;
    }
    return 1;  // no netmask can be 0.0.0.1
}

AddressStatus statusOf(const char* address, const char* netmask)
{
    AddressStatus entry;
    entry.network = {ipv4(address), ipv4(netmask)};
    return entry;
}

} // namespace

// The netmask of every address as the interfaces carry it, also of a second
// address on one link and of loopback.
TEST(LocalNetworks, EachAddressWithTheNetmaskOfItsInterface)
{
    VirtualNetwork net;
    ASSERT_EQ(net.refusal(), "");
    ASSERT_TRUE(net.addPeer("a", "10.77.1.1/24", "10.77.1.2/24"));
    ASSERT_TRUE(net.run("ip addr add 172.20.9.1/16 dev va"));
    ASSERT_TRUE(net.addLink("bx"));
    ASSERT_TRUE(net.run("ip addr add 192.168.50.1/30 dev bx"));

    const auto networks = listLocalNetworks();
    EXPECT_EQ(networks.size(), 4u);
    EXPECT_EQ(netmaskOf(networks, "10.77.1.1"), ipv4("255.255.255.0"));
    EXPECT_EQ(netmaskOf(networks, "172.20.9.1"), ipv4("255.255.0.0"));
    EXPECT_EQ(netmaskOf(networks, "192.168.50.1"), ipv4("255.255.255.252"));
    EXPECT_EQ(netmaskOf(networks, "127.0.0.1"), ipv4("255.0.0.0"));
    // The adapter of each is its interface's name.
    std::map<std::string, std::string> adapters;
    for (const auto& network : networks)
        adapters[dotted(network.address)] = network.adapter;
    EXPECT_EQ(adapters, (std::map<std::string, std::string>{
                            {"10.77.1.1", "va"}, {"172.20.9.1", "va"}, {"192.168.50.1", "bx"}, {"127.0.0.1", "lo"}}));
}

TEST(LocalNetworks, DottedQuadsAndPrefixes)
{
    const struct
    {
        const char* text;
        bool valid;
    } texts[] = {
        {"0.0.0.0", true},         {"192.168.50.5", true},  {"255.255.255.255", true},
        {"256.1.1.1", false},      {"1.2.3", false},        {"1.2.3.4.5", false},
        {"01.2.3.4", false},       {" 1.2.3.4", false},     {"1.2.3.4 ", false},
        {"1..3.4", false},         {"1.2.3.1234", false},   {"", false},
        {"a.b.c.d", false},
    };
    for (const auto& t : texts) {
        uint32_t address = 7;
        EXPECT_EQ(parseDottedQuad(t.text, &address), t.valid) << t.text;
        if (t.valid) {
            EXPECT_EQ(address, ipv4(t.text)) << t.text;
            EXPECT_EQ(dottedQuad(address), t.text);
        }
    }

    const struct
    {
        const char* netmask;
        int prefix;
    } masks[] = {{"0.0.0.0", 0}, {"128.0.0.0", 1}, {"255.0.0.0", 8}, {"255.255.240.0", 20},
                 {"255.255.255.252", 30}, {"255.255.255.255", 32}};
    for (const auto& m : masks)
        EXPECT_EQ(prefixLength(ipv4(m.netmask)), m.prefix) << m.netmask;
}

// Which device addresses the computer cannot reach directly, judged by the
// computer's netmasks. Loopback is no network a device can be on, nor is an
// adapter without an address (0.0.0.0, as Windows lists it) or a zero
// netmask, each of which would contain every address. Without a network or
// an address nothing is claimed.
TEST(LocalNetworks, AddressOutsideEveryNetwork)
{
    const LocalNetwork unaddressed{ipv4("0.0.0.0"), ipv4("0.0.0.0")};
    const LocalNetwork zeroNetmask{ipv4("10.77.9.1"), ipv4("0.0.0.0")};
    const std::vector<LocalNetwork> networks{unaddressed,
                                             {ipv4("10.77.1.1"), ipv4("255.255.255.0")},
                                             {ipv4("127.0.0.1"), ipv4("255.0.0.0")},
                                             zeroNetmask,
                                             {ipv4("0.0.0.0"), ipv4("255.255.255.0")},
                                             {ipv4("172.20.9.1"), ipv4("255.255.0.0")}};
    const struct
    {
        const char* ip;
        bool outside;
    } cases[] = {
        {"10.77.1.200", false}, {"10.77.2.5", true},      {"172.20.200.7", false}, {"172.21.0.1", true},
        {"192.168.50.5", true}, {"127.0.0.5", true},      {"not an address", false}, {"", false},
        {"010.77.1.5", false},  {"10.77.1.5 ", false},    {"10.77.9.1", true},     {"0.0.0.7", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outsideEveryNetwork(c.ip, networks), c.outside) << c.ip;
    EXPECT_FALSE(outsideEveryNetwork("192.168.50.5", {networks[2]}));
    EXPECT_FALSE(outsideEveryNetwork("192.168.50.5", {unaddressed, zeroNetmask}));
    EXPECT_FALSE(outsideEveryNetwork("192.168.50.5", {}));

    // The transport's status asks the same of its table, and names only the
    // networks that count.
    TransportStatus status;
    status.addresses = {statusOf("0.0.0.0", "0.0.0.0"), statusOf("10.77.1.1", "255.255.255.0"),
                        statusOf("127.0.0.1", "255.0.0.0"), statusOf("10.77.9.1", "0.0.0.0")};
    EXPECT_FALSE(status.outsideEveryNetwork("10.77.1.200"));
    EXPECT_TRUE(status.outsideEveryNetwork("10.77.2.5"));
    const auto named = status.networks();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].address, ipv4("10.77.1.1"));
}
