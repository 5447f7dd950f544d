#include "UdpOwnerTableWindows.h"

#include "WideText.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <tlhelp32.h>

namespace {

// One family's extended table with owners; empty when it cannot be read.
std::vector<unsigned char> ownerTable(ULONG family)
{
    ULONG size = 0;
    std::vector<unsigned char> buffer;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    // The table may grow between the size query and the read.
    for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(size);
        result = GetExtendedUdpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, family,
                                     UDP_TABLE_OWNER_PID, 0);
    }
    if (result != NO_ERROR || buffer.empty())
        buffer.clear();
    return buffer;
}

// The port is in network byte order in the low 16 bits.
uint16_t portOf(DWORD localPort)
{
    return ntohs(static_cast<u_short>(localPort));
}

} // namespace

bool UdpOwnerTableWindows::list(uint16_t port, std::vector<UdpSocketOwner>* sockets)
{
    const auto ipv4 = ownerTable(AF_INET);
    if (ipv4.empty())
        return false;
    const auto* table = reinterpret_cast<const MIB_UDPTABLE_OWNER_PID*>(ipv4.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const auto& row = table->table[i];
        if (portOf(row.dwLocalPort) == port)
            sockets->push_back({row.dwLocalAddr, port, row.dwOwningPid});
    }
    // A dual-stack socket on [::], exclusive or not, is listed here only.
    const auto ipv6 = ownerTable(AF_INET6);
    if (ipv6.empty())
        return true;
    const auto* table6 = reinterpret_cast<const MIB_UDP6TABLE_OWNER_PID*>(ipv6.data());
    for (DWORD i = 0; i < table6->dwNumEntries; ++i) {
        const auto& row = table6->table[i];
        uint32_t address = 0;
        if (portOf(row.dwLocalPort) == port && ipv4Taken(row.ucLocalAddr, &address))
            sockets->push_back({address, port, row.dwOwningPid});
    }
    return true;
}

// From a snapshot of the processes, which names even those that this one
// may not open, such as the system's services.
std::string UdpOwnerTableWindows::programName(unsigned long pid)
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {};
    std::string name;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (bool more = Process32FirstW(snapshot, &entry); more && name.empty(); more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == pid)
            name = utf8Text(entry.szExeFile);
    }
    CloseHandle(snapshot);
    return name;
}
