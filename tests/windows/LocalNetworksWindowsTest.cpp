#include "LocalAddressTable.h"
#include "LocalNetworks.h"
#include "TransportStatus.h"

#include "WinsockTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

bool hasNetwork(const std::vector<LocalNetwork>& networks, const char* address, const char* netmask)
{
    return std::any_of(networks.begin(), networks.end(), [&](const LocalNetwork& network) {
        return network.address == ipv4(address) && network.netmask == ipv4(netmask);
    });
}

} // namespace

// The platform's table with an address whose netmask is zero, made for real
// in the namespace, and the row Windows lists for an adapter without an
// address (0.0.0.0, netmask 0.0.0.0), which Linux cannot carry and is added
// here as GetIpAddrTable would give it. Neither may hide a device address
// outside the computer's networks.
TEST(LocalNetworksWindowsTest, AdapterWithoutAddressOrNetmaskIsNoNetwork)
{
    REQUIRE_TEST_NETWORKS();
    runIp("addr add 10.77.9.1/0 dev bwb0");
    ASSERT_TRUE(waitFor([] { return isLocalAddress("10.77.9.1"); }));

    auto networks = listLocalNetworks();
    EXPECT_TRUE(hasNetwork(networks, "10.77.1.1", "255.255.255.0"));
    EXPECT_TRUE(hasNetwork(networks, "10.77.9.1", "0.0.0.0"));
    networks.push_back({ipv4("0.0.0.0"), ipv4("0.0.0.0")});

    const struct
    {
        const char* ip;
        bool outside;
    } cases[] = {{"10.77.1.7", false}, {"10.77.2.7", false}, {"192.168.50.5", true}, {"10.77.9.2", true}};
    TransportStatus status;
    for (const auto& network : networks) {
        AddressStatus entry;
        entry.network = network;
        status.addresses.push_back(entry);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(outsideEveryNetwork(c.ip, networks), c.outside) << c.ip;
        EXPECT_EQ(status.outsideEveryNetwork(c.ip), c.outside) << c.ip;
    }
    for (const auto& named : status.networks())
        EXPECT_NE(named.netmask, 0u) << dottedText(named.address);

    runIp("addr del 10.77.9.1/0 dev bwb0");
    ASSERT_TRUE(waitFor([] { return !isLocalAddress("10.77.9.1"); }));
}

// Each network carries its adapter's friendly name, as GetAdaptersAddresses
// gives it, both in the fresh list and in the address table that the
// transport follows. Wine names an adapter after its Linux interface.
TEST(LocalNetworksWindowsTest, EachNetworkCarriesItsAdaptersFriendlyName)
{
    REQUIRE_TEST_NETWORKS();
    startInterfaceWatch();
    onIpInterfaceChange();
    for (const auto& networks : {listLocalNetworks(), listLocalAddressTable()}) {
        std::map<std::string, std::string> adapters;
        for (const auto& network : networks)
            adapters[dottedText(network.address)] = network.adapter;
        EXPECT_EQ(adapters["10.77.1.1"], "bwa0");
        EXPECT_EQ(adapters["10.77.2.1"], "bwb0");
        EXPECT_FALSE(adapters["127.0.0.1"].empty());
    }
}
