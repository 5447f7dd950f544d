#include "NetworkSelection.h"

#include "DottedAddress.h"

#include <gtest/gtest.h>

namespace {

LocalNetwork network(const char* adapter, const char* dotted, const char* netmask)
{
    return {address(dotted), address(netmask), adapter};
}

const LocalNetwork eth0 = network("eth0", "192.168.1.7", "255.255.255.0");
const LocalNetwork eth0Second = network("eth0", "10.50.0.1", "255.255.0.0");
const LocalNetwork wifi = network("Wi-Fi 2", "192.168.1.20", "255.255.255.0");
const LocalNetwork loopback = network("lo", "127.0.0.1", "255.0.0.0");

} // namespace

// Each form of a pattern, and what it matches: an adapter by its whole name
// (blanks included), a network by any address in it and its prefix, both
// together; texts that are neither are refused.
TEST(NetworkPattern, FormsAndWhatTheyMatch)
{
    const struct
    {
        const char* text;
        const char* asText;  // null: refused
        bool eth0;
        bool eth0Second;
        bool wifi;
    } cases[] = {
        {"eth0", "eth0", true, true, false},
        {"192.168.1.0/24", "192.168.1.0/24", true, false, true},
        {"192.168.1.99/24", "192.168.1.0/24", true, false, true},
        {"192.168.1.0/23", "192.168.0.0/23", false, false, false},
        {"eth0 192.168.1.0/24", "eth0 192.168.1.0/24", true, false, false},
        {"  Wi-Fi 2  ", "Wi-Fi 2", false, false, true},
        {"Wi-Fi 2 192.168.1.0/24", "Wi-Fi 2 192.168.1.0/24", false, false, true},
        {"10.50.0.0/16", "10.50.0.0/16", false, true, false},
        {"0.0.0.0/0", "0.0.0.0/0", false, false, false},
        {"eth", "eth", false, false, false},
        {"", nullptr, false, false, false},
        {"   ", nullptr, false, false, false},
        {"192.168.1.0/33", nullptr, false, false, false},
        {"192.168.1.0/", nullptr, false, false, false},
        {"192.168.1/24", nullptr, false, false, false},
        {"192.168.1.0/024", nullptr, false, false, false},
        {"eth0 192.168.1.0/99", nullptr, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NetworkPattern pattern;
        ASSERT_EQ(NetworkPattern::parse(c.text, &pattern), c.asText != nullptr);
        if (!c.asText)
            continue;
        EXPECT_EQ(pattern.text(), c.asText);
        EXPECT_EQ(pattern.matches(eth0), c.eth0);
        EXPECT_EQ(pattern.matches(eth0Second), c.eth0Second);
        EXPECT_EQ(pattern.matches(wifi), c.wifi);
        NetworkPattern again;
        ASSERT_TRUE(NetworkPattern::parse(pattern.text(), &again));
        EXPECT_TRUE(again == pattern);
    }
    EXPECT_EQ(NetworkPattern::exactly(eth0).text(), "eth0 192.168.1.0/24");
}

// Unchecking leaves out that adapter's network alone: the same network on
// another adapter and another network of the same adapter stay. Kept
// patterns keep only what they match, loopback included; nothing left out
// touches loopback.
TEST(NetworkSelection, KeptAndLeftOut)
{
    NetworkSelection selection;
    for (const auto& n : {eth0, eth0Second, wifi, loopback})
        EXPECT_TRUE(selection.allows(n)) << n.adapter;

    selection.setChecked(eth0, false);
    selection.setChecked(eth0, false);
    EXPECT_EQ(selection.leftOutTexts(), std::vector<std::string>{"eth0 192.168.1.0/24"});
    EXPECT_FALSE(selection.allows(eth0));
    EXPECT_TRUE(selection.allows(eth0Second));
    EXPECT_TRUE(selection.allows(wifi));
    // The same network after the address changed within it is still the one
    // unchecked.
    EXPECT_FALSE(selection.allows(network("eth0", "192.168.1.50", "255.255.255.0")));
    EXPECT_EQ(selection.refused({eth0, eth0Second, wifi, loopback}).size(), 1u);
    selection.setChecked(eth0, true);
    EXPECT_TRUE(selection.leftOutTexts().empty());

    NetworkSelection only;
    ASSERT_TRUE(NetworkPattern::parse("192.168.1.0/24", &only.kept.emplace_back()));
    ASSERT_TRUE(NetworkPattern::parse("Wi-Fi 2", &only.leftOut.emplace_back()));
    EXPECT_TRUE(only.allows(eth0));
    EXPECT_FALSE(only.allows(eth0Second));
    EXPECT_FALSE(only.allows(wifi));
    EXPECT_FALSE(only.allows(loopback));
    ASSERT_TRUE(NetworkPattern::parse("lo", &only.kept.emplace_back()));
    EXPECT_TRUE(only.allows(loopback));

    NetworkSelection everything;
    ASSERT_TRUE(NetworkPattern::parse("127.0.0.0/8", &everything.leftOut.emplace_back()));
    EXPECT_TRUE(everything.allows(loopback));
}

// Kept between runs as texts; a text that is no pattern is dropped, not
// taken for a pattern that matches nothing or everything.
TEST(NetworkSelection, LeftOutTextsRoundTripAndUnknownPatterns)
{
    NetworkSelection selection;
    selection.setLeftOutTexts({"Wi-Fi 2 192.168.1.0/24", "10.0.0.0/99", "", "eth0 10.50.0.0/16"});
    EXPECT_EQ(selection.leftOutTexts(),
              (std::vector<std::string>{"Wi-Fi 2 192.168.1.0/24", "eth0 10.50.0.0/16"}));
    EXPECT_FALSE(selection.allows(wifi));
    EXPECT_FALSE(selection.allows(eth0Second));
    EXPECT_TRUE(selection.allows(eth0));

    ASSERT_TRUE(NetworkPattern::parse("eth9", &selection.kept.emplace_back()));
    EXPECT_EQ(selection.unknownPatterns({eth0, eth0Second}),
              (std::vector<std::string>{"eth9", "Wi-Fi 2 192.168.1.0/24"}));
    EXPECT_EQ(NetworkSelection::describe({eth0, loopback, wifi}),
              "eth0 192.168.1.7/24\nWi-Fi 2 192.168.1.20/24\n");
}
