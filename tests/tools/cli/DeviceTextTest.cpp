#include "DeviceText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
