#include "Utf8Text.h"

#include <gtest/gtest.h>

TEST(Utf8Text, ValidTextStaysAndEachBrokenSequenceBecomesOneReplacement)
{
    const std::string r = "\xef\xbf\xbd";
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"Brenk PLC 7", "Brenk PLC 7"},
        {std::string("nul\0end\n", 8), std::string("nul\0end\n", 8)},
        {"Ger\xc3\xa4t \xe2\x82\xac \xf0\x9f\x94\xa7 \xf4\x8f\xbf\xbf", "Ger\xc3\xa4t \xe2\x82\xac \xf0\x9f\x94\xa7 \xf4\x8f\xbf\xbf"},
        {"\xff\xfe", r + r},
        {"\x80x", r + "x"},
        {"\xc0\xaf", r + r},              // overlong slash: no valid lead
        {"\xe0\x80\xaf", r + r + r},      // overlong, three bytes
        {"\xed\xa0\x80", r + r + r},      // surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"\xe2\x82", r},                  // cut short at the end
        {"\xe2\x82x", r + "x"},           // cut short by another character
        {"\xf0\x9f\x94\xc3\xa4", r + "\xc3\xa4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validUtf8(c.bytes), c.text) << c.text;
}
