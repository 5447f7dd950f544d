/*
 * Compares the printable and JSON forms of a device's strings with what a terminal or a JSON
 * parser can take. A table covers valid UTF-8, control characters and broken sequences, then a
 * loop puts all 256 byte values through deviceLine and deviceJson. The two forms treat a bad byte
 * differently: printableText writes it as a \xNN escape, while the JSON carries U+FFFD in its
 * place.
 */
#include "DeviceText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

TEST(DeviceText, PrintableTextKeepsValidTextAndEscapesTheRest)
{
    // A backslash comes out doubled, so text that merely looks like an escape can be told from a
    // real one. The row with the nul gives its length, 7, since a string built from the bare
    // literal would end at the nul.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"Brenk PLC 7", "Brenk PLC 7"},
        {"Ger\xc3\xa4t \xe2\x82\xac \xf0\x9f\x94\xa7", "Ger\xc3\xa4t \xe2\x82\xac \xf0\x9f\x94\xa7"},
        {"a\\b", "a\\\\b"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"line\nfeed\r\t\x1b[2J\x7f", "line\\x0afeed\\x0d\\x09\\x1b[2J\\x7f"},
        {"\xc2\x85\xc2\x9f\xc2\xa0", "\\xc2\\x85\\xc2\\x9f\xc2\xa0"},  // C1 controls, then a no-break space
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong slash
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},            // overlong, three bytes
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},            // surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},   // beyond U+10FFFF
        {"\xe2\x82", "\\xe2\\x82"},                     // cut short at the end
        {"\xe2\x82x", "\\xe2\\x82x"},
        {"\x80", "\\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.bytes), c.text) << c.text;
}

TEST(DeviceText, EveryByteGivesOneLineOfValidJson)
{
    for (int byte = 0; byte < 256; ++byte) {
        BrenkDiscoverReportV0 report;
        report.devicetype = std::string("<i>\"") + static_cast<char>(byte) + "\"</i>";
        // The byte stands right before a valid two-byte character. A lead byte such as 0xe2 must
        // be replaced alone and not swallow the character after it.
        report.serialno = std::string(1, static_cast<char>(byte)) + "\xc3\xa4";
        report.dhcpenable = static_cast<uint8_t>(byte);
        const auto line = deviceJson(report, "network 10.77.1.1/255.255.255.0");
        const auto text = deviceLine(report);
        EXPECT_EQ(line.find('\n'), std::string::npos) << byte;
        EXPECT_EQ(text.find('\n'), std::string::npos) << byte;
        const auto parsed = nlohmann::json::parse(line);  // throws on invalid JSON or UTF-8
        const auto type = parsed.at("devicetype").get<std::string>();
        const auto serial = parsed.at("serialno").get<std::string>();
        const std::string expected = byte < 0x80 ? std::string(1, static_cast<char>(byte)) : "\xef\xbf\xbd";
        EXPECT_EQ(type, "<i>\"" + expected + "\"</i>") << byte;
        EXPECT_EQ(serial, expected + "\xc3\xa4") << byte;
        // Any value but 0 counts as on, so 2 and 255 give true just as 1 does.
        EXPECT_EQ(parsed.at("dhcpenable").get<bool>(), byte != 0) << byte;
    }
}
