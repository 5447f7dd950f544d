#include "UdpOwnerTableLinux.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Row
{
    UdpSocketOwner socket;
    unsigned long inode;
};

// "  12: 0101000A:C546 00000000:0000 07 ... uid timeout inode ...": the
// address is the raw 32-bit value in hexadecimal, as it lies in memory, the
// port in host order. An IPv6 row gives its address as four such values; it
// counts as the IPv4 address whose port it takes (ipv4Taken).
bool parseRow(const std::string& line, Row* row)
{
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
    unsigned long inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
        return false;
    const auto colon = local.find(':');
    if ((colon != 8 && colon != 32) || local.size() != colon + 5)
        return false;
    uint8_t address[16] = {};
    for (size_t word = 0; word < colon / 8; ++word) {
        // strtoul leaves `end` inside the text it read, so the texts outlive it.
        const auto text = local.substr(word * 8, 8);
        char* end = nullptr;
        const auto value = static_cast<uint32_t>(std::strtoul(text.c_str(), &end, 16));
        if (*end != '\0')
            return false;
        std::memcpy(address + word * 4, &value, 4);
    }
    const auto portText = local.substr(colon + 1);
    char* end = nullptr;
    const auto port = std::strtoul(portText.c_str(), &end, 16);
    if (*end != '\0')
        return false;
    if (colon == 8)
        std::memcpy(&row->socket.address, address, 4);
    else if (!ipv4Taken(address, &row->socket.address))
        return false;
    row->socket.port = static_cast<uint16_t>(port);
    row->inode = inode;
    return true;
}

bool isNumber(const std::string& name)
{
    return !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
}

// Which of the wanted socket inodes each process holds open; processes and
// files out of reach are passed over. The walk ends once every one is found.
std::map<unsigned long, unsigned long> ownersOf(const fs::path& procRoot, std::map<unsigned long, unsigned long> wanted)
{
    auto missing = wanted.size();
    std::error_code error;
    for (fs::directory_iterator process(procRoot, error), end;
         missing > 0 && !error && process != end; process.increment(error)) {
        const auto pid = process->path().filename().string();
        if (!isNumber(pid))
            continue;
        std::error_code fdError;
        for (fs::directory_iterator fd(process->path() / "fd", fdError); !fdError && fd != end; fd.increment(fdError)) {
            std::error_code linkError;
            const auto target = fs::read_symlink(fd->path(), linkError).string();
            if (linkError || target.compare(0, 8, "socket:[") != 0)
                continue;
            const auto inode = std::strtoul(target.c_str() + 8, nullptr, 10);
            const auto found = wanted.find(inode);
            if (found != wanted.end() && found->second == 0) {
                found->second = std::strtoul(pid.c_str(), nullptr, 10);
                --missing;
            }
        }
    }
    return wanted;
}

} // namespace

UdpOwnerTableLinux::UdpOwnerTableLinux(std::string procRoot) : procRoot(std::move(procRoot)) {}

bool UdpOwnerTableLinux::list(uint16_t port, std::vector<UdpSocketOwner>* sockets)
{
    std::vector<Row> rows;
    std::map<unsigned long, unsigned long> owners;
    bool anyTable = false;
    // udp6 lists the dual-stack sockets on [::], which take the IPv4 port too.
    for (const char* name : {"/net/udp", "/net/udp6"}) {
        std::ifstream table(procRoot + name);
        std::string line;
        if (!table || !std::getline(table, line))
            continue;
        anyTable = true;
        for (Row row; std::getline(table, line);) {
            if (!parseRow(line, &row) || row.socket.port != port)
                continue;
            rows.push_back(row);
            owners[row.inode] = 0;
        }
    }
    if (!anyTable)
        return false;
    owners = ownersOf(procRoot, owners);
    for (auto& row : rows) {
        row.socket.pid = owners[row.inode];
        sockets->push_back(row.socket);
    }
    return true;
}

std::string UdpOwnerTableLinux::programName(unsigned long pid)
{
    const auto process = fs::path(procRoot) / std::to_string(pid);
    std::error_code error;
    const auto program = fs::read_symlink(process / "exe", error);
    if (!error && !program.filename().empty())
        return program.filename().string();
    std::ifstream comm(process / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}
