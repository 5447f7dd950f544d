#include "AddressPlan.h"

#include "CsvReader.h"
#include "DeviceRecords.h"
#include "DeviceText.h"
#include "LocalNetworks.h"
#include "MessageEncoding.h"
#include "Utf8Text.h"

#include <map>

namespace {

const std::vector<std::string> planColumns{"serialno", "dhcp", "address", "netmask"};

std::string quoted(const std::string& text)
{
    return "\"" + printableText(text) + "\"";
}

// Each line that holds bytes that are not UTF-8.
void checkUtf8(const std::string& bytes, AddressPlan& plan)
{
    int line = 1;
    int reported = 0;
    for (size_t at = 0; at < bytes.size();) {
        const auto step = utf8StepAt(bytes, at);
        if (!step.valid && reported != line) {
            plan.problems.push_back({line, "not UTF-8 text; save the plan as UTF-8"});
            reported = line;
        }
        if (bytes[at] == '\n')
            ++line;
        at += step.length;
    }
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
    config.line = record.line;
    config.serial = field("serialno");
    config.address = field("address");
    config.netmask = field("netmask");
    const auto dhcp = field("dhcp");
    if (config.serial.empty())
        return problem("no serial number");
    if (dhcp != "yes" && dhcp != "no")
        return problem("dhcp is " + quoted(dhcp) + "; write yes or no");
    config.dhcp = dhcp == "yes";

    const bool given = !config.address.empty() || !config.netmask.empty();
    if (!config.dhcp && !given)
        return problem("dhcp no needs an address and a netmask");
    uint32_t address = 0;
    uint32_t netmask = 0;
    if (given && !parseDottedQuad(config.address, &address))
        return problem("the address " + quoted(config.address) + " is no IPv4 address (a.b.c.d)");
    if (given && !parseDottedQuad(config.netmask, &netmask))
        return problem("the netmask " + quoted(config.netmask) + " is no netmask (such as 255.255.255.0)");
    // A stored address that DHCP stands in for cuts nothing off, but a
    // netmask must still be one.
    bool cutOff = false;
    for (const auto reason : cutOffReasons(config.address, config.netmask)) {
        if (!config.dhcp || reason == CutOff::NotANetmask) {
            const auto text = cutOffText(reason, config.address, config.netmask);
            problem(reason == CutOff::NotANetmask ? text : text + "; the device would be cut off");
            cutOff = true;
        }
    }
    if (cutOff)
        return false;
    const BrenkDiscoverSetIpConfigV0 request{config.serial, uint8_t(config.dhcp ? 1 : 0), config.address,
                                             config.netmask};
    if (!setIpConfigFits(request))
        return problem("the request does not fit one datagram of " + std::to_string(messageBufferSize) +
                       " bytes; shorten the serial number, address or netmask");
    return true;
}

} // namespace

AddressPlan readAddressPlan(const std::string& bytes)
{
    AddressPlan plan;
    checkUtf8(bytes, plan);
    if (!plan.problems.empty())
        return plan;
    // A spreadsheet's "CSV UTF-8" starts with a byte order mark.
    const std::string bom = "\xef\xbb\xbf";
    const auto table = readCsv(bytes.compare(0, bom.size(), bom) == 0 ? bytes.substr(bom.size()) : bytes);
    if (!table.error.empty()) {
        plan.problems.push_back({table.errorLine, table.error});
        return plan;
    }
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
