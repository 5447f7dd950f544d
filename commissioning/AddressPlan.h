#pragma once

#include "PlannedConfig.h"

#include <cstddef>
#include <string>
#include <vector>

// A plan of addresses: a CSV text with a header line naming the columns
// serialno, dhcp, address and netmask (others, such as those of a saved scan,
// are left alone), and one device per line after it.
struct AddressPlan
{
    struct Problem
    {
        int line = 0;  // 0: the plan as a whole
        std::string text;
    };

    std::vector<PlannedConfig> rows;
    // Every problem found; the plan may be used only when there is none.
    std::vector<Problem> problems;
    // What was read otherwise than written, and why; to be told.
    std::vector<Problem> notes;
};

// The most a plan file may hold: a saved scan of the most devices the list
// keeps, with every column, fills a tenth of it. The file of something else,
// chosen or dropped by mistake, is refused before it fills the memory; its
// readers read one byte more, to see that it is larger.
constexpr std::size_t maxPlanBytes = 4 * 1024 * 1024;

// Checks the whole plan before anything is sent: its size, valid UTF-8, the CSV form,
// the header, each row's fields, serial numbers and static addresses planned
// twice, and requests that do not fit one datagram.
AddressPlan readAddressPlan(const std::string& bytes);
