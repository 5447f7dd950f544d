#pragma once

#include "BrenkDiscoverReportV0.h"

#include <chrono>
#include <string>
#include <vector>

// One device as a list shows it: its latest report and whether it is still
// answering.
struct DeviceRecord
{
    BrenkDiscoverReportV0 report;
    bool answering = false;
    std::chrono::system_clock::time_point lastAnswer;
    std::chrono::system_clock::time_point firstAnswer;  // not a column
    // The local network or scan target the latest report came through
    // (ReportPath::text), empty when unknown.
    std::string through;
};

// Devices written as a table, for files and for the clipboard. The columns
// that a plan of addresses also has carry the plan's names, so that a saved
// list can be edited into a plan.
//
// Device strings are bytes from the network, and a spreadsheet is where the
// table ends up. Every cell is valid UTF-8 (invalid bytes become U+FFFD), and
// a cell that a spreadsheet would run as a formula (starting with = + - @,
// a tab or a carriage return) is prefixed with a single quote, which shows
// it as text.
//
// CSV: comma-separated, a header line, CRLF line ends; a cell holding a
// quote, comma, CR or LF is quoted with its quotes doubled.
// TSV (the clipboard): tab-separated, a header line, CRLF line ends; a cell
// holding a quote, tab, CR or LF is quoted the same way, which spreadsheets
// read back as one cell when it is pasted.
enum class RecordFormat { Csv, Tsv };

// devicetype, serialno, mac, ip, dhcp, address, netmask, answering, lastanswer,
// through
const std::vector<std::string>& deviceRecordColumns();
// The cells of one record before quoting: dhcp and answering as yes or no,
// lastanswer as local time with its offset.
std::vector<std::string> deviceRecordCells(const DeviceRecord& record);

// With its line end.
std::string deviceRecordHeader(RecordFormat format);
std::string deviceRecordLine(const DeviceRecord& record, RecordFormat format);
// The header and one line per record.
std::string deviceRecordTable(const std::vector<DeviceRecord>& records, RecordFormat format);
// One device in one line without header or line end, for copying a row.
std::string deviceRecordRowText(const DeviceRecord& record);

// A cell as a spreadsheet shows it: valid UTF-8, never a formula.
std::string spreadsheetSafeText(const std::string& bytes);
// The reverse for a cell read back from such a table: the quote that
// defused a formula goes again.
std::string spreadsheetPlainText(const std::string& cell);
// One device string alone as one cell of the format, quoted where the format
// asks: for copying a single value.
std::string deviceRecordCell(const std::string& bytes, RecordFormat format);
