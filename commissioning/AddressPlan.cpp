#include "AddressPlan.h"

#include "CsvReader.h"
#include "DeviceRecords.h"
#include "PlanText.h"
#include "LocalNetworks.h"
#include "Utf8Text.h"

#include <algorithm>
#include <map>

namespace {

const std::vector<std::string> planColumns{"serialno", "dhcp", "address", "netmask"};

std::string quoted(const std::string& text)
{
    return "\"" + printableText(text) + "\"";
}

// A spreadsheet saves CSV with the list separator of its settings, ';' with
// German ones. The first separator of the text is in its header line, which
// holds plain column names.
char separatorOf(const std::string& text)
{
    const auto first = text.find_first_of(",;");
    return first != std::string::npos && text[first] == ';' ? ';' : ',';
}

bool isUtf8(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        const auto step = utf8StepAt(text, at);
        if (!step.valid)
            return false;
        at += step.length;
    }
    return true;
}

// 192.168.100.200 as a spreadsheet with German settings saves it: '.' is
// its thousands separator, so the cell became the number 192168100200. Only
// an address whose octets after the first have three digits each changes so,
// which makes the way back unique. Empty for any other text.
std::string dottedQuadOfGroupedNumber(const std::string& text)
{
    if (text.size() < 10 || text.size() > 12 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const auto firstLength = text.size() - 9;
    std::string quad = text.substr(0, firstLength);
    for (auto at = firstLength; at < text.size(); at += 3) {
        const auto group = text.substr(at, 3);
        if (group[0] == '0' || std::stoi(group) > 255)
            return {};
        quad += "." + group;
    }
    return std::stoi(quad.substr(0, firstLength)) <= 255 ? quad : std::string();
}

// Column name to index; false after naming what is wrong with the header.
bool readHeader(const CsvRecord& header, std::map<std::string, size_t>& column, AddressPlan& plan)
{
    for (size_t i = 0; i < header.fields.size(); ++i) {
        if (!column.emplace(header.fields[i], i).second)
            plan.problems.push_back({header.line, "the column " + quoted(header.fields[i]) + " is named twice"});
    }
    std::string missing;
    for (const auto& name : planColumns) {
        if (!column.count(name))
            missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty())
        plan.problems.push_back({header.line, "the header lacks the column(s) " + missing +
                                                  "; a plan starts with the line serialno,dhcp,address,netmask"});
    return plan.problems.empty();
}

// One row into `config`; false after naming what is wrong with it.
bool readRow(const CsvRecord& record, const std::map<std::string, size_t>& column, size_t columns,
             PlannedConfig& config, AddressPlan& plan)
{
    auto problem = [&](const std::string& text) {
        plan.problems.push_back({record.line, text});
        return false;
    };
    if (record.fields.size() != columns)
        return problem(std::to_string(record.fields.size()) + " fields where the header has " +
                       std::to_string(columns));
    auto field = [&](const char* name) { return spreadsheetPlainText(record.fields[column.at(name)]); };
    // Only the plan's own columns need be text: a spreadsheet that saves in
    // its ANSI code page garbles the others, such as the device type.
    for (const auto& name : planColumns) {
        if (!isUtf8(field(name.c_str())))
            return problem("the " + name + " is not UTF-8 text; save the plan as UTF-8");
    }
    config.line = record.line;
    config.zerosMayBeLost = true;
    config.serial = field("serialno");
    config.address = field("address");
    config.netmask = field("netmask");
    for (auto* value : {&config.address, &config.netmask}) {
        const auto quad = dottedQuadOfGroupedNumber(*value);
        if (quad.empty())
            continue;
        plan.notes.push_back({record.line, "read " + *value + " as " + quad + " (dots lost by a spreadsheet?)"});
        *value = quad;
    }
    const auto dhcp = field("dhcp");
    if (config.serial.empty())
        return problem("no serial number");
    if (dhcp != "yes" && dhcp != "no")
        return problem("dhcp is " + quoted(dhcp) + "; write yes or no");
    config.dhcp = dhcp == "yes";

    if (!config.dhcp && config.address.empty() && config.netmask.empty())
        return problem("dhcp no needs an address and a netmask");
    const auto problems = configProblems(config);
    for (const auto& text : problems)
        problem(text);
    if (!problems.empty())
        return false;
    return true;
}

} // namespace

AddressPlan readAddressPlan(const std::string& bytes)
{
    AddressPlan plan;
    if (bytes.size() > maxPlanBytes) {
        plan.problems.push_back({0, "the file is larger than " + std::to_string(maxPlanBytes / (1024 * 1024)) +
                                        " MiB, far more than any address plan: not a plan"});
        return plan;
    }
    // A spreadsheet's "CSV UTF-8" starts with a byte order mark, as a saved
    // list does.
    const std::string bom = "\xef\xbb\xbf";
    const auto text = bytes.compare(0, bom.size(), bom) == 0 ? bytes.substr(bom.size()) : bytes;
    auto table = readCsv(text, separatorOf(text));
    if (!table.error.empty()) {
        plan.problems.push_back({table.errorLine, table.error});
        return plan;
    }
    // A spreadsheet saves an empty row as its separators alone.
    const auto onlySeparators = [](const CsvRecord& record) {
        return std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& f) { return f.empty(); });
    };
    table.records.erase(std::remove_if(table.records.begin(), table.records.end(), onlySeparators),
                        table.records.end());
    if (table.records.empty()) {
        plan.problems.push_back({0, "the plan is empty; it starts with the line serialno,dhcp,address,netmask"});
        return plan;
    }
    std::map<std::string, size_t> column;
    if (!readHeader(table.records.front(), column, plan))
        return plan;
    if (table.records.size() == 1)
        plan.problems.push_back({0, "the plan lists no device"});

    // The row that planned each serial number and static address first.
    std::map<std::string, PlannedConfig> bySerial;
    std::map<std::string, PlannedConfig> byAddress;
    for (auto record = table.records.begin() + 1; record != table.records.end(); ++record) {
        PlannedConfig row;
        if (!readRow(*record, column, table.records.front().fields.size(), row, plan))
            continue;
        plan.rows.push_back(row);
        if (const auto [earlier, isNew] = bySerial.emplace(row.serial, row); !isNew)
            plan.problems.push_back({row.line, "the serial number " + quoted(row.serial) + " is planned on line " +
                                                   std::to_string(earlier->second.line) + " already"});
        // With DHCP on, a stored address is not in use.
        if (row.dhcp)
            continue;
        if (const auto [earlier, isNew] = byAddress.emplace(row.address, row); !isNew)
            plan.problems.push_back({row.line, "the address " + row.address + " is planned for " +
                                                   quoted(earlier->second.serial) + " on line " +
                                                   std::to_string(earlier->second.line) + " already"});
    }
    return plan;
}
