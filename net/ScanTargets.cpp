/*
 * Turns the text of a scan target into a range of addresses and keeps a list of such ranges within
 * a size limit. addScanTarget() parses through parseScanTarget(), which picks one of three forms,
 * and then checks the result against the list. Ranges are stored in host order with both ends
 * included, while addresses passed in for lookup are in network byte order and are converted in
 * contains(). Failures travel as a TargetProblem, which targetProblemText() turns into a message.
 */
#include "ScanTargets.h"

#include "LocalNetworks.h"

#include <cctype>

namespace {

// The dotted form keeps the first octet first in memory; ranges count in
// host order.
uint32_t hostOrder(uint32_t address)
{
    const auto* octets = reinterpret_cast<const uint8_t*>(&address);
    return static_cast<uint32_t>(octets[0]) << 24 | static_cast<uint32_t>(octets[1]) << 16
        | static_cast<uint32_t>(octets[2]) << 8 | octets[3];
}

std::string trimmed(const std::string& text)
{
    // isspace() is undefined for negative values other than EOF, hence the cast for a char that
    // may be signed.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

bool readAddress(const std::string& text, uint32_t* address)
{
    uint32_t networkOrder = 0;
    if (!parseDottedQuad(text, &networkOrder))
        return false;
    *address = hostOrder(networkOrder);
    return true;
}

// Text that could only have been meant as an address: digits and dots.
bool looksLikeAddress(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos
        && text.find('.') != std::string::npos;
}

TargetProblem readAddressPart(const std::string& text, uint32_t* address)
{
    if (readAddress(text, address))
        return TargetProblem::None;
    return looksLikeAddress(text) ? TargetProblem::BadAddress : TargetProblem::Syntax;
}

TargetProblem readCidr(const std::string& base, const std::string& prefixText, ScanTarget* target)
{
    uint32_t address = 0;
    if (const auto problem = readAddressPart(base, &address); problem != TargetProblem::None)
        return problem;
    // At most two characters, all of them digits, also means that stoi() below cannot throw.
    if (prefixText.empty() || prefixText.size() > 2 || prefixText.find_first_not_of("0123456789") != std::string::npos)
        return TargetProblem::BadPrefix;
    const auto prefix = std::stoi(prefixText);
    if (prefix > 32)
        return TargetProblem::BadPrefix;
    const uint32_t hostBits = prefix == 32 ? 0u : 0xFFFFFFFFu >> prefix;
    target->first = address & ~hostBits;
    target->last = target->first | hostBits;
    return TargetProblem::None;
}

TargetProblem readRange(const std::string& from, const std::string& to, ScanTarget* target)
{
    uint32_t first = 0;
    uint32_t last = 0;
    if (const auto problem = readAddressPart(trimmed(from), &first); problem != TargetProblem::None)
        return problem;
    if (const auto problem = readAddressPart(trimmed(to), &last); problem != TargetProblem::None)
        return problem;
    // Equal ends pass: they make a range of one address.
    if (last < first)
        return TargetProblem::EmptyRange;
    target->first = first;
    target->last = last;
    return TargetProblem::None;
}

} // namespace

bool ScanTarget::contains(uint32_t address) const
{
    const auto host = hostOrder(address);
    return host >= first && host <= last;
}

TargetProblem parseScanTarget(const std::string& text, ScanTarget* target)
{
    const auto clean = trimmed(text);
    ScanTarget read;
    read.text = clean;
    auto problem = TargetProblem::None;
    // The slash is looked for first, so text with both a slash and a dash is read as a network and
    // refused there.
    if (const auto slash = clean.find('/'); slash != std::string::npos)
        problem = readCidr(clean.substr(0, slash), clean.substr(slash + 1), &read);
    else if (const auto dash = clean.find('-'); dash != std::string::npos)
        problem = readRange(clean.substr(0, dash), clean.substr(dash + 1), &read);
    else if ((problem = readAddressPart(clean, &read.first)) == TargetProblem::None)
        read.last = read.first;
    // Compared as a distance: the size of 0.0.0.0-255.255.255.255 overflows
    // a 32-bit size_t.
    if (problem == TargetProblem::None && read.last - read.first >= maxTargetAddresses)
        problem = TargetProblem::TooLarge;
    // On a problem the caller's target keeps its old value.
    if (problem == TargetProblem::None)
        *target = read;
    return problem;
}

TargetProblem addScanTarget(const std::string& text, std::vector<ScanTarget>* targets)
{
    ScanTarget target;
    if (const auto problem = parseScanTarget(text, &target); problem != TargetProblem::None)
        return problem;
    for (const auto& known : *targets) {
        if (known.first == target.first && known.last == target.last)
            return TargetProblem::Duplicate;
    }
    if (targetAddressCount(*targets) + target.size() > maxTargetAddresses)
        return TargetProblem::TooManyTogether;
    targets->push_back(target);
    return TargetProblem::None;
}

std::size_t targetAddressCount(const std::vector<ScanTarget>& targets)
{
    std::size_t count = 0;
    for (const auto& target : targets)
        count += target.size();
    return count;
}

const ScanTarget* targetContaining(const std::vector<ScanTarget>& targets, uint32_t address)
{
    // The first match wins where targets overlap. The pointer goes into the caller's vector, so it
    // must not be kept once that vector changes.
    for (const auto& target : targets) {
        if (target.contains(address))
            return &target;
    }
    return nullptr;
}

bool liesInATarget(const std::string& ip, const std::vector<ScanTarget>& targets)
{
    uint32_t address = 0;
    // Text that is no dotted address lies in no target.
    return parseDottedQuad(ip, &address) && targetContaining(targets, address) != nullptr;
}

std::string targetProblemText(TargetProblem problem, const std::string& text)
{
    const auto quoted = "\"" + trimmed(text) + "\"";
    const auto limit = std::to_string(maxTargetAddresses);
    switch (problem) {
    case TargetProblem::None:
        return {};
    case TargetProblem::Syntax:
        return quoted + " is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range "
                        "(10.50.0.10-10.50.0.60)";
    case TargetProblem::BadAddress:
        return quoted + " holds no valid address: each of the four parts is 0 to 255";
    case TargetProblem::BadPrefix:
        return quoted + " has no valid prefix length: give 0 to 32 after the /";
    case TargetProblem::EmptyRange:
        return quoted + " is an empty range: its end lies before its start";
    case TargetProblem::TooLarge:
        return quoted + " has more than " + limit + " addresses (a /20 at most); scan a smaller part";
    case TargetProblem::TooManyTogether:
        return quoted + " would bring all targets together above " + limit + " addresses";
    case TargetProblem::Duplicate:
        return quoted + " is given already";
    }
    return {};
}
