#pragma once

#include <string>
#include <vector>

// A CSV text (RFC 4180) as records of fields, each record with the line on
// which it starts. Quoted fields may hold commas, quotes and line breaks;
// blank lines are skipped; blanks are part of a field. Parsing is libcsv's,
// in its strict mode.
struct CsvRecord
{
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvTable
{
    std::vector<CsvRecord> records;
    // Empty when the whole text parsed; else what went wrong, and where.
    std::string error;
    int errorLine = 0;
};

// Fields are separated by `separator`: ',' or, as spreadsheets with German
// settings write it, ';'.
CsvTable readCsv(const std::string& text, char separator = ',');
