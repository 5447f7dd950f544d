#include "NetworkSelection.h"

#include "DottedQuad.h"

#include <algorithm>

namespace {

bool anyMatches(const std::vector<NetworkPattern>& patterns, const LocalNetwork& network)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const NetworkPattern& pattern) { return pattern.matches(network); });
}

} // namespace

bool NetworkSelection::allows(const LocalNetwork& network) const
{
    if (!kept.empty() && !anyMatches(kept, network))
        return false;
    return !isDeviceNetwork(network) || !anyMatches(leftOut, network);
}

std::vector<LocalNetwork> NetworkSelection::refused(const std::vector<LocalNetwork>& networks) const
{
    std::vector<LocalNetwork> result;
    for (const auto& network : networks) {
        if (isDeviceNetwork(network) && !allows(network))
            result.push_back(network);
    }
    return result;
}

void NetworkSelection::setChecked(const LocalNetwork& network, bool checked)
{
    const auto pattern = NetworkPattern::exactly(network);
    leftOut.erase(std::remove(leftOut.begin(), leftOut.end(), pattern), leftOut.end());
    if (!checked)
        leftOut.push_back(pattern);
}

std::vector<std::string> NetworkSelection::leftOutTexts() const
{
    std::vector<std::string> texts;
    for (const auto& pattern : leftOut)
        texts.push_back(pattern.text());
    return texts;
}

void NetworkSelection::setLeftOutTexts(const std::vector<std::string>& texts)
{
    leftOut.clear();
    for (const auto& text : texts) {
        NetworkPattern pattern;
        if (NetworkPattern::parse(text, &pattern))
            leftOut.push_back(pattern);
    }
}

std::vector<std::string> NetworkSelection::unknownPatterns(const std::vector<LocalNetwork>& networks) const
{
    std::vector<std::string> unknown;
    for (const auto* patterns : {&kept, &leftOut}) {
        for (const auto& pattern : *patterns) {
            if (std::none_of(networks.begin(), networks.end(),
                             [&](const LocalNetwork& network) { return pattern.matches(network); }))
                unknown.push_back(pattern.text());
        }
    }
    return unknown;
}

std::string NetworkSelection::describe(const std::vector<LocalNetwork>& networks)
{
    std::string text;
    for (const auto& network : networks) {
        if (isDeviceNetwork(network))
            text += network.adapter + " " + dottedQuad(network.address) + "/"
                    + std::to_string(prefixLength(network.netmask)) + "\n";
    }
    return text;
}
