/*
 * Pins down how device records become text: CSV, semicolon CSV and TSV tables, single rows, and
 * the local times in their cells. Most tests build a DeviceRecord by hand, format it and compare
 * bytes, stopping before the lastanswer cell where no instant was set. The time tests work
 * backwards from the text to the instant, or set TZ to a known rule first. That setting belongs to
 * the whole process, so a guard object puts the old one back.
 */
#include "DeviceRecords.h"
#include "IsoTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

std::chrono::system_clock::time_point at(std::time_t seconds)
{
    return std::chrono::system_clock::from_time_t(seconds);
}

// A record whose strings hold quotes, a comma, line breaks, the formula starts =, -, @ and tab,
// and a byte that is not UTF-8. The CSV and TSV tests share it, so a changed value changes the
// expected text of both.
DeviceRecord hostileDevice()
{
    DeviceRecord record;
    record.report.devicetype = "Relay \"8\", rev\r\nB";
    record.report.serialno = "=HYPERLINK(\"http://x\")";
    record.report.mac = "-2+3";
    record.report.ip = "@SUM(A1)";
    // Neither 0 nor 1: the dhcp cell must still read "yes".
    record.report.dhcpenable = 2;
    record.report.ipaddr = "10.0.0.\xff";
    record.report.ipnetmask = "\t255.0.0.0";
    // This field has no column, so its text must not turn up anywhere in the table.
    record.report.extra1 = "never written";
    record.answering = false;
    record.through = "=target 10.50.0.0/24";
    return record;
}

} // namespace

TEST(DeviceRecords, CsvQuotesWhatWouldBreakACellAndDefusesFormulas)
{
    // The table opens with the UTF-8 byte order mark, and the invalid byte ff comes out as ef bf
    // bd, the replacement character. The text ends after the answering cell, as lastanswer is not
    // checked here.
    const std::string expected =
        "\xef\xbb\xbf"
        "devicetype,serialno,mac,ip,dhcp,address,netmask,answering,lastanswer,through\r\n"
        "\"Relay \"\"8\"\", rev\r\nB\",\"'=HYPERLINK(\"\"http://x\"\")\",'-2+3,'@SUM(A1),yes,10.0.0.\xef\xbf\xbd,"
        "'\t255.0.0.0,no,";
    const auto table = deviceRecordTable({hostileDevice()}, RecordFormat::Csv);
    ASSERT_EQ(table.substr(0, expected.size()), expected);
    // The expected tail is 24 characters long: the comma, the apostrophe, the 20 of the path and
    // the line break's two.
    EXPECT_EQ(table.substr(table.size() - 24), ",'=target 10.50.0.0/24\r\n") << "the path comes last, defused";
    EXPECT_EQ(table.find("never written"), std::string::npos);

    // A lone line feed or a lone carriage return is enough to need quotes. The empty mac and ip
    // give the two bare commas before "no".
    DeviceRecord lines;
    lines.report.devicetype = "two\nlines";
    lines.report.serialno = "cr\r";
    const std::string quoted = "\"two\nlines\",\"cr\r\",,,no,";
    EXPECT_EQ(deviceRecordLine(lines, RecordFormat::Csv).substr(0, quoted.size()), quoted);
}

// German settings split on ';': a comma is a plain character there, and a
// semicolon needs quotes.
TEST(DeviceRecords, SemicolonCsvForSpreadsheetsWithADecimalComma)
{
    EXPECT_EQ(spreadsheetCsvFormat(','), RecordFormat::SemicolonCsv);
    EXPECT_EQ(spreadsheetCsvFormat('.'), RecordFormat::Csv);
    EXPECT_EQ(spreadsheetCsvFormat('\xd9'), RecordFormat::Csv);

    DeviceRecord device;
    // The initialiser follows the struct's order, where ip comes after the netmask; in the row it
    // stands before dhcp.
    device.report = {"Ger\xc3\xa4t, rev; B", "0815", "", "02:00:00:00:00:01", 0, "192.168.0.10", "255.255.255.0",
                     "10.77.1.2", ""};
    const auto table = deviceRecordTable({device}, RecordFormat::SemicolonCsv);
    const std::string expected = "\xef\xbb\xbf"
                                 "devicetype;serialno;mac;ip;dhcp;address;netmask;answering;lastanswer;through\r\n"
                                 "\"Ger\xc3\xa4t, rev; B\";0815;02:00:00:00:00:01;10.77.1.2;no;192.168.0.10;"
                                 "255.255.255.0;no;";
    EXPECT_EQ(table.substr(0, expected.size()), expected);
    EXPECT_EQ(table.substr(table.size() - 2), "\r\n");
}

TEST(DeviceRecords, TsvKeepsEachCellOneCell)
{
    DeviceRecord plain;
    plain.report = {"Brenk PLC", "A1", "", "02:00:00:00:00:01", 0, "192.168.0.10", "255.255.255.0", "10.77.1.2", ""};
    plain.answering = true;
    plain.through = "network 10.77.1.1/255.255.255.0";
    const auto table = deviceRecordTable({plain, hostileDevice()}, RecordFormat::Tsv);
    // Unlike the CSV tables, this one starts with its header directly, without a byte order mark.
    const std::string header = "devicetype\tserialno\tmac\tip\tdhcp\taddress\tnetmask\tanswering\tlastanswer\tthrough\r\n";
    const std::string first = "Brenk PLC\tA1\t02:00:00:00:00:01\t10.77.1.2\tno\t192.168.0.10\t255.255.255.0\tyes\t";
    // The netmask's tab is the separator here, so its cell gets quotes as well as the apostrophe;
    // in CSV the apostrophe was enough.
    const std::string second = "\"Relay \"\"8\"\", rev\r\nB\"\t\"'=HYPERLINK(\"\"http://x\"\")\"\t'-2+3\t'@SUM(A1)\tyes\t"
                               "10.0.0.\xef\xbf\xbd\t\"'\t255.0.0.0\"\tno\t";
    ASSERT_EQ(table.substr(0, header.size() + first.size()), header + first);
    EXPECT_NE(table.find("\r\n" + second), std::string::npos) << table;
    // A comma is no separator here.
    DeviceRecord comma;
    comma.report.devicetype = "a,b";
    EXPECT_EQ(deviceRecordRowText(comma).substr(0, 4), "a,b\t");
    // A row's text has no line break at its end. Cell 8 is lastanswer, counted from 0, and is
    // taken from the cells because the record sets no instant.
    EXPECT_EQ(deviceRecordRowText(plain), first + deviceRecordCells(plain)[8] + "\tnetwork 10.77.1.1/255.255.255.0");
}

TEST(DeviceRecords, OnlyCellsThatAFormulaCouldStartAreDefused)
{
    // Only the first character counts: "1=2" and " =x" stay as they are. "'=x" stays too, which
    // makes it look like a defused "=x".
    const struct {
        std::string bytes;
        std::string cell;
    } cases[] = {
        {"=1+2", "'=1+2"}, {"+1", "'+1"},     {"-1", "'-1"},     {"@A1", "'@A1"},  {"\tx", "'\tx"},
        {"\rx", "'\rx"},   {"1=2", "1=2"},    {"a-b", "a-b"},    {"", ""},         {"'=x", "'=x"},
        {" =x", " =x"},    {"\xff=", "\xef\xbf\xbd="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spreadsheetSafeText(c.bytes), c.cell) << c.bytes;
        // Read back, a defused cell is the device's string again (the
        // invalid byte aside, and a string that began like a defused one).
        if (c.bytes != "\xff=" && c.bytes != "'=x") {
            EXPECT_EQ(spreadsheetPlainText(c.cell), c.bytes) << c.bytes;
        }
    }
    // The apostrophe goes only when a formula start follows it, so "'x" and a lone "'" keep
    // theirs.
    EXPECT_EQ(spreadsheetPlainText("'=x"), "=x");
    EXPECT_EQ(spreadsheetPlainText("'x"), "'x");
    EXPECT_EQ(spreadsheetPlainText("'"), "'");
}

TEST(DeviceRecords, TimesAreLocalWithTheirOffset)
{
    // tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. The offset is
    // only written behind the time and does not shift it: 14:02:31 stays in all four texts.
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 14;
    local.tm_min = 2;
    local.tm_sec = 31;
    EXPECT_EQ(isoTime(local, 3600), "2026-12-17T14:02:31+01:00");
    EXPECT_EQ(isoTime(local, 0), "2026-12-17T14:02:31+00:00");
    EXPECT_EQ(isoTime(local, -(3 * 3600 + 1800)), "2026-12-17T14:02:31-03:30");
    EXPECT_EQ(isoTime(local, 5 * 3600 + 45 * 60), "2026-12-17T14:02:31+05:45");

    // Whatever this computer's zone: the text minus its offset is the instant.
    for (const std::time_t instant : {std::time_t(1797512551), std::time_t(1782907200), std::time_t(1798759800)}) {
        const auto text = isoLocalTime(at(instant));
        // 19 characters of date and time and 6 of offset; the fixed positions read below rely on
        // it.
        ASSERT_EQ(text.size(), 25u) << text;
        std::tm parsed{};
        parsed.tm_year = std::stoi(text.substr(0, 4)) - 1900;
        parsed.tm_mon = std::stoi(text.substr(5, 2)) - 1;
        parsed.tm_mday = std::stoi(text.substr(8, 2));
        parsed.tm_hour = std::stoi(text.substr(11, 2));
        parsed.tm_min = std::stoi(text.substr(14, 2));
        parsed.tm_sec = std::stoi(text.substr(17, 2));
        // The sign applies to hours and minutes alike: "-03:30" is -12600 seconds.
        const long offset = (text[19] == '-' ? -1 : 1) * (std::stol(text.substr(20, 2)) * 3600 + std::stol(text.substr(23, 2)) * 60);
        // Days from the civil date, so that no time zone takes part.
        const long y = parsed.tm_year + 1900 - (parsed.tm_mon < 2);
        const long era = (y >= 0 ? y : y - 399) / 400;
        const long yoe = y - era * 400;
        // Day of the year from 1 March: for 17 December, (153 * 9 + 2) / 5 + 17 - 1 = 291.
        const long doy = (153 * (parsed.tm_mon + (parsed.tm_mon > 1 ? -2 : 10)) + 2) / 5 + parsed.tm_mday - 1;
        // 146097 days make 400 years, and 719468 lie between 1 March of year 0 and 1 January 1970.
        // 2026-12-17 gives day 20804.
        const long days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
        const long seconds = days * 86400 + parsed.tm_hour * 3600 + parsed.tm_min * 60 + parsed.tm_sec - offset;
        EXPECT_EQ(seconds, static_cast<long>(instant)) << text;
    }
}

#ifndef _WIN32
// Exact times need a known time zone; the C library of Linux reads a POSIX
// rule from TZ.
class FixedTimeZone
{
public:
    // Copies the old rule before setenv(), which may invalidate the pointer that getenv()
    // returned. tzset() makes the C library take up the new one.
    explicit FixedTimeZone(const char* rule)
    {
        if (const auto* old = std::getenv("TZ"))
            saved = old;
        hadOne = std::getenv("TZ") != nullptr;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~FixedTimeZone()
    {
        if (hadOne)
            setenv("TZ", saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved;
    // Tells an unset TZ from an empty one, which `saved` alone could not.
    bool hadOne = false;
};

TEST(DeviceRecords, LastAnswerInAKnownZone)
{
    // POSIX rules count offsets westward, so CET-1 is +01:00 and NST3:30 is -03:30. 1782907200 is
    // 12:00 UTC in July, hence 14:00 with summer time's +02:00.
    const struct {
        const char* zone;
        std::time_t instant;
        const char* text;
    } cases[] = {
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1797512551, "2026-12-17T14:02:31+01:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1782907200, "2026-07-01T14:00:00+02:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1798759800, "2027-01-01T00:30:00+01:00"},  // a year ahead of UTC
        {"NST3:30NDT,M3.2.0,M11.1.0", 1798765200, "2026-12-31T21:30:00-03:30"},   // a year behind
        {"UTC0", 1797512551, "2026-12-17T13:02:31+00:00"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the old zone is back before the next case sets its
        // own.
        FixedTimeZone zone(c.zone);
        DeviceRecord record;
        record.lastAnswer = at(c.instant);
        EXPECT_EQ(deviceRecordCells(record)[8], c.text) << c.zone;
    }
}
#endif
