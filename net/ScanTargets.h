#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Addresses beyond the computer's own networks that are scanned by unicast:
// one address ("10.50.0.17"), a CIDR range ("10.50.0.0/24") or a range of
// two addresses ("10.50.0.10-10.50.0.60"). Each address of a target gets the
// scan request of its own, so a target's size is bounded, and so is the sum
// of all targets: the send rate follows from it (TargetPacer).
struct ScanTarget
{
    // Host byte order, first <= last.
    uint32_t first = 0;
    uint32_t last = 0;
    // As the user wrote it, without surrounding blanks.
    std::string text;

    std::size_t size() const { return static_cast<std::size_t>(last - first) + 1; }
    // `address` in network byte order, as the transport gives it.
    bool contains(uint32_t address) const;
};

// The most addresses of one target, and of all targets together.
constexpr std::size_t maxTargetAddresses = 4096;

enum class TargetProblem {
    None,
    // Neither an address, nor address/prefix, nor address-address.
    Syntax,
    // A part that should be an address is none ("300.1.1.1").
    BadAddress,
    // A prefix outside 0 to 32.
    BadPrefix,
    // A range whose end lies before its start.
    EmptyRange,
    // More than maxTargetAddresses in one target.
    TooLarge,
    // With the targets already given, more than maxTargetAddresses together.
    TooManyTogether,
    // The same text is given already.
    Duplicate,
};

// Reads one target. On a problem, `target` is left as it was.
TargetProblem parseScanTarget(const std::string& text, ScanTarget* target);
// Reads one target and adds it to `targets` when it fits beside them.
TargetProblem addScanTarget(const std::string& text, std::vector<ScanTarget>* targets);
// The addresses of every target together.
std::size_t targetAddressCount(const std::vector<ScanTarget>& targets);
// The first target that holds `address` (network byte order), or none.
const ScanTarget* targetContaining(const std::vector<ScanTarget>& targets, uint32_t address);
// Whether `ip` is a dotted address in one of the targets.
bool liesInATarget(const std::string& ip, const std::vector<ScanTarget>& targets);
// The problem in English, naming the text, for the command line.
std::string targetProblemText(TargetProblem problem, const std::string& text);
