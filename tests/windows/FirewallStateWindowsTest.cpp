#include "FirewallState.h"
#include "FirewallVerdict.h"

#include <windows.h>

#include <gtest/gtest.h>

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
