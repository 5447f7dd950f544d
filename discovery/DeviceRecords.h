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
// CSV: a UTF-8 byte-order mark (without it Excel on Windows reads the file
// in the ANSI code page), a header line, CRLF line ends; a cell holding a
// quote, the separator, CR or LF is quoted with its quotes doubled. A
// spreadsheet splits a CSV it opens on its list separator: ',' where the
// decimal point is '.', ';' where it is ',' (German settings).
// TSV (the clipboard): tab-separated, no mark, a header line, CRLF line ends;
// a cell holding a quote, tab, CR or LF is quoted the same way, which
// spreadsheets read back as one cell when it is pasted.
enum class RecordFormat { Csv, SemicolonCsv, Tsv };

// The CSV that a spreadsheet whose settings have this decimal point opens
// in columns.
RecordFormat spreadsheetCsvFormat(char decimalPoint);

// devicetype, serialno, mac, ip, dhcp, address, netmask, answering, lastanswer,
// through
const std::vector<std::string>& deviceRecordColumns();
// The cells of one record before quoting: dhcp and answering as yes or no,
// lastanswer as local time with its offset.
std::vector<std::string> deviceRecordCells(const DeviceRecord& record);

// With its line end; for CSV after the byte-order mark.
std::string deviceRecordHeader(RecordFormat format);
std::string deviceRecordLine(const DeviceRecord& record, RecordFormat format);
// The header and one line per record.
std::string deviceRecordTable(const std::vector<DeviceRecord>& records, RecordFormat format);
// Any table in the same form: a header line of `columns`, then the rows,
// each cell quoted as needed. Cells are written as given: bytes from the
// network go through spreadsheetSafeText first.
std::string spreadsheetTable(const std::vector<std::string>& columns,
                             const std::vector<std::vector<std::string>>& rows, RecordFormat format);
// One device in one line without header or line end, for copying a row.
std::string deviceRecordRowText(const DeviceRecord& record);

// A cell as a spreadsheet shows it: valid UTF-8, never a formula.
std::string spreadsheetSafeText(const std::string& bytes);
// The reverse for a cell read back from such a table: the quote that
// defused a formula goes again.
std::string spreadsheetPlainText(const std::string& cell);
