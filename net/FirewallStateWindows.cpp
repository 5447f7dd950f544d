#include "FirewallState.h"

#include "PathNamingWindows.h"
#include "WideText.h"

#include <windows.h>
#include <netfw.h>
#include <oleauto.h>

#include <memory>

namespace {

// Lets unique_ptr give up a COM reference with Release, since COM objects must not be deleted.
struct ComRelease
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T>
using ComPtr = std::unique_ptr<T, ComRelease>;

// COM for this thread while reading; a thread that has it already (Qt's GUI
// thread, in whatever model) keeps it as it is.
class ComApartment
{
public:
    ComApartment()
        : result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))
    {
    }
    ~ComApartment()
    {
        // S_FALSE, for a thread already in this model, is a success too and needs its own
        // CoUninitialize; RPC_E_CHANGED_MODE is a failure and must not be balanced.
        if (SUCCEEDED(result))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    HRESULT result;
};

// Reads a text property and frees the system's copy.
template <typename Getter>
bool readText(Getter get, std::string* text)
{
    BSTR value = nullptr;
    const HRESULT result = get(&value);
    // A null BSTR stands for an empty string: the text stays as it was and the read still
    // succeeds, which for a rule means every program or any port.
    if (SUCCEEDED(result) && value)
        *text = utf8Text(std::wstring(value, SysStringLen(value)));
    SysFreeString(value);
    return SUCCEEDED(result);
}

std::string modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer's size means the path was cut: what does not fit in 260
        // characters is tried again with 520.
        if (length < path.size())
            return utf8Text(path.substr(0, length));
        path.resize(path.size() * 2);
    }
}

bool readNamedInterfaces(INetFwRule* rule, bool* named)
{
    VARIANT interfaces;
    VariantInit(&interfaces);
    if (FAILED(rule->get_Interfaces(&interfaces)))
        return false;
    if ((interfaces.vt & VT_ARRAY) && interfaces.parray) {
        LONG low = 0;
        LONG high = -1;
        *named = SUCCEEDED(SafeArrayGetLBound(interfaces.parray, 1, &low)) &&
                 SUCCEEDED(SafeArrayGetUBound(interfaces.parray, 1, &high)) && high >= low;
    } else {
        *named = interfaces.vt != VT_EMPTY && interfaces.vt != VT_NULL;
    }
    VariantClear(&interfaces);
    return true;
}

// The conditions that Windows 8 added; Windows 7 has none of them.
bool readNewerConditions(INetFwRule* rule, FirewallRule* out)
{
    INetFwRule3* rawRule3 = nullptr;
    if (FAILED(rule->QueryInterface(__uuidof(INetFwRule3), reinterpret_cast<void**>(&rawRule3))) || !rawRule3)
        return true;
    const ComPtr<INetFwRule3> rule3(rawRule3);
    std::string localUsers, remoteUsers, remoteMachines;
    if (!readText([&](BSTR* value) { return rule3->get_LocalAppPackageId(value); }, &out->appPackageId) ||
        !readText([&](BSTR* value) { return rule3->get_LocalUserAuthorizedList(value); }, &localUsers) ||
        !readText([&](BSTR* value) { return rule3->get_RemoteUserAuthorizedList(value); }, &remoteUsers) ||
        !readText([&](BSTR* value) { return rule3->get_RemoteMachineAuthorizedList(value); }, &remoteMachines))
        return false;
    out->authorizedOnly = !localUsers.empty() || !remoteUsers.empty() || !remoteMachines.empty();
    return true;
}

// False when the rule cannot be read; *inbound tells whether it is kept.
bool readRule(INetFwRule* rule, FirewallRule* out, bool* inbound)
{
    NET_FW_RULE_DIRECTION direction = NET_FW_RULE_DIR_IN;
    if (FAILED(rule->get_Direction(&direction)))
        return false;
    *inbound = direction == NET_FW_RULE_DIR_IN;
    if (!*inbound)
        return true;
    LONG protocol = 0;
    NET_FW_ACTION action = NET_FW_ACTION_BLOCK;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    LONG profiles = 0;
    if (FAILED(rule->get_Protocol(&protocol)) || FAILED(rule->get_Action(&action)) ||
        FAILED(rule->get_Enabled(&enabled)) || FAILED(rule->get_Profiles(&profiles)) ||
        !readText([&](BSTR* value) { return rule->get_ApplicationName(value); }, &out->application) ||
        !readText([&](BSTR* value) { return rule->get_LocalPorts(value); }, &out->localPorts) ||
        !readText([&](BSTR* value) { return rule->get_ServiceName(value); }, &out->serviceName) ||
        !readText([&](BSTR* value) { return rule->get_RemoteAddresses(value); }, &out->remoteAddresses) ||
        !readText([&](BSTR* value) { return rule->get_LocalAddresses(value); }, &out->localAddresses) ||
        !readText([&](BSTR* value) { return rule->get_InterfaceTypes(value); }, &out->interfaceTypes) ||
        !readNamedInterfaces(rule, &out->namedInterfaces) || !readNewerConditions(rule, out))
        return false;
    out->protocol = protocol;
    out->allow = action == NET_FW_ACTION_ALLOW;
    out->enabled = enabled != VARIANT_FALSE;
    out->profiles = static_cast<unsigned>(profiles);
    return true;
}

bool readRules(INetFwPolicy2* policy, std::vector<FirewallRule>* inboundRules)
{
    INetFwRules* rawRules = nullptr;
    if (FAILED(policy->get_Rules(&rawRules)) || !rawRules)
        return false;
    const ComPtr<INetFwRules> rules(rawRules);
    IUnknown* rawEnumerator = nullptr;
    if (FAILED(rules->get__NewEnum(&rawEnumerator)) || !rawEnumerator)
        return false;
    const ComPtr<IUnknown> enumerator(rawEnumerator);
    IEnumVARIANT* rawItems = nullptr;
    if (FAILED(enumerator->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&rawItems))))
        return false;
    const ComPtr<IEnumVARIANT> items(rawItems);
    for (;;) {
        VARIANT item;
        VariantInit(&item);
        const HRESULT next = items->Next(1, &item, nullptr);
        // S_FALSE means that fewer items than the one asked for were left, which is the regular
        // end of the list.
        if (next == S_FALSE)
            return true;
        if (next != S_OK)
            return false;
        INetFwRule* rawRule = nullptr;
        const bool isRule = item.vt == VT_DISPATCH && item.pdispVal &&
                            SUCCEEDED(item.pdispVal->QueryInterface(__uuidof(INetFwRule),
                                                                    reinterpret_cast<void**>(&rawRule)));
        // QueryInterface took a reference of its own, so the rule outlives the VARIANT, which is
        // cleared here before any return.
        VariantClear(&item);
        if (!isRule)
            return false;
        const ComPtr<INetFwRule> rule(rawRule);
        FirewallRule read;
        bool inbound = false;
        if (!readRule(rule.get(), &read, &inbound))
            return false;
        if (inbound)
            inboundRules->push_back(read);
    }
}

} // namespace

// Any part that cannot be read leaves the whole state unreadable: half of
// the rules would be a guess.
FirewallState readFirewallState()
{
    const ComApartment apartment;
    INetFwPolicy2* rawPolicy = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(NetFwPolicy2), nullptr, CLSCTX_INPROC_SERVER, __uuidof(INetFwPolicy2),
                                reinterpret_cast<void**>(&rawPolicy))) ||
        !rawPolicy)
        return {};
    const ComPtr<INetFwPolicy2> policy(rawPolicy);

    FirewallState state;
    LONG current = 0;
    if (FAILED(policy->get_CurrentProfileTypes(&current)))
        return {};
    state.currentProfiles = static_cast<unsigned>(current);
    for (const auto profile : {NET_FW_PROFILE2_DOMAIN, NET_FW_PROFILE2_PRIVATE, NET_FW_PROFILE2_PUBLIC}) {
        VARIANT_BOOL enabled = VARIANT_FALSE;
        if (FAILED(policy->get_FirewallEnabled(profile, &enabled)))
            return {};
        if (enabled != VARIANT_FALSE)
            state.enabledProfiles |= static_cast<unsigned>(profile);
    }
    if (!readRules(policy.get(), &state.inboundRules))
        return {};
    state.programPath = modulePath();
    state.naming = windowsPathNaming();
    state.readable = !state.programPath.empty();
    return state;
}
