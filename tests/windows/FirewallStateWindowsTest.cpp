#include "FirewallState.h"
#include "FirewallVerdict.h"
#include "PathNamingWindows.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

// Wine's firewall objects give no profiles and no rules: the state must come
// back unreadable, so that the window says nothing about the firewall. On
// Windows a user without admin rights can read it, with this program's path.
TEST(FirewallStateWindowsTest, ReadsThroughTheSystemsFirewallObjectsOrSaysItCannot)
{
    const auto state = readFirewallState();
    if (underWine()) {
        EXPECT_FALSE(state.readable);
        EXPECT_EQ(FirewallVerdict::of(state).kind, FirewallVerdict::unknown);
        return;
    }
    ASSERT_TRUE(state.readable);
    EXPECT_NE(state.programPath.find("windows_firewall_state_test.exe"), std::string::npos) << state.programPath;
    EXPECT_NE(state.currentProfiles, 0u);
}

// A rule names the program as Windows names its file: with environment
// strings, in its short form, or in another case, also beyond ASCII. The
// program may have been started by its short form too.
TEST(FirewallStateWindowsTest, RulesNameTheProgramAsWindowsNamesItsFile)
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"TEMP", temp, MAX_PATH), 0u);
    const std::wstring folder = std::wstring(temp) + L"\\Brenk Pr\u00fcfung \u00c4rger";
    const std::wstring file = folder + L"\\brenk_discover_program.exe";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const HANDLE created = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    wchar_t shortForm[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameW(file.c_str(), shortForm, MAX_PATH), 0u);
    ASSERT_NE(file, shortForm) << "no short form to compare";

    struct Case
    {
        std::wstring started;
        std::wstring rule;
        FirewallVerdict::Kind expected;
    };
    const Case cases[] = {
        {file, file, FirewallVerdict::open},
        {file, L"%TEMP%\\Brenk Pr\u00fcfung \u00c4rger\\brenk_discover_program.exe", FirewallVerdict::open},
        {file, L"%TEMP%\\BRENK PR\u00dcFUNG \u00e4RGER\\BRENK_DISCOVER_PROGRAM.EXE", FirewallVerdict::open},
        {file, shortForm, FirewallVerdict::open},
        {shortForm, file, FirewallVerdict::open},
        {file, L"%TEMP%\\Brenk Pr\u00fcfung \u00c4rger\\other.exe", FirewallVerdict::noAllowRule},
        {file, L"%TEMP%\\Brenk Pruefung Aerger\\brenk_discover_program.exe", FirewallVerdict::noAllowRule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8Text(c.started + L" <- " + c.rule));
        FirewallState state;
        state.readable = true;
        state.currentProfiles = state.enabledProfiles = privateProfile;
        state.programPath = utf8Text(c.started);
        state.naming = windowsPathNaming();
        FirewallRule allow;
        allow.application = utf8Text(c.rule);
        allow.allow = allow.enabled = true;
        allow.profiles = privateProfile;
        state.inboundRules = {allow};
        EXPECT_EQ(FirewallVerdict::of(state).kind, c.expected);
    }
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}
