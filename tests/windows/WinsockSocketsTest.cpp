#include "WinsockSockets.h"

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text as the system gives it in UTF-16, read back from the UTF-8.
std::wstring fromUtf8(const std::string& text)
{
    const auto length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, &wide[0], size);
    return wide;
}

} // namespace

// The system's error texts reach the window in the user's language as UTF-8,
// whatever the ANSI code page. Run with a German locale (see CMakeLists.txt),
// whose code page 1252 writes an umlaut as one byte that is no UTF-8. Wine's
// German text of WSAEACCES has no umlaut ("Zugriff verweigert"); those of
// WSAEINVAL and WSAEMFILE have.
TEST(WinsockSocketsTest, ErrorTextIsUtf8InTheUsersLanguage)
{
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_GERMAN) << "needs a German locale, as ctest sets it";
    WinsockSockets sockets;
    int beyondAscii = 0;
    for (const int code : {WSAEACCES, WSAEINVAL, WSAEMFILE}) {
        const auto text = sockets.describeError(code);
        const auto wide = fromUtf8(text);
        ASSERT_FALSE(wide.empty()) << code << " gives no valid UTF-8: " << text;
        wchar_t system[256] = {};
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(code), 0,
                       system, 256, nullptr);
        EXPECT_EQ(std::wstring(system).find(wide), 0u) << code << ": " << text;
        for (const auto c : wide)
            beyondAscii += c > 0x7f ? 1 : 0;
    }
    EXPECT_GT(beyondAscii, 0) << "no umlaut in any text: the test would not see them garbled";
}
