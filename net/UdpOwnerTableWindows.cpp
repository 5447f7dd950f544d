#include "UdpOwnerTableWindows.h"

#include "WideText.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <tlhelp32.h>

bool UdpOwnerTableWindows::list(uint16_t port, std::vector<UdpSocketOwner>* sockets)
{
    ULONG size = 0;
    std::vector<unsigned char> buffer;
    DWORD result = ERROR_INSUFFICIENT_BUFFER;
    // The table may grow between the size query and the read.
    for (int attempt = 0; attempt < 3 && result == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(size);
        result = GetExtendedUdpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, AF_INET,
                                     UDP_TABLE_OWNER_PID, 0);
    }
    if (result != NO_ERROR)
        return false;
    const auto* table = reinterpret_cast<const MIB_UDPTABLE_OWNER_PID*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        const auto& row = table->table[i];
        // The port is in network byte order in the low 16 bits.
        const auto rowPort = ntohs(static_cast<u_short>(row.dwLocalPort));
        if (rowPort == port)
            sockets->push_back({row.dwLocalAddr, rowPort, row.dwOwningPid});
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
