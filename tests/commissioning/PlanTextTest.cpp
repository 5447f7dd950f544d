#include "PlanText.h"

#include <gtest/gtest.h>

TEST(PlanText, PrintableTextKeepsValidTextAndEscapesTheRest)
{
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
