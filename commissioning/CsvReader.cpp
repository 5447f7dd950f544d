#include "CsvReader.h"

#include <csv.h>

#include <memory>

namespace {

struct Reading
{
    CsvTable table;
    // A record has begun and not ended yet.
    bool inRecord = false;
    std::vector<std::string> fields;
};

void onField(void* data, size_t length, void* context)
{
    auto& reading = *static_cast<Reading*>(context);
    reading.fields.emplace_back(static_cast<const char*>(data), length);
}

void onRecordEnd(int, void* context)
{
    auto& reading = *static_cast<Reading*>(context);
    reading.table.records.push_back(CsvRecord{0, std::move(reading.fields)});
    reading.fields.clear();
    reading.inRecord = false;
}

int noBlanks(unsigned char)
{
    return 0;
}

bool blankLine(const std::string& text, size_t begin, size_t end)
{
    for (auto at = begin; at < end; ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            return false;
    }
    return true;
}

} // namespace

CsvTable readCsv(const std::string& text, char separator)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return CsvTable{{}, "out of memory", 0};
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
    // Blanks are part of a field, as RFC 4180 has it.
    csv_set_space_func(&parser, noBlanks);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));

    Reading reading;
    int line = 0;
    int recordLine = 0;
    // Fed one line at a time, so that the line of each record is known.
    for (size_t begin = 0; begin < text.size();) {
        auto end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end + 1;
        ++line;
        if (!reading.inRecord && !blankLine(text, begin, end)) {
            reading.inRecord = true;
            recordLine = line;
        }
        const auto recordsBefore = reading.table.records.size();
        const auto parsed = csv_parse(&parser, text.data() + begin, end - begin, onField, onRecordEnd, &reading);
        for (auto i = recordsBefore; i < reading.table.records.size(); ++i)
            reading.table.records[i].line = recordLine;
        if (parsed != end - begin) {
            reading.table.error = csv_error(&parser) == CSV_EPARSE
                                      ? "a quote inside a field that is not enclosed in quotes, or text after a "
                                        "closing quote"
                                      : csv_strerror(csv_error(&parser));
            reading.table.errorLine = line;
            return reading.table;
        }
        begin = end;
    }
    const auto recordsBefore = reading.table.records.size();
    if (csv_fini(&parser, onField, onRecordEnd, &reading) != 0) {
        reading.table.error = "a quoted field is not closed by the end of the file";
        reading.table.errorLine = recordLine;
        return reading.table;
    }
    for (auto i = recordsBefore; i < reading.table.records.size(); ++i)
        reading.table.records[i].line = recordLine;
    return reading.table;
}
