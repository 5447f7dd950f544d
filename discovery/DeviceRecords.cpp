#include "DeviceRecords.h"

#include "IsoTime.h"
#include "Utf8Text.h"

namespace {

char separatorOf(RecordFormat format)
{
    switch (format) {
    case RecordFormat::Csv:
        return ',';
    case RecordFormat::SemicolonCsv:
        return ';';
    case RecordFormat::Tsv:
        break;
    }
    return '\t';
}

std::string quotedCell(const std::string& cell, char separator)
{
    // The separator belongs to the search set, so quoting depends on the format: a;b stays bare in
    // Csv but is wrapped in quotes in SemicolonCsv.
    if (cell.find_first_of(std::string("\"\r\n") + separator) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string lineOf(const std::vector<std::string>& cells, RecordFormat format)
{
    const auto separator = separatorOf(format);
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += separator;
        line += quotedCell(cells[i], separator);
    }
    return line;
}

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

RecordFormat spreadsheetCsvFormat(char decimalPoint)
{
    return decimalPoint == ',' ? RecordFormat::SemicolonCsv : RecordFormat::Csv;
}

const std::vector<std::string>& deviceRecordColumns()
{
    // The order must match the cells built in deviceRecordCells; a column added here needs its
    // cell at the same position there.
    static const std::vector<std::string> columns{"devicetype", "serialno", "mac",       "ip",        "dhcp",
                                                  "address",    "netmask",  "answering", "lastanswer",
                                                  "through"};
    return columns;
}

namespace {

bool startsAFormula(const std::string& text, size_t at)
{
    // The size test comes first, so an index at the end of the text is allowed and gives false, as
    // for a cell that is one lone quote.
    return text.size() > at && std::string("=+-@\t\r").find(text[at]) != std::string::npos;
}

} // namespace

std::string spreadsheetSafeText(const std::string& bytes)
{
    auto text = validUtf8(bytes);
    // One leading quote is enough, since only the first character decides: -5 becomes '-5, while
    // 5-5 stays as it is.
    if (startsAFormula(text, 0))
        text.insert(0, 1, '\'');
    return text;
}

std::string spreadsheetPlainText(const std::string& cell)
{
    // The quote goes only when a formula character follows it: '=1 becomes =1, but 'abc keeps its
    // quote.
    if (!cell.empty() && cell.front() == '\'' && startsAFormula(cell, 1))
        return cell.substr(1);
    return cell;
}

std::vector<std::string> deviceRecordCells(const DeviceRecord& record)
{
    const auto& report = record.report;
    return {spreadsheetSafeText(report.devicetype),
            spreadsheetSafeText(report.serialno),
            spreadsheetSafeText(report.mac),
            spreadsheetSafeText(report.ip),
            yesNo(report.dhcpenable != 0),
            spreadsheetSafeText(report.ipaddr),
            spreadsheetSafeText(report.ipnetmask),
            yesNo(record.answering),
            isoLocalTime(record.lastAnswer),
            spreadsheetSafeText(record.through)};
}

namespace {

std::string headerOf(const std::vector<std::string>& columns, RecordFormat format)
{
    const auto mark = format == RecordFormat::Tsv ? "" : "\xef\xbb\xbf";
    return mark + lineOf(columns, format) + "\r\n";
}

} // namespace

std::string deviceRecordHeader(RecordFormat format)
{
    return headerOf(deviceRecordColumns(), format);
}

std::string spreadsheetTable(const std::vector<std::string>& columns,
                             const std::vector<std::vector<std::string>>& rows, RecordFormat format)
{
    auto table = headerOf(columns, format);
    for (const auto& row : rows)
        table += lineOf(row, format) + "\r\n";
    return table;
}

std::string deviceRecordLine(const DeviceRecord& record, RecordFormat format)
{
    return lineOf(deviceRecordCells(record), format) + "\r\n";
}

std::string deviceRecordTable(const std::vector<DeviceRecord>& records, RecordFormat format)
{
    auto table = deviceRecordHeader(format);
    for (const auto& record : records)
        table += deviceRecordLine(record, format);
    return table;
}

std::string deviceRecordRowText(const DeviceRecord& record)
{
    return lineOf(deviceRecordCells(record), RecordFormat::Tsv);
}
