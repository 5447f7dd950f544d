#pragma once

#include <string>

// UTF-8 of a Windows UTF-16 text, the form every text of the transport's
// status takes: the window reads it as UTF-8, whatever the ANSI code page.
std::string utf8Text(const std::wstring& text);

// The UTF-16 of such a UTF-8 text, for the system's wide calls.
std::wstring wideText(const std::string& text);
