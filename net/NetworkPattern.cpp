#include "NetworkPattern.h"

#include "DottedQuad.h"

#include <algorithm>
#include <cstring>

namespace {

// In memory order, as the address table holds addresses.
uint32_t netmaskOf(int prefix)
{
    uint8_t octets[4] = {};
    for (int i = 0; i < 4; ++i)
        octets[i] = static_cast<uint8_t>(0xff00 >> std::clamp(prefix - 8 * i, 0, 8));
    uint32_t netmask = 0;
    std::memcpy(&netmask, octets, sizeof netmask);
    return netmask;
}

bool parseNetwork(const std::string& text, uint32_t* network, int* prefix)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    const auto digits = text.substr(slash + 1);
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos
        || (digits.size() > 1 && digits[0] == '0'))
        return false;
    *prefix = std::stoi(digits);
    uint32_t address = 0;
    if (*prefix > 32 || !parseDottedQuad(text.substr(0, slash), &address))
        return false;
    *network = address & netmaskOf(*prefix);
    return true;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool NetworkPattern::parse(const std::string& text, NetworkPattern* pattern)
{
    const auto whole = trimmed(text);
    if (whole.empty())
        return false;
    NetworkPattern result;
    const auto blank = whole.rfind(' ');
    const auto last = blank == std::string::npos ? whole : whole.substr(blank + 1);
    if (parseNetwork(last, &result.network, &result.prefix)) {
        result.hasNetwork = true;
        result.adapter = blank == std::string::npos ? std::string() : trimmed(whole.substr(0, blank));
    } else if (last.find('/') != std::string::npos) {
        // Meant as a network, and wrong: taken for a name, it would only
        // match nothing.
        return false;
    } else {
        result.adapter = whole;
    }
    *pattern = result;
    return true;
}

NetworkPattern NetworkPattern::exactly(const LocalNetwork& network)
{
    NetworkPattern result;
    result.adapter = network.adapter;
    result.hasNetwork = true;
    result.prefix = prefixLength(network.netmask);
    result.network = network.address & netmaskOf(result.prefix);
    return result;
}

bool NetworkPattern::matches(const LocalNetwork& local) const
{
    if (!adapter.empty() && adapter != local.adapter)
        return false;
    return !hasNetwork
           || (prefixLength(local.netmask) == prefix && (local.address & netmaskOf(prefix)) == network);
}

std::string NetworkPattern::text() const
{
    if (!hasNetwork)
        return adapter;
    const auto cidr = dottedQuad(network) + "/" + std::to_string(prefix);
    return adapter.empty() ? cidr : adapter + " " + cidr;
}

bool NetworkPattern::operator==(const NetworkPattern& other) const
{
    return adapter == other.adapter && hasNetwork == other.hasNetwork && network == other.network
           && prefix == other.prefix;
}
