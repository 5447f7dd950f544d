// Which new addresses other devices already have, and when a plan's own
// moves make room.
#include "AddressConflict.h"

#include <gtest/gtest.h>

namespace {

BrenkDiscoverReportV0 device(const std::string& serial, uint8_t dhcp, const std::string& stored,
                             const std::string& answersAt)
{
    return {"Brenk PLC", serial, "", "", dhcp, stored, "255.255.255.0", answersAt, ""};
}

BrenkDiscoverSetIpConfigV0 fixed(const std::string& serial, const std::string& address)
{
    return {serial, 0, address, "255.255.255.0"};
}

BrenkDiscoverSetIpConfigV0 dhcp(const std::string& serial)
{
    return {serial, 1, "", ""};
}

// "A1 10.0.0.5 B2 answers" for each conflict.
std::string describe(const std::vector<AddressConflict>& conflicts)
{
    std::string text;
    for (const auto& c : conflicts)
        text += (text.empty() ? "" : "; ") + c.request.serialno + " " + c.request.ipaddr + " " + c.holder.serialno +
                (c.answersAtIt ? " answers" : " stores");
    return text;
}

} // namespace

TEST(AddressConflict, AnAddressAnotherDeviceHasIsAConflictUnlessTheRequestsMoveIt)
{
    const auto a1 = device("A1", 0, "10.0.0.1", "10.0.0.1");
    const auto b2 = device("B2", 0, "10.0.0.5", "10.0.0.5");
    // B2 answers at a DHCP lease and keeps 10.0.0.9 stored for later.
    const auto leased = device("B2", 1, "10.0.0.9", "10.0.0.7");
    // Stored with DHCP off, but answering elsewhere (just changed, not
    // restarted yet).
    const auto restarting = device("B2", 0, "10.0.0.8", "10.0.0.5");
    const struct {
        const char* name;
        std::vector<BrenkDiscoverSetIpConfigV0> requests;
        std::vector<BrenkDiscoverReportV0> devices;
        std::string conflicts;
    } cases[] = {
        {"a free address", {fixed("A1", "10.0.0.6")}, {a1, b2}, ""},
        {"another answers at it", {fixed("A1", "10.0.0.5")}, {a1, b2}, "A1 10.0.0.5 B2 answers"},
        {"its lease", {fixed("A1", "10.0.0.7")}, {a1, leased}, "A1 10.0.0.7 B2 answers"},
        {"stored for its next start", {fixed("A1", "10.0.0.8")}, {a1, restarting}, "A1 10.0.0.8 B2 stores"},
        {"stored but unused under DHCP", {fixed("A1", "10.0.0.9")}, {a1, leased}, ""},
        {"its own address", {fixed("A1", "10.0.0.1")}, {a1, b2}, ""},
        {"the same text written otherwise is no address", {fixed("A1", "10.0.0.05")}, {a1, b2}, ""},
        {"DHCP asks for no address", {dhcp("A1")}, {a1, b2}, ""},
        {"the other moves to a free address", {fixed("A1", "10.0.0.5"), fixed("B2", "10.0.0.6")}, {a1, b2}, ""},
        {"a swap", {fixed("A1", "10.0.0.5"), fixed("B2", "10.0.0.1")}, {a1, b2}, ""},
        {"the other goes from static to DHCP", {fixed("A1", "10.0.0.5"), dhcp("B2")}, {a1, b2}, ""},
        {"the other keeps its lease", {fixed("A1", "10.0.0.7"), dhcp("B2")}, {a1, leased}, "A1 10.0.0.7 B2 answers"},
        {"the other is sent the same address", {fixed("A1", "10.0.0.5"), fixed("B2", "10.0.0.5")}, {a1, b2},
         "A1 10.0.0.5 B2 answers"},
        {"two others", {fixed("A1", "10.0.0.5")}, {a1, b2, device("C3", 0, "10.0.0.5", "10.0.0.3")},
         "A1 10.0.0.5 B2 answers; A1 10.0.0.5 C3 stores"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(addressConflicts(c.requests, c.devices)), c.conflicts) << c.name;
}
